/*
 * Checks that the incremental upkeep of the sales summary ends where a full rebuild does. Each
 * case resets the same three sales, changes the documents, then calls the upkeep entry point that
 * matches the change: refreshItemSummary, takeSaleFromSummary, updateSaleSummary,
 * addSaleToSummary, refreshSummaryDays, refreshUndatedSummary or purgeData. The kept rows must
 * then equal rebuiltSalesSummaryRows and have the expected number of day rows. They must also
 * differ from the rows before, so every case really moves the summary. The fixture's sell and
 * cancel change a sale and keep its status in step.
 */
#include "DataPurge.h"
#include "SalesSummary.h"
#include "SchemaDatabase.h"
#include "SummarySales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A fixed day keeps the offsets stable; offset 25 from 2026-03-10 lands on 2026-04-04, in the next
// month.
const QDate FirstSaleDay(2026, 3, 10);

// Three current sales on three following days: A on the first two, B on the first and last.
class SalesSummaryUpkeep : public SchemaDatabase {
protected:
    void addSales()
    {
        // Lines go before their sale headers, so each case starts from the same sales and no
        // leftovers.
        db().execute(u"delete from tjual_d"_qs);
        db().execute(u"delete from tjual_m"_qs);
        insertSummarySales(db(), FirstSaleDay, 2);
    }

    // A sale on the day `day` after the first sale day, with lines of (item, quantity).
    static void sell(Database &db, qint64 nojual, const QString &status, int day,
                     const QList<std::pair<QString, int>> &lines)
    {
        // Every sale made here is timed at 15:00 on its day.
        insertSale(db, nojual, status, QDateTime(FirstSaleDay.addDays(day), QTime(15, 0)), lines);
    }

    static void cancel(Database &db, qint64 nojual, const QString &status)
    {
        // The status is written before takeSaleFromSummary runs, the order every cancel in the
        // cases follows.
        db.execute(u"update tjual_m set sts=:s where nojual=:n"_qs,
                   {{u":s"_qs, status}, {u":n"_qs, nojual}});
        takeSaleFromSummary(db, nojual);
    }

    qsizetype dayRows()
    {
        // Counts only the listed rows that start with "hari ", which are the day totals.
        const QStringList rows = salesSummaryRows(db());
        return std::count_if(rows.begin(), rows.end(),
                             [](const QString &row) { return row.startsWith(u"hari "_qs); });
    }
};

