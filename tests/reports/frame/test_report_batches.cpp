#include "LapBeliViews.h"
#include "LapJualViews.h"
#include "LapPindahViews.h"
#include "ReportRows.h"
#include "ReportWidgets.h"
#include "ReportsFixture.h"
#include "SalesSummary.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using Row = QStringList;

// The sales of the fixture (edited, cancelled and returned among them) and those of item
// K1, whose numbers do not follow their dates (sale 11 in February, 12 in March after sale 6).
class ReportBatches : public ItemHistoryFixture {
protected:
    QList<Row> rows(const ReportQuery &query, const QStringList &columns)
    {
        return reportRows(db(), query.sql, query.binds, columns);
    }

    // The first batch and each batch after the last row read, until one comes empty.
    QList<Row> batchedRows(const BatchedQuery &batches, const QStringList &columns,
                           QList<int> *sizes = nullptr)
    {
        const SqlGridModel reader({});
        QList<Row> all;
        ReportQuery next = batches.first;
        for (int batch = 0; batch < 100; ++batch) {
            const QList<Row> read = rows(next, columns);
            if (read.isEmpty())
                return all;
            if (sizes)
                sizes->append(int(read.size()));
            all += read;
            next = batches.after(reader.read(db(), next.sql, next.binds).rows.last());
        }
        ADD_FAILURE() << "the batches never came empty";
        return all;
    }

    // A page as the window sets it up: its whole query, its batches of n documents or
    // items and the number of rows its footer counts.
    struct Page {
        const char *what;
        std::function<std::pair<ReportQuery, BatchedQuery>(int n)> build;
        QStringList columns;
        std::function<int(int n)> counted;
        // The statement over the lines alone that the rows also equal, where the page reads
        // otherwise (the sales summary).
        std::function<ReportQuery()> direct = {};
    };

    void expectBatchesMakeThePage(const QList<Page> &pages)
    {
        for (const Page &page : pages) {
            for (int n : {1, 2, 100}) {
                SCOPED_TRACE(std::string(page.what) + ", batches of " + std::to_string(n));
                const auto [whole, batches] = page.build(n);
                const QList<Row> all = rows(whole, page.columns);
                EXPECT_EQ(batchedRows(batches, page.columns), all);
                EXPECT_EQ(page.counted(n), all.size());
                if (page.direct) {
                    EXPECT_EQ(rows(page.direct(), page.columns), all);
                }
            }
        }
    }

    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 10)};
    const ReportPeriod AroundMonthEnd{QDate(2026, 2, 20), QDate(2026, 3, 2)};
    const ReportPeriod LastDay{QDate(2026, 3, 11), QDate(2026, 3, 11)};
    // A year: under MariaDB its whole months from the summary's month rows (K1's February
    // sale), its first and last days from the day rows (the March sales, the only ones of
    // A1, B1 and C1).
    const ReportPeriod Year{QDate(2025, 3, 11), QDate(2026, 3, 10)};
    const ReportPeriod WholeMonths{QDate(2025, 4, 1), QDate(2026, 3, 31)};
};

const QStringList DetailColumns{u"id"_qs, u"kodebrg"_qs, u"total"_qs};
const QStringList GlobalColumns{u"kodebrg"_qs, u"jml"_qs, u"jumlahjual"_qs, u"totalnilai"_qs};

