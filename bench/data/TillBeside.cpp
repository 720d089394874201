#include "TillBeside.h"

#include "Database.h"
#include "DbError.h"
#include "SalesSummary.h"
#include "SaveRun.h"
#include "SummaryEqual.h"
#include "Transaction.h"
#include "WriteBacklog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace {

constexpr int LinesPerSale = 20;
constexpr int QuietSalesEachSide = 100;
// A busy till's pace and more: a till saving without pause would hold SQLite's one writer
// most of the time and the work beside it would wait for the till instead.
constexpr int TillPauseMs = 100;

// A till's save as far as the summary is concerned: the counter first, the header, the lines
// and the summary rows of its day and items, through the save runner.
void tillSale(Database &db, const QStringList &codes, int round)
{
    runSave(db, [&] {
        db.execPrepared(u"update tnomor set nojual=nojual+1"_qs).finish();
        const qint64 n = db.scalar(u"select nojual from tnomor"_qs).toLongLong();
        db.execPrepared(
              u"insert into tjual_m(nojual,sts,idmember,tgljual) "
              "values(:n,'Asli','1',:t)"_qs,
              {{u":n"_qs, n}, {u":t"_qs, db.dialect().dateTime(QDateTime::currentDateTime())}})
            .finish();
        for (int i = 0; i < LinesPerSale; ++i)
            db.execPrepared(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                            "hargabeli,total) values(:n,:k,1,0,1,1000,800,1000)"_qs,
                            {{u":n"_qs, n}, {u":k"_qs, codes[(round + i) % codes.size()]}})
                .finish();
        addSaleToSummary(db, n);
    });
}

// The changes of ended transactions the MariaDB server has still to clean up.
qint64 historyLength(Database &db)
{
    QSqlQuery q = db.exec(u"show global status like 'Innodb_history_list_length'"_qs);
    return q.next() ? q.value(1).toLongLong() : 0;
}

// An idle MariaDB server writes out no more of its log than it must, so its log stays as full
// as the work before left it, the fuller the larger the log. While it lives the server writes
// out every changed page in haste; its settings come back after.
class FlushInHaste {
public:
    explicit FlushInHaste(Database &db) : m_db(db)
    {
        QSqlQuery q = db.exec(u"select @@global.innodb_io_capacity,@@global.innodb_io_capacity_max,"
                              "@@global.innodb_max_dirty_pages_pct"_qs);
        if (!q.next())
            return;
        m_capacity = q.value(0).toLongLong();
        m_mostCapacity = q.value(1).toLongLong();
        m_dirty = q.value(2).toDouble();
        try {
            db.exec(u"set global innodb_io_capacity_max=100000"_qs);
            db.exec(u"set global innodb_io_capacity=100000"_qs);
            db.exec(u"set global innodb_max_dirty_pages_pct=0"_qs);
        } catch (const DbError &e) {
            std::fprintf(stderr, "the server keeps its flushing (%s)\n", qPrintable(e.message()));
        }
    }
    ~FlushInHaste()
    {
        if (m_dirty < 0)
            return;
        try {
            m_db.execute(u"set global innodb_max_dirty_pages_pct=:d"_qs, {{u":d"_qs, m_dirty}});
            m_db.execute(u"set global innodb_io_capacity=:c"_qs, {{u":c"_qs, m_capacity}});
            m_db.execute(u"set global innodb_io_capacity_max=:c"_qs, {{u":c"_qs, m_mostCapacity}});
        } catch (const DbError &e) {
            std::fprintf(stderr, "the server's flushing not put back: %s\n",
                         qPrintable(e.message()));
        }
    }
    FlushInHaste(const FlushInHaste &) = delete;
    FlushInHaste &operator=(const FlushInHaste &) = delete;

private:
    Database &m_db;
    qint64 m_capacity = 0, m_mostCapacity = 0;
    double m_dirty = -1; // none read
};

