#include "BusyMachine.h"
#include "DbError.h"
#include "LockWaitWatch.h"
#include "SalesSummary.h"
#include "SalesSummaryRepair.h"
#include "SaveAttemptsScope.h"
#include "SchemaDatabase.h"
#include "StationThread.h"
#include "SummarySales.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSemaphore>

#include <atomic>

#include <functional>

namespace {

const QDate FirstMonth(2026, 3, 1);

// Sales over three months: every day of each month sells A and B, and one item of the day's
// own (a code per day), so months hold more items than any of their days; on one day a line
// without an item code and one with an empty code.
class SalesSummaryFill : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qint64 nojual = 0;
        for (QDate day = FirstMonth; day < FirstMonth.addMonths(3); day = day.addDays(1))
            insertSale(db(), ++nojual, u"Asli"_qs, QDateTime(day, QTime(10, 0)),
                       {{u"A"_qs, 1}, {u"B"_qs, 2}, {u"H"_qs + day.toString(u"MMdd"_qs), 1}});
        insertSale(db(), 1000, u"Asli"_qs, QDateTime(FirstMonth.addDays(9), QTime(10, 0)),
                   {{u""_qs, 1}});
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                     "hargabeli,total) values(1000,null,2,0,1,700,450,1400)"_qs);
        rebuildSalesSummary(db());
    }

    std::string rows() { return salesSummaryRows(db()).join(u'\n').toStdString(); }
    std::string rebuilt() { return rebuiltSalesSummaryRows(db()).join(u'\n').toStdString(); }
};

// A gate that lets `steps` steps run, then stops the work: where a kill would leave it.
SummaryStepGate stopAfter(int steps)
{
    return [steps](const QDate &day) mutable { return !day.isValid() || steps-- > 0; };
}

// A fill cut short at start-up, or the rebuild command's, is finished by the next start on
// any station: the summary rows of an upgraded shop (its table new and empty), the day totals
// and the month rows made when only they are empty, and a rebuild over a summary with rows
// (later days wrong behind it).
TEST_P(SalesSummaryFill, AFillCutShortIsFinishedByTheNextStart)
{
    const struct {
        const char *fill;
        std::function<void(Database &)> before;
        std::function<bool(Database &, const SummaryStepGate &)> cutShort;
        bool monthRows = false;
    } cases[] = {
        {"the summary rows",
         [](Database &db) {
             for (const QString &table : SalesSummaryTables)
                 db.execute(u"delete from "_qs + table);
         },
         ensureSalesSummary},
        {"the day totals", [](Database &db) { db.execute(u"delete from tringkasharian"_qs); },
         ensureSalesSummary},
        {"the month rows", [](Database &db) { db.execute(u"delete from tringkasbulan"_qs); },
         ensureSalesSummary, true},
        {"the rebuild command's rebuild",
         [](Database &db) {
             db.execute(u"update tjual_d set jumlah=jumlah+1 where kodebrg='A'"_qs);
         },
         [](Database &db, const SummaryStepGate &gate) { return rebuildSalesSummary(db, gate); }},
    };
    Database station(u"station-2"_qs);
    station.open(settings());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fill);
        if (c.monthRows && !keepsMonthRows(db().dialect()))
            continue;
        c.before(db());
        EXPECT_FALSE(c.cutShort(db(), stopAfter(20)));
        ASSERT_NE(rows(), rebuilt()) << "the fill was not cut short";

        EXPECT_TRUE(ensureSalesSummary(station));
        EXPECT_EQ(rows(), rebuilt());
        // Nothing is left pending: the start after it does nothing more.
        db().execute(u"update tringkasharian set laba=laba+1"_qs);
        ensureSalesSummary(station);
        EXPECT_EQ(differingSummaryDays(db(), FirstMonth, FirstMonth.addMonths(3)).size(), 92);
        rebuildSalesSummary(db());
    }
}