TEST_P(ReportBatches, DetailPagesReadEveryLineABatchOfDocumentsAtATime)
{
    const auto detail = [this](DetailViewPlan plan, ReportPeriod period,
                               std::function<void(DetailView &)> choose = {}) {
        auto view = std::make_shared<DetailView>(plan);
        view->setPeriod(period, db().dialect());
        if (choose)
            choose(*view);
        return std::pair{[this, view](int n) {
                             return std::pair{ReportQuery{view->sql(), view->binds()},
                                              *view->batches(db().dialect(), n)};
                         },
                         [this, view](int) { return view->totals(db()).rows; }};
    };
    const auto page = [](const char *what, auto built, QStringList columns = DetailColumns) {
        return Page{what, built.first, columns, built.second};
    };
    expectBatchesMakeThePage({
        page("sales, March", detail(salesDetailPlan(), March)),
        page("sales, numbers out of date order", detail(salesDetailPlan(), AroundMonthEnd)),
        page("sales, the last day alone", detail(salesDetailPlan(), LastDay)),
        page("sales, member", detail(salesDetailPlan(), March,
                                     [](DetailView &v) { v.setFilter(Filter::Member, u"M1"_qs); })),
        page("sales, item name with a quote",
             detail(salesDetailPlan(), March,
                    [](DetailView &v) { v.setSearch(u"Nama Barang"_qs, u"O'NEIL"_qs); })),
        page("sales, category ending in a backslash",
             detail(salesDetailPlan(), March,
                    [](DetailView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); })),
        page("transfers", detail(transferDetailPlan(), March)),
        page("purchases", detail(purchaseDetailPlan(), March), {u"id"_qs, u"kodebrg"_qs}),
        page("purchases, numbers out of date order", detail(purchaseDetailPlan(), AroundMonthEnd),
             {u"id"_qs, u"kodebrg"_qs}),
    });
}

TEST_P(ReportBatches, ItemPagesReadEveryItemABatchAtATimeThoseNoLongerKeptLast)
{
    const auto global = [this](GlobalViewPlan plan, ReportPeriod period,
                               std::function<void(GlobalView &)> choose = {}) {
        auto view = std::make_shared<GlobalView>(plan);
        view->setPeriod(period, db().dialect());
        if (choose)
            choose(*view);
        return std::tuple{[view](int n) {
                              return std::pair{view->query(), *view->batches(n)};
                          },
                          [this, view](int) { return view->items(db()); },
                          [view] { return view->linesQuery(); }};
    };
    const auto page = [](const char *what, auto built, QStringList columns = GlobalColumns) {
        return Page{what, std::get<0>(built), columns, std::get<1>(built), std::get<2>(built)};
    };
    const QList<Page> pages{
        page("sales, March", global(salesGlobalPlan(), March)),
        page("sales, February to March", global(salesGlobalPlan(), AroundMonthEnd)),
        page("sales, sales person and name", global(salesGlobalPlan(), March,
                                                    [](GlobalView &v) {
                                                        v.setFilter(Filter::Sales, u"S1"_qs);
                                                        v.setName(u"bisk"_qs);
                                                    })),
        page("sales, user", global(salesGlobalPlan(), March,
                                   [](GlobalView &v) { v.setFilter(Filter::User, u"kasir"_qs); })),
        page("sales, category ending in a backslash",
             global(salesGlobalPlan(), March,
                    [](GlobalView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); })),
        page("sales, a year", global(salesGlobalPlan(), Year)),
        page("sales, a year of whole months", global(salesGlobalPlan(), WholeMonths)),
        page("sales, a year, category",
             global(salesGlobalPlan(), Year,
                    [](GlobalView &v) { v.setFilter(Filter::Category, u"KOPI"_qs); })),
        page("sales, a year, sub-category",
             global(salesGlobalPlan(), Year,
                    [](GlobalView &v) { v.setFilter(Filter::SubCategory, u"KERING"_qs); })),
        page("sales, a year, name typed",
             global(salesGlobalPlan(), Year, [](GlobalView &v) { v.setName(u"a"_qs); })),
        page("transfers", global(transferGlobalPlan(), March), {u"kodebrg"_qs, u"totalnilai"_qs}),
        page("purchases", global(purchaseGlobalPlan(), March), {u"kodebrg"_qs, u"totalnilai"_qs}),
    };
    expectBatchesMakeThePage(pages);

    addItemsNamedAlike();
    {
        SCOPED_TRACE("items named alike, with an empty name and none");
        expectBatchesMakeThePage(pages);
    }

    // Items gone from the item table, one with the first name and one with none left at all,
    // and a line of each kind without an item code.
    db().execute(u"delete from tm_barang where kodebrg in ('A1','K1')"_qs);
    for (const QString &table : {u"tjual_d"_qs, u"tbeli_d"_qs, u"tpindah_d"_qs})
        db().execute(u"update %1 set kodebrg=null where id in (select id from (select min(id) as "
                     "id from %1 where kodebrg='C1') f)"_qs.arg(table));
    rebuildSalesSummary(db());
    SCOPED_TRACE("items no longer kept");
    expectBatchesMakeThePage(pages);
    db().execute(u"delete from tm_barang"_qs);
    SCOPED_TRACE("no item kept");
    expectBatchesMakeThePage(pages);
}