// Each way the documents change under the summary keeps the day totals equal to the sums of
// the current sales' lines per day; a day left without lines has no day total.
TEST_P(SalesSummaryUpkeep, KeepsTheDayTotalsWithTheSummary)
{
    // Each case holds a label for the trace, the change to apply, and the number of day rows
    // expected afterwards.
    const struct {
        const char *change;
        std::function<void(Database &)> act;
        qsizetype dayRows;
    } cases[] = {
        {"an item renamed across two days",
         [](Database &db) {
             db.execute(u"update tjual_d set kodebrg='C' where kodebrg='A'"_qs);
             refreshItemSummary(db, u"C"_qs, u"A"_qs);
         },
         3},
        {"a cancel that leaves a day without lines",
         [](Database &db) {
             db.execute(u"update tjual_m set sts='Dibatalkan' where nojual=2"_qs);
             takeSaleFromSummary(db, 2);
         },
         2},
        {"a return on the first day",
         [](Database &db) {
             // The line sums are taken before direturn changes and are handed to updateSaleSummary
             // with the sale number.
             const SaleLineSums before = saleLineSums(db, 1);
             db.execute(u"update tjual_d set direturn=1 where nojual=1 and kodebrg='B'"_qs);
             updateSaleSummary(db, 1, before);
         },
         3},
        {"an item's lines deleted",
         [](Database &db) {
             db.execute(u"delete from tjual_d where kodebrg='A'"_qs);
             refreshItemSummary(db, u"A"_qs);
         },
         2},
        {"an item's costs corrected over the days",
         [](Database &db) {
             db.execute(u"update tjual_d set hargabeli=350 where kodebrg='B'"_qs);
             refreshSummaryDays(db, FirstSaleDay, FirstSaleDay.addDays(2), u"B"_qs);
         },
         3},
        {"sales added through the upkeep: a new day, a new item, an item twice on a kept row",
         [](Database &db) {
             sell(db, 4, u"Asli"_qs, 3, {{u"A"_qs, 1}});
             addSaleToSummary(db, 4);
             // Sale 5 lists item A twice on day 0, so both lines must fold into one kept row; day
             // 3 adds a fourth day row.
             sell(db, 5, u"Editan"_qs, 0, {{u"A"_qs, 2}, {u"C"_qs, 1}, {u"A"_qs, 5}});
             addSaleToSummary(db, 5);
         },
         4},
        {"a day's latest sale of an item cancelled, an earlier one of that day kept",
         [](Database &db) {
             sell(db, 4, u"Asli"_qs, 0, {{u"A"_qs, 1}});
             addSaleToSummary(db, 4);
             sell(db, 5, u"Asli"_qs, 0, {{u"A"_qs, 2}, {u"B"_qs, 1}});
             addSaleToSummary(db, 5);
             cancel(db, 5, u"Dibatalkan"_qs);
         },
         3},
        {"a cancel through the upkeep that leaves a day without lines",
         [](Database &db) { cancel(db, 2, u"Dibatalkan"_qs); },
         2},
        {"an edit through the upkeep moving the last day's sale to the first day",
         [](Database &db) {
             cancel(db, 3, u"Diedit"_qs);
             sell(db, 6, u"Editan"_qs, 0, {{u"B"_qs, 3}});
             addSaleToSummary(db, 6);
         },
         2},
        {"a return through the upkeep, of a line with a return already",
         [](Database &db) {
             const SaleLineSums before = saleLineSums(db, 1);
             db.execute(u"update tjual_d set direturn=direturn+1 where nojual=1"_qs);
             updateSaleSummary(db, 1, before);
         },
         3},
        {"a sale of the next month, moved back into this month by an edit",
         [](Database &db) {
             // Day 25 is 2026-04-04. The edit moves the sale to day 1, so the day count returns to
             // 3.
             sell(db, 4, u"Asli"_qs, 25, {{u"A"_qs, 1}, {u"C"_qs, 2}});
             addSaleToSummary(db, 4);
             cancel(db, 4, u"Diedit"_qs);
             sell(db, 5, u"Editan"_qs, 1, {{u"A"_qs, 1}});
             addSaleToSummary(db, 5);
         },
         3},
        {"the month's latest sale of an item cancelled, an earlier day's kept",
         [](Database &db) {
             sell(db, 4, u"Asli"_qs, 2, {{u"A"_qs, 1}});
             addSaleToSummary(db, 4);
             cancel(db, 4, u"Dibatalkan"_qs);
             sell(db, 5, u"Asli"_qs, 2, {{u"C"_qs, 1}});
             addSaleToSummary(db, 5);
         },
         3},
        {"sales without a day renewed, in no month",
         [](Database &db) {
             // A null QDateTime gives a sale with no day; refreshUndatedSummary must leave the
             // three day rows as they are.
             insertSale(db, 4, u"Asli"_qs, QDateTime(), {{u"A"_qs, 1}, {u"D"_qs, 2}});
             refreshUndatedSummary(db);
         },
         3},
        {"the sales before the second day purged",
         [](Database &db) {
             // Purging Sales for branch B01 before the second day removes the first day's total,
             // leaving 2. The empty callback ignores progress messages.
             purgeData(db, {FirstSaleDay.addDays(1), u"B01"_qs, {PurgeGroup::Sales}},
                       [](const QString &) {});
         },
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        addSales();
        // Each case must start from three day rows, or its expected count means nothing.
        ASSERT_EQ(dayRows(), 3);
        const QStringList before = salesSummaryRows(db());

        c.act(db());
        const QStringList kept = salesSummaryRows(db());
        // Joined text compares the whole listing, so a failure prints both summaries side by side.
        EXPECT_EQ(kept.join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
        EXPECT_EQ(dayRows(), c.dayRows);
        EXPECT_NE(kept, before);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesSummaryUpkeep);

} // namespace
