/*
 * Checks that each targeted refresh of the sales summary ends with the same rows a full rebuild
 * would give. The changes covered are a rename, a cancel, a return, deleted lines, corrected costs
 * and a purge. Every case first calls addSales, which resets both document tables to three known
 * sales and rebuilds the summary. The case then records the rows, applies its change together with
 * its matching refresh call, and compares the result with rebuiltSalesSummaryRows. The count of
 * "hari " rows shows which days still have a day total.
 */
#include "DataPurge.h"
#include "SalesSummary.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QDate FirstSaleDay(2026, 3, 10);

// Three current sales on three following days: A on the first two, B on the first and last.
class SalesSummaryUpkeep : public SchemaDatabase {
protected:
    void addSales()
    {
        // The dialect turns each timestamp into the stored form of the active protocol, so one
        // insert serves both protocols.
        const Dialect &d = db().dialect();
        // Detail lines go before their masters, and every case calls this again, so each one
        // starts from the same three sales.
        db().execute(u"delete from tjual_d"_qs);
        db().execute(u"delete from tjual_m"_qs);
        // Sale 2 is at 23:30 and sale 3 exactly at midnight, so each must still count on its own
        // calendar day next to its neighbours.
        db().execute(u"insert into tjual_m(nojual,sts,tgljual) values(1,'Asli',:a),"
                     "(2,'Asli',:b),(3,'Asli',:c)"_qs,
                     {{u":a"_qs, d.dateTime(QDateTime(FirstSaleDay, QTime(9, 0)))},
                      {u":b"_qs, d.dateTime(QDateTime(FirstSaleDay.addDays(1), QTime(23, 30)))},
                      {u":c"_qs, d.dateTime(QDateTime(FirstSaleDay.addDays(2), QTime(0, 0)))}});
        // Sale 1 holds A (3 units, 1 returned, total 1500) and B. Sale 2 holds only A and sale 3
        // only B, so the first day has both items, the second only A and the third only B.
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                     "hargabeli,total) values(1,'A',3,1,2,500,300,1500),(1,'B',1,0,1,600,400,600),"
                     "(2,'A',2,0,1,500,300,1000),(3,'B',4,0,1,600,400,2400)"_qs);
        // The summary matches the lines before any change, so a case's refresh starts from a
        // correct state.
        rebuildSalesSummary(db());
    }

    // Counts only the day-total rows, which begin with "hari "; the three sale days give 3.
    qsizetype dayRows()
    {
        const QStringList rows = salesSummaryRows(db());
        return std::count_if(rows.begin(), rows.end(),
                             [](const QString &row) { return row.startsWith(u"hari "_qs); });
    }
};

// Each way the documents change under the summary keeps the day totals equal to the sums of
// the current sales' lines per day; a day left without lines has no day total.
TEST_P(SalesSummaryUpkeep, KeepsTheDayTotalsWithTheSummary)
{
    // Each case gives a label for the trace, an action that changes the documents and calls the
    // refresh that fits the change, and the number of day rows expected afterwards.
    const struct {
        const char *change;
        std::function<void(Database &)> act;
        qsizetype dayRows;
    } cases[] = {
        {"an item renamed across two days",
         [](Database &db) {
             db.execute(u"update tjual_d set kodebrg='C' where kodebrg='A'"_qs);
             // The refresh gets both the new and the old code, so rows for C are added and rows
             // for A are dropped; all three days keep lines, so 3 day rows remain.
             refreshItemSummary(db, u"C"_qs, u"A"_qs);
         },
         3},
        {"a cancel that leaves a day without lines",
         [](Database &db) {
             // Sale 2 is the only sale on the second day, so cancelling it leaves that day with no
             // current lines and no day total.
             db.execute(u"update tjual_m set sts='Dibatalkan' where nojual=2"_qs);
             refreshSaleSummary(db, 2);
         },
         2},
        {"a return on the first day",
         [](Database &db) {
             db.execute(u"update tjual_d set direturn=1 where nojual=1 and kodebrg='B'"_qs);
             refreshSaleSummary(db, 1);
         },
         3},
        {"an item's lines deleted",
         [](Database &db) {
             // A is the only item on the second day, so deleting its lines removes that day's
             // total.
             db.execute(u"delete from tjual_d where kodebrg='A'"_qs);
             refreshItemSummary(db, u"A"_qs);
         },
         2},
        {"an item's costs corrected over the days",
         [](Database &db) {
             db.execute(u"update tjual_d set hargabeli=350 where kodebrg='B'"_qs);
             // Refreshes B over the whole span from the first to the third day.
             refreshSummaryDays(db, FirstSaleDay, FirstSaleDay.addDays(2), u"B"_qs);
         },
         3},
        {"the sales before the second day purged",
         [](Database &db) {
             // The cut-off is the second day and only the Sales group is purged, so the first
             // day's sale goes and two day rows remain; the progress callback ignores its text.
             purgeData(db, {FirstSaleDay.addDays(1), u"B01"_qs, {PurgeGroup::Sales}},
                       [](const QString &) {});
         },
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        addSales();
        // An ASSERT here ends the whole test, not just this case, because the later cases depend
        // on the same setup.
        ASSERT_EQ(dayRows(), 3);
        const QStringList before = salesSummaryRows(db());

        c.act(db());
        const QStringList kept = salesSummaryRows(db());
        // Joining the rows into one string makes a failure show the differing lines side by side.
        EXPECT_EQ(kept.join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
        EXPECT_EQ(dayRows(), c.dayRows);
        // A case only counts if its change really altered the summary; otherwise the equality
        // above would pass even without any refresh.
        EXPECT_NE(kept, before);
    }
}

// Runs the fixture once under each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesSummaryUpkeep);

} // namespace