TEST_P(ReportBatches, ItemsNoLongerKeptComeInOneBatchAfterTheKeptOnes)
{
    db().execute(u"delete from tm_barang where kodebrg in ('A1','C1')"_qs);
    GlobalView view(salesGlobalPlan());
    view.setPeriod(AroundMonthEnd, db().dialect());
    const QList<Row> all = rows(view.query(), {u"kodebrg"_qs});
    ASSERT_EQ(all, (QList<Row>{{u"B1"_qs}, {u"K1"_qs}, {u"A1"_qs}, {u"C1"_qs}}));
    QList<int> sizes;
    EXPECT_EQ(batchedRows(*view.batches(1), {u"kodebrg"_qs}, &sizes), all);
    EXPECT_EQ(sizes, (QList<int>{1, 1, 2}));

    // After that batch the period's lines are not searched again: a line of another item no
    // longer kept, sold since, is not picked up after it.
    const QSqlRecord tail = SqlGridModel({}).read(db(), view.sql(), view.binds()).rows.last();
    ASSERT_EQ(tail.value(u"kodebrg"_qs).toString(), u"C1"_qs);
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,kali,hargaakhir,total,sat,direturn) "
                 "select nojual,'Z9',jumlah,kali,hargaakhir,total,sat,direturn from tjual_d "
                 "where kodebrg='C1'"_qs);
    rebuildSalesSummary(db());
    EXPECT_TRUE(rows(view.batches(1)->after(tail), {u"kodebrg"_qs}).isEmpty());
}

// Under MariaDB a year's batches are summed from the summary's month and day rows, as the
// page's whole read is; SQLite, which keeps no month rows, sums the lines. With the summary
// off by one, the batches show which they read.
TEST_P(ReportBatches, AYearsItemBatchesReadTheSummaryWhereItKeepsMonthRows)
{
    for (const QString &table : {SalesSummaryTable, MonthRowsTable})
        db().execute(u"update %1 set totalnilai=totalnilai+1"_qs.arg(table));
    for (const ReportPeriod &period : {Year, WholeMonths}) {
        SCOPED_TRACE(period.caption().toStdString());
        GlobalView view(salesGlobalPlan());
        view.setPeriod(period, db().dialect());
        const QList<Row> summed = rows(view.query(), GlobalColumns);
        const QList<Row> lines = rows(view.linesQuery(), GlobalColumns);
        ASSERT_NE(summed, lines);
        EXPECT_EQ(batchedRows(*view.batches(2), GlobalColumns),
                  db().dialect().isMySql() ? summed : lines);
    }
}

TEST_P(ReportBatches, PerNotaReadsEverySaleABatchAtATime)
{
    const QStringList columns{u"nojual"_qs, u"nilaibayar"_qs, u"nilaibeli"_qs, u"nilaijual"_qs};
    const auto perNota = [this, columns](const char *what, ReportPeriod period) {
        auto view = std::make_shared<SalesPerNotaView>();
        view->setPeriod(period, db().dialect());
        return Page{what,
                    [this, view](int n) {
                        return std::pair{ReportQuery{view->sql(), view->binds()},
                                         *view->batches(db().dialect(), n)};
                    },
                    columns, [this, view](int) { return view->totals(db()).rows; }};
    };
    expectBatchesMakeThePage({perNota("March", March),
                              perNota("numbers out of date order", AroundMonthEnd),
                              perNota("the last day alone", LastDay)});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReportBatches);

} // namespace