// A check over every day of a month that differs renews the month's rows once, after the
// days, not with each of them: each item's month row is written once.
TEST_P(SalesSummaryFill, ACheckRenewsADifferingMonthOnce)
{
    const bool months = keepsMonthRows(db().dialect());
    if (months) {
        db().execDirect(u"create table tbulantulis (bulan date, kodebrg varchar(30))"_qs);
        db().execDirect(u"create trigger tringkasbulan_tulis after insert on tringkasbulan for "
                        "each row insert into tbulantulis values(new.bulan,new.kodebrg)"_qs);
    }
    const QDate april = FirstMonth.addMonths(1);
    db().execute(u"update tjual_d set jumlah=jumlah+1 where kodebrg in ('A','B') and nojual in "
                 "(select nojual from tjual_m where tgljual>=:f and tgljual<:t)"_qs,
                 {{u":f"_qs, db().dialect().dateTime(april.startOfDay())},
                  {u":t"_qs, db().dialect().dateTime(april.addMonths(1).startOfDay())}});
    markSummaryCheckDue(db(), u"7"_qs);

    const SummaryCheck check = runDueSummaryCheck(db());
    EXPECT_TRUE(check.finished);
    EXPECT_EQ(check.days.size(), 30);
    EXPECT_EQ(rows(), rebuilt());
    if (months) {
        EXPECT_EQ(db().scalar(u"select count(*) from tbulantulis"_qs).toInt(), 32)
            << "A, B and the month's 30 own items";
        EXPECT_EQ(db().scalar(u"select count(*) from (select kodebrg from tbulantulis group by "
                              "kodebrg having count(*)>1) t"_qs)
                      .toInt(),
                  0);
    }
}

// A month's item codes are cut in shares of about an average day's rows, every code of its
// day rows and month rows in one share, in code order; each share renewed is a step.
TEST_P(SalesSummaryFill, AMonthIsRenewedInSharesOfADaysSize)
{
    // A month row left of an item whose lines are gone: its share drops it.
    db().execute(
        u"insert into tringkasbulan(bulan,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,"
        "nilaibeli,laba,jmlsat,idakhir,baris) values(:m,'Z',1,0,1,700,700,450,250,1,1,1)"_qs,
        {{u":m"_qs, db().dialect().date(FirstMonth)}});
    const QList<QStringList> shares = summaryMonthShares(db(), FirstMonth.addDays(9));
    QStringList codes;
    for (const QStringList &share : shares) {
        codes << share;
        // 95 rows on 31 days: a share weighs 4 rows, or fewer codes when its last weighs more.
        EXPECT_LE(share.size(), 4) << share.join(u',').toStdString();
    }
    QStringList expected{{}, u""_qs, u"A"_qs, u"B"_qs};
    for (int day = 1; day <= 31; ++day)
        expected << u"H03%1"_qs.arg(day, 2, 10, QChar(u'0'));
    expected << u"Z"_qs;
    EXPECT_EQ(codes, expected);
    // No code and an empty code come apart, before the codes.
    EXPECT_TRUE(codes.at(0).isNull());
    EXPECT_FALSE(codes.at(1).isNull());
    // A weighs a month of days: it closes its share, and B weighs a share of its own.
    EXPECT_EQ(shares.first().last(), u"A"_qs);
    EXPECT_EQ(shares.at(1), QStringList{u"B"_qs});

    int steps = 0;
    EXPECT_TRUE(renewMonthInSteps(db(), FirstMonth, [&](const QDate &month) {
        EXPECT_EQ(month, FirstMonth);
        ++steps;
        return true;
    }));
    EXPECT_EQ(steps, keepsMonthRows(db().dialect()) ? shares.size() : 0);
    if (keepsMonthRows(db().dialect())) {
        EXPECT_EQ(rows(), rebuilt());
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesSummaryFill);

// A day selling more items than a step renews, the day after it one item.
class ABusyDay : public SchemaDatabase {
protected:
    static inline const QDate Day{2026, 5, 12};
    const int Items = int(MostRowsPerStep) * 6 / 5;

    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<std::pair<QString, int>> lines;
        for (int i = 0; i < Items; ++i)
            lines.append({code(i), 1});
        Transaction tx(db());
        insertSale(db(), 1, u"Asli"_qs, QDateTime(Day, QTime(10, 0)), lines);
        insertSale(db(), 2, u"Asli"_qs, QDateTime(Day.addDays(1), QTime(10, 0)), {{code(0), 2}});
        tx.commit();
        db().execute(u"update tnomor set nojual=2"_qs);
        rebuildSalesSummary(db());
    }

    static QString code(int i) { return u"I%1"_qs.arg(i, 5, 10, QChar(u'0')); }
};

