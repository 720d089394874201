/*
 * Tests the sales-summary repair: that namesSalesTables spots the sales tables in SQL text, and,
 * on a fixture of sales on a few days of one month, that repairSalesSummary returns and renews
 * just the days or month a change touched. Further tests cover a rebuild or due check gated
 * between its steps, a rebuild stopped partway through a month, and a check that is stopped or
 * marked again while it runs. Each test takes the summary as right when salesSummaryRows equals
 * rebuiltSalesSummaryRows.
 */
#include "SalesSummary.h"
#include "SalesSummaryRepair.h"
#include "SchemaDatabase.h"
#include "SummarySales.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Case, backticks, double quotes and a schema prefix must still match, while a letter or digit
// glued to either end of the name (xtjual_d, tjual_mx, tjual_m2) must not, so the match stops at
// name boundaries.
TEST(SalesTableNames, AreFoundInAnyCaseQuotedOrNotAndNotInsideOtherNames)
{
    const struct {
        const char *sql;
        bool names;
    } cases[] = {
        {"update tjual_d set jumlah=2 where id=1", true},
        {"UPDATE TJUAL_M SET STS='Dibatalkan'", true},
        {"update `Tjual_D` set jumlah=2", true},
        {"update \"tjual_m\" set sts='Asli'", true},
        {"delete from toko.tjual_d where nojual=4", true},
        {"update tjual_mx set a=1", false},
        {"update xtjual_d set a=1", false},
        {"update tjual_dd set a=1", false},
        {"update tjual_m2 set a=1", false},
        {"update tsawal set sawal=5", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesSalesTables(QString::fromLatin1(c.sql)), c.names) << c.sql;
}

// The cases below expect sales on FirstDay, the day after it and ten days on, all in March 2026,
// so a single month's rows cover every one of them.
const QDate FirstDay(2026, 3, 10);

// Sales on the 10th, 11th and 20th; lines changed behind the summary on some of those days.
class SalesSummaryRepair : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        // A skipped or failed base setup leaves no usable database, so nothing is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertSummarySales(db(), FirstDay, 10);
    }
};

