#include "SummaryRebuildFigures.h"

#include "Database.h"
#include "DbError.h"
#include "SalesSummary.h"
#include "SaveRun.h"
#include "SummaryEqual.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace {

constexpr int LinesPerSale = 20;
constexpr int QuietSales = 50;
// A busy till's pace and more: a till saving without pause would hold SQLite's one writer
// most of the time and the rebuild would wait for the till instead.
constexpr int TillPauseMs = 100;

// A till's save as far as the summary is concerned: the counter first, the header, the lines
// and the summary rows of its day and items, through the save runner.
void tillSale(Database &db, const QStringList &codes, int round)
{
    runSave(db, [&] {
        db.execPrepared(u"update tnomor set nojual=nojual+1"_qs).finish();
        const qint64 n = db.scalar(u"select nojual from tnomor"_qs).toLongLong();
        db.execPrepared(u"insert into tjual_m(nojual,sts,idmember,tgljual) "
                        "values(:n,'Asli','1',:t)"_qs,
                        {{u":n"_qs, n},
                         {u":t"_qs, db.dialect().dateTime(QDateTime::currentDateTime())}})
            .finish();
        for (int i = 0; i < LinesPerSale; ++i)
            db.execPrepared(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                            "hargabeli,total) values(:n,:k,1,0,1,1000,800,1000)"_qs,
                            {{u":n"_qs, n}, {u":k"_qs, codes[(round + i) % codes.size()]}})
                .finish();
        addSaleToSummary(db, n);
    });
}

QString seconds(double us)
{
    return QString::number(us / 1e6, 'f', 2) + u" s"_qs;
}

// The rebuild's steps timed from one gate's question to the next (a step and the pause after
// it), a day's apart from a month rows' share: the gate names a share by its month's first
// day, never later than the day asked before it.
struct StepTimes {
    QElapsedTimer since;
    QDate last;
    bool month = false; // the step timed now is a month rows' share
    bool undated = false;
    qint64 longestDayMs = 0;
    qint64 longestMonthMs = 0;

    void end()
    {
        if (!since.isValid() || undated)
            return;
        qint64 &longest = month ? longestMonthMs : longestDayMs;
        longest = std::max(longest, since.elapsed());
    }
    bool next(const QDate &day)
    {
        end();
        since.start();
        undated = !day.isValid();
        month = !undated && last.isValid() && day <= last;
        if (!undated)
            last = day;
        return true;
    }
};

} // namespace

void summaryRebuildFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    Database db(u"bench-rebuild-check"_qs);
    db.open(catalogue);
    // The catalogue's sales were written without the counter.
    const QVariant counter = db.scalar(u"select nojual from tnomor"_qs);
    const qint64 firstSale =
        db.scalar(u"select coalesce(max(nojual),0) from tjual_m"_qs).toLongLong();
    db.execute(u"update tnomor set nojual=:n"_qs, {{u":n"_qs, firstSale}});
    QStringList codes;
    QSqlQuery q = db.exec(u"select kodebrg from tm_barang order by kodebrg limit 400"_qs);
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty())
        return;

    Figure &sales = table[u"summary rebuild: a till's 20-line sale meanwhile"_qs];
    sales.goal = u"waits one day's step at most"_qs;
    Database till(u"bench-till"_qs);
    till.open(catalogue);
    int round = 0;
    for (int i = 0; i < QuietSales; ++i)
        sales.bare.time([&] { tillSale(till, codes, round++); });

    std::atomic<bool> rebuilding{true};
    double rebuildUs = 0;
    StepTimes steps;
    QString failure;
    std::unique_ptr<QThread> rebuild(QThread::create([&] {
        try {
            Database own(u"bench-rebuild"_qs);
            own.open(catalogue);
            QElapsedTimer t;
            t.start();
            rebuildSalesSummary(own, [&](const QDate &day) { return steps.next(day); });
            steps.end();
            rebuildUs = double(t.nsecsElapsed()) / 1000;
        } catch (const DbError &e) {
            failure = e.message();
        }
        rebuilding = false;
    }));
    rebuild->start();
    int failed = 0;
    const int conflictsBefore = conflictsMet();
    while (rebuilding) {
        try {
            sales.program.time([&] { tillSale(till, codes, round++); });
        } catch (const DbError &e) {
            ++failed;
            std::fprintf(stderr, "till's sale failed: %s\n", qPrintable(e.message()));
        }
        QThread::msleep(TillPauseMs);
    }
    rebuild->wait();
    if (!failure.isEmpty())
        std::fprintf(stderr, "rebuild failed: %s\n", qPrintable(failure));

    const bool equal = summaryEqualsRebuild(db);
    Figure &outcome = table[u"summary rebuild: the till's longest sale, the rebuild"_qs];
    outcome.goal = u"no sale fails; the summary equals its rebuild"_qs;
    outcome.note = u"the till's longest wait %1 (%2 sales, %3 tries rolled back, %4 failed); "
                   "rebuild %5, its longest day's step %6, its longest month rows' step %7; "
                   "summary %8"_qs
                       .arg(seconds(sales.program.percentile(1.0)))
                       .arg(round - QuietSales)
                       .arg(conflictsMet() - conflictsBefore)
                       .arg(failed)
                       .arg(seconds(rebuildUs))
                       .arg(seconds(double(steps.longestDayMs) * 1000))
                       .arg(seconds(double(steps.longestMonthMs) * 1000))
                       .arg(equal ? u"equal to its rebuild"_qs : u"DIFFERS"_qs);

    Transaction tx(db);
    const Binds sale{{u":n"_qs, firstSale}};
    for (const char *name : {"tjual_d", "tjual_m"})
        db.execute(u"delete from "_qs + QLatin1StringView(name) + u" where nojual>:n"_qs, sale);
    db.execute(u"update tnomor set nojual=:n"_qs, {{u":n"_qs, counter}});
    refreshSummaryDays(db, QDate::currentDate(), QDate::currentDate());
    tx.commit();
}