// Waits while the server is still busy with earlier work, ten minutes at most: removing the
// rows a large transaction deleted (its history) and writing out its log (FlushInHaste) until
// it is nearly empty, or until the log has fallen no further for a minute (a server that keeps
// its flushing). The side measured next would otherwise pay for the work before, and a purge
// would start on a log that work left full.
void letTheServerSettle(Database &db)
{
    constexpr double Settled = 0.02;
    constexpr qint64 SettledHistory = 1000;
    constexpr unsigned long IntervalMs = 1000;
    constexpr qint64 StallMs = 60'000;
    constexpr qint64 LongestMs = 600'000;
    if (!db.dialect().isMySql())
        return;
    const FlushInHaste haste(db);
    QElapsedTimer waited, stalled;
    waited.start();
    stalled.start();
    double lowest = writeBacklogShare(db);
    while (waited.elapsed() < LongestMs) {
        const double share = writeBacklogShare(db);
        if (share < lowest) {
            lowest = share;
            stalled.start();
        }
        if (historyLength(db) <= SettledHistory
            && (share <= Settled || stalled.elapsed() > StallMs))
            return;
        QThread::msleep(IntervalMs);
    }
    std::fprintf(stderr, "the server did not settle: its log %.0f %% full\n",
                 writeBacklogShare(db) * 100);
}

} // namespace

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_qs);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').value(0))
                                          : u"?"_qs;
}

QString seconds(double us)
{
    return QString::number(us / 1e6, 'f', 2) + u" s"_qs;
}

TillBeside sellBeside(const ConnectionSettings &catalogue, Figure &sales, SummaryAfter summary,
                      const std::function<void(Database &)> &work)
{
    TillBeside seen;
    Database db(u"bench-till-setup"_qs);
    db.open(catalogue);
    const QVariant counter = db.scalar(u"select nojual from tnomor"_qs);
    const qint64 firstSale =
        db.scalar(u"select coalesce(max(nojual),0) from tjual_m"_qs).toLongLong();
    db.execute(u"update tnomor set nojual=:n"_qs, {{u":n"_qs, firstSale}});
    QStringList codes;
    QSqlQuery q = db.exec(u"select kodebrg from tm_barang order by kodebrg limit 400"_qs);
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty())
        return seen;

    Database till(u"bench-till"_qs);
    till.open(catalogue);
    int round = 0;
    const auto sellQuietly = [&] {
        letTheServerSettle(db);
        for (int i = 0; i < QuietSalesEachSide; ++i) {
            sales.bare.time([&] { tillSale(till, codes, round++); });
            QThread::msleep(TillPauseMs);
        }
    };
    sellQuietly();
    letTheServerSettle(db);
    seen.logAtStart = writeBacklogShare(db);
    seen.logPeak = seen.logAtStart;
    const QString loadAtStart = loadAverage();

    std::atomic<bool> working{true};
    std::unique_ptr<QThread> beside(QThread::create([&] {
        try {
            Database own(u"bench-beside-till"_qs);
            own.open(catalogue);
            QElapsedTimer t;
            t.start();
            work(own);
            seen.workUs = double(t.nsecsElapsed()) / 1000;
        } catch (const DbError &e) {
            seen.workFailure = e.message();
        }
        working = false;
    }));
    beside->start();
    const int conflictsBefore = conflictsMet();
    int duringWork = 0;
    while (working) {
        try {
            ++duringWork;
            sales.program.time([&] { tillSale(till, codes, round++); });
        } catch (const DbError &e) {
            ++seen.failed;
            std::fprintf(stderr, "till's sale failed: %s\n", qPrintable(e.message()));
        }
        seen.logPeak = std::max(seen.logPeak, writeBacklogShare(db));
        QThread::msleep(TillPauseMs);
    }
    beside->wait();
    seen.rolledBack = conflictsMet() - conflictsBefore;
    seen.sales = duringWork;
    const QString loadAtEnd = loadAverage();
    sellQuietly();
    seen.load = loadAtStart + u", "_qs + loadAtEnd + u", "_qs + loadAverage();
    if (!seen.workFailure.isEmpty())
        std::fprintf(stderr, "the work beside the till failed: %s\n", qPrintable(seen.workFailure));
    if (summary == SummaryAfter::Compared)
        seen.summaryEqual = summaryEqualsRebuild(db);

    Transaction tx(db);
    const Binds sale{{u":n"_qs, firstSale}};
    int taken = 0;
    for (const char *name : {"tjual_d", "tjual_m"})
        taken +=
            db.execute(u"delete from "_qs + QLatin1StringView(name) + u" where nojual>:n"_qs, sale);
    db.execute(u"update tnomor set nojual=:n"_qs, {{u":n"_qs, counter}});
    // Today's month rows are many on a catalogue whose sales reach today: made again only
    // when the till's sales were in them.
    if (taken > 0)
        refreshSummaryDays(db, QDate::currentDate(), QDate::currentDate());
    tx.commit();
    return seen;
}