TEST_P(SalesSummaryRepair, RenewsOnlyTheDaysThatDiffer)
{
    // days lists what repairSalesSummary must return: the differing days, or the month's first day
    // for month-row cases; a no-op update expects an empty list, and a moved line expects both its
    // old and its new day.
    const struct {
        const char *change;
        const char *sql;
        QList<QDate> days;
        bool monthRows = false;
    } cases[] = {
        {"nothing changed", "update tjual_d set jumlah=jumlah", {}},
        {"a quantity on the first day", "update tjual_d set jumlah=4 where nojual=1 and kodebrg='A'",
         {FirstDay}},
        {"a sale cancelled on the last day", "update tjual_m set sts='Dibatalkan' where nojual=3",
         {FirstDay.addDays(10)}},
        {"an item renamed on two days", "update tjual_d set kodebrg='C' where kodebrg='B'",
         {FirstDay, FirstDay.addDays(10)}},
        {"a line moved to a sale of another day", "update tjual_d set nojual=2 where kodebrg='B' "
                                                  "and nojual=1",
         {FirstDay, FirstDay.addDays(1)}},
        {"a new line on a day without sales of it",
         "insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,hargabeli,total) "
         "values(2,'D',1,0,1,100,50,100)",
         {FirstDay.addDays(1)}},
        {"a day total off while its rows are right",
         "update tringkasharian set nilaijual=nilaijual+1 where baris=2", {FirstDay}},
        {"a summary row twice",
         "insert into tringkasjual(hari,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,"
         "jmlsat,idakhir,baris) select hari,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,"
         "laba,jmlsat,idakhir,baris from tringkasjual where kodebrg='A' and jml=2",
         {FirstDay.addDays(1)}},
        {"a summary row naming another latest line", "update tringkasjual set idakhir=idakhir-1 "
                                                     "where kodebrg='B' and baris=1 and jml=4",
         {FirstDay.addDays(10)}},
        {"a month row off while its days are right",
         "update tringkasbulan set laba=laba+1,idakhir=0 where kodebrg='A'", {QDate(2026, 3, 1)},
         true},
        {"a month row missing", "delete from tringkasbulan where kodebrg='B'", {QDate(2026, 3, 1)},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        // Month-row cases only apply where keepsMonthRows holds for the dialect.
        if (c.monthRows && !keepsMonthRows(db().dialect()))
            continue;
        // Every case runs on the same database, each inside its own Transaction that is never
        // committed.
        Transaction undo(db());
        db().execDirect(QString::fromLatin1(c.sql));
        EXPECT_EQ(repairSalesSummary(db()), c.days);
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

// The whole summary made again, or a due check after a write that changed lines behind the
// summary, while a till saves on another connection between the steps: on the day about to
// be renewed, on the day before (renewed already) and once on a new day ahead. Every sale is
// saved and counted once, and the summary ends equal to its rebuild.
TEST_P(SalesSummaryRepair, ATillSavingBetweenTheStepsIsCountedOnce)
{
    // Sets the sale counter in tnomor to 10, above the sale numbers 1 to 3 that the cases use.
    db().execute(u"update tnomor set nojual=10"_qs);
    Database till(u"till"_qs);
    till.open(settings());
    const struct {
        const char *work;
        std::function<bool(Database &, const SummaryStepGate &)> run;
    } works[] = {
        {"rebuild",
         [](Database &db, const SummaryStepGate &gate) { return rebuildSalesSummary(db, gate); }},
        {"due check",
         [](Database &db, const SummaryStepGate &gate) {
             // The check only runs when marked due, so the mark comes before the write it should
             // catch.
             markSummaryCheckDue(db, u"7"_qs);
             // Changes lines behind the summary, so the check has days to repair.
             db.execute(u"update tjual_d set jumlah=jumlah+1 where kodebrg='A'"_qs);
             const bool finished = runDueSummaryCheck(db, gate).finished;
             // A check that finishes must clear its own mark.
             EXPECT_FALSE(summaryCheckDue(db));
             return finished;
         }},
    };
    for (const auto &w : works) {
        SCOPED_TRACE(w.work);
        // Each work starts from a spoiled summary (B's rows gone, day profits zeroed), so every
        // day needs renewing and the gate is asked between steps.
        db().execute(u"delete from tringkasjual where kodebrg='B'"_qs);
        db().execute(u"update tringkasharian set laba=0"_qs);
        QList<qint64> saved;
        bool ahead = true;
        const bool finished = w.run(db(), [&](const QDate &day) {
            // The gate is also asked with an invalid date, outside any day step; no sale is saved
            // then.
            if (!day.isValid())
                return true;
            // On each day step: a sale of A on the day about to be renewed and a sale of B on the
            // day before, which is already renewed.
            saved << saveTillSale(till, day, u"A"_qs, 1)
                  << saveTillSale(till, day.addDays(-1), u"B"_qs, 2);
            // std::exchange returns true only the first time, so exactly one sale lands thirty
            // days ahead, on a day that has no sales yet.
            if (std::exchange(ahead, false))
                saved << saveTillSale(till, FirstDay.addDays(30), u"C"_qs, 3);
            return true;
        });
        EXPECT_TRUE(finished);
        // Every number saveTillSale returned must exist in tjual_m: no save was lost beside the
        // steps.
        for (const qint64 nojual : saved)
            EXPECT_TRUE(db().scalar(u"select 1 from tjual_m where nojual=:n"_qs, {{u":n"_qs, nojual}})
                            .isValid())
                << nojual;
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

// A rebuild stopped inside a month leaves the month's rows as the sums of its days, the days
// renewed before the stop included: the year pages read those months whole.
TEST_P(SalesSummaryRepair, ARebuildStoppedInsideAMonthLeavesItsMonthRowsFollowingItsDays)
{
    db().execute(u"update tjual_d set jumlah=4 where nojual=1 and kodebrg='A'"_qs);
    // The gate lets through invalid dates and days up to FirstDay, so the rebuild stops at the
    // next day and returns false.
    EXPECT_FALSE(rebuildSalesSummary(
        db(), [](const QDate &day) { return !day.isValid() || day <= FirstDay; }));
    // Both the day renewed before the stop and its month must already match their rebuild.
    EXPECT_EQ(differingSummaryDays(db(), FirstDay, FirstDay), QList<QDate>{});
    EXPECT_EQ(differingSummaryMonths(db(), FirstDay, FirstDay), QList<QDate>{});
}

// A check stopped between two steps leaves its mark for the next poll or start, as does one
// that a later command marked again while it ran; the next whole check clears it.
TEST_P(SalesSummaryRepair, AStoppedOrOvertakenCheckStaysDue)
{
    const struct {
        const char *name;
        std::function<bool(Database &, const QDate &)> gate;
        bool finished;
    } cases[] = {
        {"stopped at the second day", [](Database &, const QDate &day) { return day == FirstDay; },
         false},
        {"marked again by a later command",
         [](Database &db, const QDate &) {
             // Marking again during the run leaves the check due even though it finishes.
             markSummaryCheckDue(db, u"8"_qs);
             return true;
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        markSummaryCheckDue(db(), u"7"_qs);
        // Every line changes, so every sale day differs from the summary.
        db().execute(u"update tjual_d set jumlah=jumlah+1"_qs);
        const SummaryCheck check =
            runDueSummaryCheck(db(), [&](const QDate &day) { return c.gate(db(), day); });
        EXPECT_EQ(check.finished, c.finished);
        EXPECT_TRUE(summaryCheckDue(db()));
        // The summary equals its rebuild only when the check ran to its end.
        EXPECT_EQ(salesSummaryRows(db()) == rebuiltSalesSummaryRows(db()), c.finished);

        // An ungated second check finishes and clears the mark in both cases.
        const SummaryCheck next = runDueSummaryCheck(db());
        EXPECT_TRUE(next.finished);
        EXPECT_FALSE(summaryCheckDue(db()));
        EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesSummaryRepair);

} // namespace