// The rebuild and the check's repair renew the day in shares of its items, each a step; a
// till's sale saved between the first two steps of its day, with an item of each share and
// one the day had not sold, is counted once in the day's rows, its total and the month rows.
TEST_P(ABusyDay, ASaleBetweenTwoSharesOfItsDayIsCountedOnce)
{
    const QList<QStringList> shares = summaryDayShares(db(), Day);
    ASSERT_GE(shares.size(), 2);
    QStringList codes;
    for (const QStringList &share : shares)
        codes << share;
    QStringList all;
    for (int i = 0; i < Items; ++i)
        all << code(i);
    EXPECT_EQ(codes, all);

    const struct {
        const char *name;
        std::function<void(Database &, const SummaryStepGate &)> renew;
    } cases[] = {
        {"rebuild",
         [](Database &db, const SummaryStepGate &gate) { rebuildSalesSummary(db, gate); }},
        {"check's repair",
         [](Database &db, const SummaryStepGate &gate) {
             db.execute(u"update tringkasjual set jml=jml+1 where hari=:h"_qs,
                        {{u":h"_qs, db.dialect().date(Day)}});
             repairSalesSummary(db, gate);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        qint64 sold = 0;
        c.renew(db(), [&](const QDate &day) {
            if (day == Day && ++asked == 2)
                sold = saveTillSale(
                    db(), Day,
                    {{shares.first().first(), 1}, {shares.last().last(), 2}, {u"ZBARU"_qs, 3}});
            return true;
        });
        EXPECT_NE(sold, 0);
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

// Under MariaDB a till holding the counter row (a sale being saved) holds no step of a day
// before yesterday: those steps lock only the summary rows and lines they read; today's
// steps still wait for the till. SQLite's one writer holds every step.
TEST_P(ABusyDay, AStepOfAnEarlierDayDoesNotWaitForATill)
{
    if (!db().dialect().isMySql())
        GTEST_SKIP() << "SQLite's one writer holds every step";
    const QDate today =
        db().dialect().readDateTime(db().scalar(db().dialect().sharedClockQuery())).date();
    ASSERT_LT(Day, today.addDays(-1));
    db().execute(u"update tringkasjual set jml=jml+1 where hari=:h"_qs,
                 {{u":h"_qs, db().dialect().date(Day)}});
    Database till(u"till"_qs);
    till.open(settings());
    // A wait ends at once, and is not tried again.
    db().execute(u"set session innodb_lock_wait_timeout=1"_qs);
    {
        const SaveAttemptsScope oneTry(1);
        Transaction sale(till);
        till.execute(u"update tnomor set nojual=nojual+1"_qs);
        EXPECT_TRUE(renewDayInSteps(db(), Day));
        EXPECT_TRUE(renewMonthInSteps(db(), Day));
        EXPECT_THROW(renewDayInSteps(db(), today), DbError);
    }
    EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
              rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ABusyDay);

// Steps of the summary beside a till's save. The month before last holds the summary's last
// rows and sales before today's (A and B on its days 3 and 4), so a step of its fourth day or of
// the month that read or deleted a range of days would lock today's first rows, and a range of
// sales today's first sale. Today's sale 9 sells A, B and 300 items of its own, early (enough
// rows that the planner reads them by index); the till's sale sells A and B.
class AStepBesideATill : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        month = monthBeforeLast(db());
        day = month.addDays(3);
        today = sharedToday(db());
        insertManyItemSale(db(), 9, today);
        insertSummarySales(db(), day.addDays(-1), 1);
        db().execute(u"update tnomor set nojual=10"_qs);
        tillSale = saveTillSale(db(), today, {{u"A"_qs, 2}, {u"B"_qs, 1}});
    }

    // A step as its step runs it, writing the summary up to `through`; `spoil` makes what it
    // renews differ from its rebuild first, so that it writes rows other than those it finds.
    struct HeldStep {
        const char *name;
        std::function<void(Database &)> spoil;
        std::function<void(Database &)> run;
        QDate through;
    };

    // A station's save (a till's, or the item window's); under MariaDB it waits for the step
    // only when it writes what the step renews.
    struct TillSave {
        const char *name;
        std::function<void(Database &)> save;
        bool waitsForStep = false;
    };

    // Runs the step on a connection of its own and holds it open while the till saves on
    // another, once the server has purged what the saves before left in its indexes: a scan's
    // locks then reach the live entries next to what it reads, as they do whenever the purge
    // has kept up. A till that does not wait for the step ends before the step is let go (a
    // wait fails at once, and is not tried again); one that does (SQLite's one writer lets no
    // till in beside it) is seen waiting before it is. Neither fails, and the summary is its
    // rebuild.
    void tillSavesWhileHeld(const HeldStep &step, const TillSave &save)
    {
        const bool waits = save.waitsForStep || !db().dialect().isMySql();
        step.spoil(db());
        awaitServerPurge(db());
        const SaveAttemptsScope oneTry(1);
        QSemaphore held, released;
        StationThread stepping(settings(), [&](Database &on) {
            runSummaryStep(
                on,
                [&] {
                    step.run(on);
                    held.release();
                    released.acquire();
                },
                step.through);
        });
        // Bounded only so that a step failing early shows as a failure, not a hung run.
        const bool reached = held.tryAcquire(1, BusyMachineMs);
        LockWaitWatch watch(settings());
        std::atomic<bool> ended = false;
        StationThread till(settings(), [&](Database &on) {
            const auto end = qScopeGuard([&ended] { ended = true; });
            watch.watch(on);
            if (!waits)
                on.exec(u"set session innodb_lock_wait_timeout=1"_qs);
            save.save(on);
        });
        if (waits)
            EXPECT_TRUE(watch.untilWaiting([&ended] { return ended.load(); }))
                << "the till did not wait for the step";
        else
            till.join();
        released.release();
        stepping.join();
        till.join();
        EXPECT_TRUE(reached);
        EXPECT_EQ(stepping.failure().toStdString(), "");
        EXPECT_EQ(till.failure().toStdString(), "");
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }

    QDate month;
    QDate day;
    QDate today;
    qint64 tillSale = 0;
};

// A day's share and the day's total of the fill, the rebuild and the check (as a start
// finishing them runs them), and a month's share of its rows: each held open on the last
// earlier day or its month while a till edits today's sale (today's rows of A and B move in
// each index that holds their sums) or cancels today's first sale. Each step locks only what
// it renews: the till waits for nothing it holds. A till's edit of a sale of the day the step
// renews waits for it, and moves the rows the step made by its own lines; so does a rename of
// an item the step renews, which makes its rows on every day again.
TEST_P(AStepBesideATill, ATillSavesWhileAStepOfAnEarlierDayIsHeldOpen)
{
    const auto spoil = [](const QString &table, const QString &column, const QDate &key) {
        return [=](Database &on) {
            on.execute(u"update "_qs + table + u" set jml=jml+1 where "_qs + column + u"=:k"_qs,
                       {{u":k"_qs, on.dialect().date(key)}});
        };
    };
    const QStringList codes{u"A"_qs, u"B"_qs};
    const HeldStep steps[] = {
        {"a day's share", spoil(SalesSummaryTable, u"hari"_qs, day),
         [&](Database &on) { refreshSummaryDayItems(on, day, codes); }, day},
        {"a day's total", spoil(DayTotalsTable, u"hari"_qs, day),
         [&](Database &on) { refreshDayTotals(on, day, day); }, day},
        {"a month's share", spoil(MonthRowsTable, u"bulan"_qs, month),
         [&](Database &on) { refreshSummaryMonthItems(on, month, codes, SummaryReads::Plain); },
         month.addMonths(1).addDays(-1)},
    };
    qint64 daySale = 2; // A on the day
    const QString renamed = u"A2"_qs;
    const TillSave saves[] = {
        {"edits today's sale",
         [&](Database &on) {
             tillSale = editTillSale(on, tillSale, today, {{u"B"_qs, 1}, {u"A"_qs, 1}});
         }},
        {"cancels today's first sale",
         [&](Database &on) { cancelTillSale(on, firstSaleOf(on, today)); }},
        {"edits a sale of the day",
         [&](Database &on) {
             daySale = editTillSale(on, daySale, day, {{u"A"_qs, 3}});
         },
         true},
        // As the item window saves a new code: its lines, then its summary rows on every day.
        {"renames A and back",
         [&](Database &on) {
             runSave(on, [&] {
                 for (const auto &[from, to] : {std::pair{u"A"_qs, renamed}, {renamed, u"A"_qs}}) {
                     on.execute(u"update tjual_d set kodebrg=:n where kodebrg=:k"_qs,
                                {{u":n"_qs, to}, {u":k"_qs, from}});
                     refreshItemSummary(on, to, from);
                 }
             });
         },
         true},
    };
    for (const HeldStep &step : steps) {
        for (const TillSave &save : saves) {
            SCOPED_TRACE(std::string(step.name) + ", the till " + save.name);
            tillSavesWhileHeld(step, save);
        }
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(AStepBesideATill);

} // namespace
