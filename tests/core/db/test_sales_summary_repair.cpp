/*
 * Checks two things. namesSalesTables must spot the sales master and detail tables in SQL text
 * whatever the case, quoting or schema prefix, but not when they appear inside longer names.
 * repairSalesSummary, after raw SQL changes the lines or the summary tables behind its back, must
 * return exactly the days that differ from a rebuild and leave the summary equal to that rebuild.
 * Every repair case starts from the sales that SetUp inserts once.
 */
#include "SalesSummary.h"
#include "SalesSummaryRepair.h"
#include "SchemaDatabase.h"
#include "SummarySales.h"
#include "Transaction.h"

#include <gtest/gtest.h>

namespace {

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
    // Each failure prints the SQL it was given, so the case that failed can be seen.
    for (const auto &c : cases)
        EXPECT_EQ(namesSalesTables(QString::fromLatin1(c.sql)), c.names) << c.sql;
}

const QDate FirstDay(2026, 3, 10);

// Sales on the 10th, 11th and 20th; lines changed behind the summary on some of those days.
class SalesSummaryRepair : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        // If the base setup skipped or failed, no database is ready, so no sales are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The cases expect sales on FirstDay, the next day and FirstDay.addDays(10).
        insertSummarySales(db(), FirstDay, 10);
    }
};

TEST_P(SalesSummaryRepair, RenewsOnlyTheDaysThatDiffer)
{
    // days lists what repairSalesSummary must return, earliest first.
    const struct {
        const char *change;
        const char *sql;
        QList<QDate> days;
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
        {"a summary row twice", "insert into tringkasjual select * from tringkasjual where kodebrg='A' and jml=2",
         {FirstDay.addDays(1)}},
        {"a summary row naming another latest line", "update tringkasjual set idakhir=idakhir-1 "
                                                     "where kodebrg='B' and baris=1 and jml=4",
         {FirstDay.addDays(10)}},
    };
    // Each case expects the data SetUp left, so its change must not carry over; the Transaction
    // scoped to one iteration is never committed here.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        Transaction undo(db());
        // execDirect runs the SQL as given and refreshes nothing, so the summary falls behind the
        // lines.
        db().execDirect(QString::fromLatin1(c.sql));
        // Cases that edit tringkasharian or tringkasjual directly show the check also compares the
        // stored summary rows, not only the lines. A self-assignment update must give no days.
        EXPECT_EQ(repairSalesSummary(db()), c.days);
        // Whatever days were listed, after the repair the summary must equal a full rebuild.
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesSummaryRepair);

} // namespace
