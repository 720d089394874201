/*
 * Tests that each report page's first screen returns the leading rows of its whole query, for
 * detail, item and per-nota pages under various periods and filters. Each page builds a pair of
 * its whole query and an optional first screen for n of 1, 2 and 100. Both are read through
 * reportRows over the chosen columns and compared as string lists. Pages filtered on lines need
 * only give a prefix of n rows or fewer. The last test opens a grid with a first screen and checks
 * that the model ends holding every row, and that a failing whole query leaves those rows in
 * place.
 */
#include "LapBeliViews.h"
#include "LapJualViews.h"
#include "LapPindahViews.h"
#include "ReportRows.h"
#include "ReportWidgets.h"
#include "ReportsFixture.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Row = QStringList;

// The sales of the fixture and those of item K1, whose numbers do not follow their dates
// (sale 11 in February, 12 in March after sale 6).
class FirstScreen : public ItemHistoryFixture {
protected:
    // Reads the query with its binds, keeping only the named columns in order, so that rows from
    // different statements compare equal when their values match.
    QList<Row> rows(const ReportQuery &query, const QStringList &columns)
    {
        return reportRows(db(), query.sql, query.binds, columns);
    }

    // A page as the window sets it up: its whole query and its first screen of n rows.
    struct Page {
        const char *what;
        // Given n, returns the whole query and the first screen of n rows; the first screen is
        // optional and each test asserts it is set.
        std::function<std::pair<ReportQuery, std::optional<ReportQuery>>(int n)> build;
        QStringList columns;
        // A filter on lines: the first n documents may hold fewer than n of its rows.
        bool linesFiltered = false;
    };

    void expectFirstScreensStartThePage(const QList<Page> &pages)
    {
        for (const Page &page : pages) {
            // With 100, all.mid(0, 100) is the whole list when the page has fewer rows, so the
            // first screen must then hold every row of the page.
            for (int n : {1, 2, 100}) {
                SCOPED_TRACE(std::string(page.what) + ", first " + std::to_string(n));
                const auto [whole, first] = page.build(n);
                ASSERT_TRUE(first);
                const QList<Row> all = rows(whole, page.columns);
                const QList<Row> shown = rows(*first, page.columns);
                // A lines filter can drop rows: with n=2 over two documents where only one line
                // matches, shown holds 1 row. It must still be no longer than n and a prefix of
                // all.
                if (page.linesFiltered) {
                    EXPECT_LE(shown.size(), n);
                    EXPECT_EQ(shown, all.mid(0, shown.size()));
                } else {
                    EXPECT_EQ(shown, all.mid(0, n));
                }
            }
        }
    }

    // AroundMonthEnd spans February into March, where sale 11 (February) and sale 12 (March, after
    // sale 6) put numbers out of date order; LastDay is a single day.
    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 10)};
    const ReportPeriod AroundMonthEnd{QDate(2026, 2, 20), QDate(2026, 3, 2)};
    const ReportPeriod LastDay{QDate(2026, 3, 11), QDate(2026, 3, 11)};
};

const QStringList DetailColumns{u"id"_qs, u"kodebrg"_qs, u"total"_qs};
const QStringList GlobalColumns{u"kodebrg"_qs, u"jml"_qs, u"jumlahjual"_qs, u"totalnilai"_qs};

TEST_P(FirstScreen, DetailPagesShowTheirFirstLinesWhateverTheFilters)
{
    // Returns a builder that makes a fresh DetailView for each n, sets its period and optional
    // filter, and pairs its sql and binds with the dialect's first screen.
    const auto detail = [this](DetailViewPlan plan, ReportPeriod period,
                               std::function<void(DetailView &)> choose = {}) {
        return [this, plan, period, choose](int n) {
            DetailView view(plan);
            view.setPeriod(period, db().dialect());
            if (choose)
                choose(view);
            return std::pair{ReportQuery{view.sql(), view.binds()},
                             view.firstScreen(db().dialect(), n)};
        };
    };
    // The member, quoted item name and backslash-ending category cases pass true as linesFiltered,
    // since those filters act on lines.
    expectFirstScreensStartThePage({
        {"sales, March", detail(salesDetailPlan(), March), DetailColumns},
        {"sales, numbers out of date order", detail(salesDetailPlan(), AroundMonthEnd),
         DetailColumns},
        {"sales, the last day alone", detail(salesDetailPlan(), LastDay), DetailColumns},
        {"sales, member",
         detail(salesDetailPlan(), March, [](DetailView &v) { v.setFilter(Filter::Member, u"M1"_qs); }),
         DetailColumns, true},
        {"sales, item name with a quote",
         detail(salesDetailPlan(), March,
                [](DetailView &v) { v.setSearch(u"Nama Barang"_qs, u"O'NEIL"_qs); }),
         DetailColumns, true},
        {"sales, category ending in a backslash",
         detail(salesDetailPlan(), March,
                [](DetailView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); }),
         DetailColumns, true},
        {"transfers", detail(transferDetailPlan(), March), DetailColumns},
        {"purchases", detail(purchaseDetailPlan(), March), {u"id"_qs, u"kodebrg"_qs}},
    });
}

TEST_P(FirstScreen, ItemPagesShowTheirFirstItemsByName)
{
    const auto global = [this](GlobalViewPlan plan, ReportPeriod period,
                               std::function<void(GlobalView &)> choose = {}) {
        return [this, plan, period, choose](int n) {
            GlobalView view(plan);
            view.setPeriod(period, db().dialect());
            if (choose)
                choose(view);
            // Unlike the detail and per-nota views, GlobalView's firstScreen takes only n.
            return std::pair{ReportQuery{view.sql(), view.binds()}, view.firstScreen(n)};
        };
    };
    expectFirstScreensStartThePage({
        {"sales, March", global(salesGlobalPlan(), March), GlobalColumns},
        {"sales, February to March", global(salesGlobalPlan(), AroundMonthEnd), GlobalColumns},
        {"sales, sales person and name",
         global(salesGlobalPlan(), March,
                [](GlobalView &v) {
                    v.setFilter(Filter::Sales, u"S1"_qs);
                    v.setName(u"bisk"_qs);
                }),
         GlobalColumns},
        {"sales, user",
         global(salesGlobalPlan(), March, [](GlobalView &v) { v.setFilter(Filter::User, u"kasir"_qs); }),
         GlobalColumns},
        {"sales, category ending in a backslash",
         global(salesGlobalPlan(), March,
                [](GlobalView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); }),
         GlobalColumns},
        {"transfers", global(transferGlobalPlan(), March), {u"kodebrg"_qs, u"totalnilai"_qs}},
        {"purchases", global(purchaseGlobalPlan(), March), {u"kodebrg"_qs, u"totalnilai"_qs}},
    });
}

TEST_P(FirstScreen, ItemsNoLongerKeptComeLastAndNeverBeforeTheWholePage)
{
    // Deleting A1 from the item table leaves its sale lines, so A1 becomes an item no longer kept
    // and the whole page sorts it after B1, C1 and K1.
    db().execute(u"delete from tm_barang where kodebrg='A1'"_qs);
    GlobalView view(salesGlobalPlan());
    view.setPeriod(March, db().dialect());
    const QList<Row> all = rows({view.sql(), view.binds()}, {u"kodebrg"_qs});
    EXPECT_EQ(all, (QList<Row>{{u"B1"_qs}, {u"C1"_qs}, {u"K1"_qs}, {u"A1"_qs}}));
    EXPECT_EQ(rows(*view.firstScreen(2), {u"kodebrg"_qs}), all.mid(0, 2));
    // Even with room for 100, the first screen stops at the three kept items and never reaches A1.
    EXPECT_EQ(rows(*view.firstScreen(100), {u"kodebrg"_qs}), all.mid(0, 3));
}

TEST_P(FirstScreen, PerNotaShowsItsFirstSales)
{
    const QStringList columns{u"nojual"_qs, u"nilaibayar"_qs, u"nilaibeli"_qs, u"nilaijual"_qs};
    const auto perNota = [this](ReportPeriod period) {
        return [this, period](int n) {
            SalesPerNotaView view;
            view.setPeriod(period, db().dialect());
            return std::pair{ReportQuery{view.sql(), view.binds()},
                             view.firstScreen(db().dialect(), n)};
        };
    };
    expectFirstScreensStartThePage({{"March", perNota(March), columns},
                                    {"numbers out of date order", perNota(AroundMonthEnd), columns},
                                    {"the last day alone", perNota(LastDay), columns}});
}

TEST_P(FirstScreen, AViewShowsItsFirstScreenThenAllItsRowsOrWhatItShowedBefore)
{
    DetailView view(salesDetailPlan());
    view.setPeriod(March, db().dialect());
    SqlGridModel model(salesDetailPlan().columns);
    QTableView grid;
    grid.setModel(&model);

    ASSERT_TRUE(openView(&model, &grid, view.sql(), view.binds(), {},
                         view.firstScreen(db().dialect(), 2)));
    // Counts the full query's rows, to check the model ends with all of them rather than the two
    // of its first screen.
    const int whole = int(rows({view.sql(), view.binds()}, {u"id"_qs}).size());
    EXPECT_GT(whole, 2);
    EXPECT_EQ(model.rowCount(), whole);

    // The whole view fails after its first screen was shown.
    EXPECT_FALSE(openView(&model, &grid, u"select nothing from nowhere"_qs, {}, {},
                          view.firstScreen(db().dialect(), 2)));
    // The failing whole query keeps the rows read before and reports an error through the dialog.
    EXPECT_EQ(model.rowCount(), whole);
    EXPECT_TRUE(dialog().last().startsWith(u"error:"_qs));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(FirstScreen);

} // namespace
