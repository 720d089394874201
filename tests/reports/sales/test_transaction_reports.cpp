/*
 * Tests the sales and transfer reports at two levels: the view objects, whose SQL is run against
 * the fixture's seeded sales and compared row by row, and the report windows, driven through their
 * widgets as a user does. Each view is built from a plan, given a period with the database
 * dialect, then narrowed with filters or a search. Its sql() and binds() and its totals are
 * checked against known rows, and against the lines statement wherever a faster summary path may
 * be taken. Each fixture is instantiated once per database protocol, so every expectation must
 * hold under both.
 */
#include "DrawnCells.h"
#include "FileReadBack.h"
#include "FirstScreen.h"
#include "IndonesianDesktop.h"
#include "LapJualViews.h"
#include "LapPindahViews.h"
#include "ReportRows.h"
#include "ReportsFixture.h"
#include "ShownAgain.h"
#include "StopBeside.h"
#include "ulappenjualan.h"
#include "ulappindah.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of a view, the named columns as plain texts (amounts as exact decimals).
using Row = QStringList;

// Shared base for the view tests and for the window fixtures below; it adds the March period and
// helpers that turn a view's statement into comparable rows.
class TransactionReports : public ReportsFixture {
protected:
    // Ten days, so daysTo is 9: long enough for the detail footer to read the day totals (first
    // case of the footer test).
    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 10)};

    // Runs the statement with its binds on the fixture's database and keeps only the named
    // columns, in the order given, as texts.
    QList<Row> rows(const QString &sql, const Binds &binds, const QStringList &columns)
    {
        return reportRows(db(), sql, binds, columns);
    }

    // Any view exposing sql() and binds() works here; the three columns are enough to tell each
    // line apart and check its amount.
    template <typename View> QList<Row> detailRows(const View &view)
    {
        return rows(view.sql(), view.binds(), {u"nojual"_qs, u"kodebrg"_qs, u"total"_qs});
    }
};

TEST_P(TransactionReports, DetailListsTheLinesOfTheSalesThatCountWithTheirTotals)
{
    DetailView view(salesDetailPlan());
    view.setPeriod(March, db().dialect());
    EXPECT_EQ(detailRows(view), (QList<Row>{{u"1"_qs, u"A1"_qs, u"10000"_qs},
                                            {u"1"_qs, u"B1"_qs, u"24000"_qs},
                                            {u"3"_qs, u"A1"_qs, u"22000"_qs},
                                            {u"3"_qs, u"C1"_qs, u"15000"_qs},
                                            {u"5"_qs, u"B1"_qs, u"5000"_qs}}));
    // The first sum is the total column, 10000 + 24000 + 22000 + 15000 + 5000 = 76000, over the
    // five lines counted in rows.
    const DetailView::Totals totals = view.totals(db());
    EXPECT_EQ(totals.rows, 5);
    EXPECT_EQ(totals.sums, (QList<Money>{Money(76000), Money::fromRaw(95000)}));
}

// The footer of a period alone of three days or more reads the day totals of all its days,
// the first and last whole (sales at 23:30 and 00:30 around midnight, a line of 12 base
// units); a shorter period, a filter or a search reads the lines. With the day totals off by
// one, the pages reading them show it.
TEST_P(TransactionReports, DetailTotalsOfAPeriodAloneAreTheLinesTotals)
{
    // fromDayTotals is true just for periods of three days or more (daysTo of at least 2); 10–11
    // March spans two days and reads the lines.
    const struct {
        ReportPeriod period;
        bool fromDayTotals;
    } cases[] = {
        {March, true},
        {{QDate(2026, 2, 27), QDate(2026, 3, 2)}, true},
        {{QDate(2026, 3, 1), QDate(2026, 3, 11)}, true},
        {{QDate(2026, 3, 9), QDate(2026, 3, 11)}, true},
        {{QDate(2026, 3, 2), QDate(2026, 3, 10)}, true}, // its sales on its first and last days
        {{QDate(2026, 3, 10), QDate(2026, 3, 11)}, false},
    };
    // Each of these narrows the view, so its footer must come from the lines even over a long
    // period.
    const std::function<void(DetailView &)> narrowing[] = {
        [](DetailView &v) { v.setFilter(Filter::User, u"kasir"_qs); },
        [](DetailView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); },
        [](DetailView &v) { v.setSearch(u"Kode Barang"_qs, u""_qs); },
    };
    // Rows and sums are compared together, so a difference in either shows.
    const auto totals = [](const DetailView::Totals &t) { return std::pair{t.rows, t.sums}; };
    // The false pass must run first: the update below stays in the database for every later case.
    for (const bool offByOne : {false, true}) {
        // Bumps every day-total row by one in count, value and quantity, so any footer built from
        // them no longer matches the lines.
        if (offByOne)
            db().execute(u"update tringkasharian set baris=baris+1,totalnilai=totalnilai+1,"
                         "jmlsat=jmlsat+1"_qs);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.period.caption().toStdString() + (offByOne ? " off by one" : ""));
            DetailView view(salesDetailPlan());
            view.setPeriod(c.period, db().dialect());
            // The "Semua" value selects every line (see the filter test), so the period stays
            // alone and the day totals may be used.
            view.setFilter(Filter::User, u"Semua"_qs);
            // The two footers differ only when the day totals were bumped and this period is one
            // that reads them.
            EXPECT_EQ(totals(view.totals(db())) != totals(view.linesTotals(db())),
                      offByOne && c.fromDayTotals);
            for (const auto &narrow : narrowing) {
                DetailView narrowed(salesDetailPlan());
                narrowed.setPeriod(c.period, db().dialect());
                narrow(narrowed);
                // A narrowed view reads the lines whatever the period, so its footer matches even
                // after the bump.
                EXPECT_EQ(totals(narrowed.totals(db())), totals(narrowed.linesTotals(db())));
            }
        }
    }
}

TEST_P(TransactionReports, DetailFiltersTakeTheirValuesAsTypedAndKeepEachOther)
{
    // One filter or search setting, the lines it must leave, and the first sum it must give.
    struct Case {
        const char *what;
        std::function<void(DetailView &)> choose;
        QStringList lines; // "<nojual>/<kodebrg>"
        int total;
    };
    // Totals follow from the lines: member M1 keeps sale 1, 10000 + 24000 = 34000; user kasir
    // keeps sales 3 and 5, 22000 + 15000 + 5000 = 42000; a value in no list keeps nothing.
    const QList<Case> cases{
        {"member",
         [](DetailView &v) { v.setFilter(Filter::Member, u"M1"_qs); },
         {u"1/A1"_qs, u"1/B1"_qs},
         34000},
        {"user",
         [](DetailView &v) { v.setFilter(Filter::User, u"kasir"_qs); },
         {u"3/A1"_qs, u"3/C1"_qs, u"5/B1"_qs},
         42000},
        {"sales person",
         [](DetailView &v) { v.setFilter(Filter::Sales, u"S2"_qs); },
         {u"3/A1"_qs, u"3/C1"_qs},
         37000},
        {"category ending in a backslash",
         [](DetailView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); },
         {u"1/B1"_qs, u"5/B1"_qs},
         29000},
        {"sub-category",
         [](DetailView &v) { v.setFilter(Filter::SubCategory, u"AIR"_qs); },
         {u"1/A1"_qs, u"3/A1"_qs},
         32000},
        {"typed value in no list",
         [](DetailView &v) { v.setFilter(Filter::User, u"nobody"_qs); },
         {},
         0},
        {"Semua",
         [](DetailView &v) { v.setFilter(Filter::User, u"Semua"_qs); },
         {u"1/A1"_qs, u"1/B1"_qs, u"3/A1"_qs, u"3/C1"_qs, u"5/B1"_qs},
         76000},
        {"member name with a quote",
         [](DetailView &v) { v.setSearch(u"Nama Member"_qs, u"o'neil"_qs); },
         {u"1/A1"_qs, u"1/B1"_qs},
         34000},
        {"item name",
         [](DetailView &v) { v.setSearch(u"Nama Barang"_qs, u"O'NEIL"_qs); },
         {u"1/B1"_qs, u"5/B1"_qs},
         29000},
        {"item code",
         [](DetailView &v) { v.setSearch(u"Kode Barang"_qs, u"C"_qs); },
         {u"3/C1"_qs},
         15000},
        {"search then category then sub-category",
         [](DetailView &v) {
             // The three calls must add to each other; a later filter leaves the earlier search in
             // place.
             v.setSearch(u"Nama Barang"_qs, u"a"_qs);
             v.setFilter(Filter::Category, u"MINUMAN"_qs);
             v.setFilter(Filter::SubCategory, u"AIR"_qs);
         },
         {u"1/A1"_qs, u"3/A1"_qs},
         32000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DetailView view(salesDetailPlan());
        view.setPeriod(March, db().dialect());
        c.choose(view);
        QStringList lines;
        // Joins nojual and kodebrg into the "<nojual>/<kodebrg>" form the cases list.
        for (const Row &row : detailRows(view))
            lines << row[0] + u'/' + row[1];
        EXPECT_EQ(lines, c.lines);
        // The first sum is the total column; 0 is expected when no line is left.
        EXPECT_EQ(view.totals(db()).sums.value(0), Money(c.total));
    }
}

TEST_P(TransactionReports, RefreshDropsOnlyTheSearch)
{
    DetailView view(salesDetailPlan());
    view.setPeriod(March, db().dialect());
    // Member M1 has two lines (1/A1, 1/B1); the code search "B" leaves one of them.
    view.setFilter(Filter::Member, u"M1"_qs);
    view.setSearch(u"Kode Barang"_qs, u"B"_qs);
    EXPECT_EQ(detailRows(view).size(), 1);
    // Only the search goes: the member filter still holds, so both M1 lines come back.
    view.clearSearch();
    EXPECT_EQ(detailRows(view).size(), 2);
}

TEST_P(TransactionReports, ThePeriodHoldsItsWholeLastDayAndNoMore)
{
    DetailView view(salesDetailPlan());
    // A single day still covers its whole length: sale 5 falls on 10 March, and sale 6 on the next
    // day appears only when that day is chosen.
    view.setPeriod({QDate(2026, 3, 10), QDate(2026, 3, 10)}, db().dialect());
    EXPECT_EQ(detailRows(view), (QList<Row>{{u"5"_qs, u"B1"_qs, u"5000"_qs}}));
    view.setPeriod({QDate(2026, 3, 11), QDate(2026, 3, 11)}, db().dialect());
    EXPECT_EQ(detailRows(view), (QList<Row>{{u"6"_qs, u"A1"_qs, u"6000"_qs}}));
}

TEST_P(TransactionReports, GlobalSumsEachItemInBaseUnitsWithItsLatestPrice)
{
    // Rows are per item: jumlahjual is jml minus rtr (B1: 14 - 1 = 13), and totalnilai adds the
    // item's lines (A1: 10000 + 22000 = 32000).
    GlobalView view(salesGlobalPlan());
    view.setPeriod(March, db().dialect());
    const QStringList columns{u"kodebrg"_qs, u"hargaakhir"_qs, u"jml"_qs,
                              u"rtr"_qs,     u"jumlahjual"_qs, u"totalnilai"_qs};
    EXPECT_EQ(rows(view.sql(), view.binds(), columns),
              (QList<Row>{{u"A1"_qs, u"5500"_qs, u"6"_qs, u"0"_qs, u"6"_qs, u"32000"_qs},
                          {u"B1"_qs, u"2500"_qs, u"14"_qs, u"1"_qs, u"13"_qs, u"29000"_qs},
                          {u"C1"_qs, u"10000"_qs, u"1.5"_qs, u"0"_qs, u"1.5"_qs, u"15000"_qs}}));
    EXPECT_EQ(view.total(db()), Money(76000));

    // Sales person S1 and the name "bisk" together leave just B1 from sale 1, 24000.
    view.setFilter(Filter::Sales, u"S1"_qs);
    view.setName(u"bisk"_qs);
    EXPECT_EQ(rows(view.sql(), view.binds(), columns),
              (QList<Row>{{u"B1"_qs, u"24000"_qs, u"12"_qs, u"0"_qs, u"12"_qs, u"24000"_qs}}));
    EXPECT_EQ(view.total(db()), Money(24000));
}

TEST_P(TransactionReports, PerNotaSplitsEachSaleIntoTaxableAndOtherLines)
{
    // nilaijual matches the sum of each sale's detail lines (sale 3: 22000 + 15000 = 37000);
    // together the three rows give 76000.
    SalesPerNotaView view;
    view.setPeriod(March, db().dialect());
    EXPECT_EQ(rows(view.sql(), view.binds(),
                   {u"nojual"_qs, u"nilaibayar"_qs, u"nilaibeli"_qs, u"nilaijual"_qs}),
              (QList<Row>{{u"1"_qs, u"10000"_qs, u"24000"_qs, u"34000"_qs},
                          {u"3"_qs, u"22000"_qs, u"0"_qs, u"37000"_qs},
                          {u"5"_qs, u"0"_qs, u"5000"_qs, u"5000"_qs}}));
    EXPECT_EQ(view.totals(db()).rows, 3);
    EXPECT_EQ(view.totals(db()).total, Money(76000));
}

TEST_P(TransactionReports, TransferPagesLeaveCancelledTransfersOut)
{
    // Only transfers 1 and 3 remain; 6000 + 1000 + 9600 = 16600, and member M2 keeps transfer 3
    // alone.
    DetailView detail(transferDetailPlan());
    detail.setPeriod(March, db().dialect());
    EXPECT_EQ(detailRows(detail), (QList<Row>{{u"1"_qs, u"A1"_qs, u"6000"_qs},
                                              {u"1"_qs, u"C1"_qs, u"1000"_qs},
                                              {u"3"_qs, u"A1"_qs, u"9600"_qs}}));
    EXPECT_EQ(detail.totals(db()).sums, QList<Money>{Money(16600)});
    EXPECT_EQ(detail.totals(db()).rows, 3);
    detail.setFilter(Filter::Member, u"M2"_qs);
    EXPECT_EQ(detail.totals(db()).sums, QList<Money>{Money(9600)});

    GlobalView global(transferGlobalPlan());
    global.setPeriod(March, db().dialect());
    // A1 adds both transfers, 6000 + 9600 = 15600.
    EXPECT_EQ(rows(global.sql(), global.binds(),
                   {u"kodebrg"_qs, u"hargajual"_qs, u"jml"_qs, u"jumlahjual"_qs, u"totalnilai"_qs}),
              (QList<Row>{{u"A1"_qs, u"3200"_qs, u"5"_qs, u"5"_qs, u"15600"_qs},
                          {u"C1"_qs, u"2000"_qs, u"0.5"_qs, u"0.5"_qs, u"1000"_qs}}));
    EXPECT_EQ(global.total(db()), Money(16600));
}

TEST_P(TransactionReports, GlobalFromTheSummaryGivesTheRowsOfTheLinesStatement)
{
    const QStringList columns{u"kodebrg"_qs,    u"namabrg"_qs,   u"kategori"_qs, u"subkat"_qs,
                              u"hargaakhir"_qs, u"jml"_qs,       u"rtr"_qs,      u"jumlahjual"_qs,
                              u"satuan"_qs,     u"totalnilai"_qs};
    struct Case {
        const char *what;
        std::function<void(GlobalView &)> filter;
        // True where the summary can answer the filter; sales person and user narrow by sale, so
        // they fall back to the lines.
        bool kept; // the summary serves it
    };
    const QList<Case> cases{
        {"none", [](GlobalView &) {}, true},
        {"category", [](GlobalView &v) { v.setFilter(Filter::Category, u"MAKANAN\\"_qs); }, true},
        {"sub category", [](GlobalView &v) { v.setFilter(Filter::SubCategory, u"KERING"_qs); },
         true},
        {"name", [](GlobalView &v) { v.setName(u"bisk"_qs); }, true},
        {"sales person", [](GlobalView &v) { v.setFilter(Filter::Sales, u"S1"_qs); }, false},
        {"user", [](GlobalView &v) { v.setFilter(Filter::User, u"kasir"_qs); }, false},
    };
    // Periods from two months down to two days, including ones that begin or end mid-range of the
    // seeded sales.
    const QList<ReportPeriod> periods{{QDate(2026, 2, 1), QDate(2026, 3, 31)},
                                      {QDate(2026, 2, 15), QDate(2026, 3, 31)},
                                      {QDate(2026, 3, 1), QDate(2026, 3, 10)},
                                      {QDate(2026, 3, 2), QDate(2026, 3, 11)},
                                      {QDate(2026, 3, 9), QDate(2026, 3, 12)},
                                      {QDate(2026, 3, 10), QDate(2026, 3, 11)}};
    for (const ReportPeriod &period : periods) {
        // Three days or more, the same bound the detail footer uses.
        const bool inside = period.from.daysTo(period.to) >= 2;
        for (const Case &c : cases) {
            GlobalView view(salesGlobalPlan());
            c.filter(view);
            view.setPeriod(period, db().dialect());
            const std::string what = period.caption().toStdString() + ' ' + c.what;
            // The statement differs from the lines statement only on a long period with a filter
            // the summary serves; rows and totals must match in every case.
            EXPECT_EQ(view.sql() != view.linesQuery().sql, inside && c.kept) << what;
            EXPECT_EQ(rows(view.sql(), view.binds(), columns),
                      rows(view.linesQuery().sql, view.linesQuery().binds, columns))
                << what;
            EXPECT_EQ(view.total(db()), view.linesTotal(db())) << what;
        }
    }
}

// Runs every test of the fixture once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(TransactionReports);

// The windows, driven as a user does.
class SalesReportWindow : public TransactionReports {
protected:
    // If the base setup skipped or failed, no window is made and the test body is not run.
    void SetUp() override
    {
        TransactionReports::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TFLapJual>();
        // This width leaves the DETIL grid wider than its view, which the scrolling test needs.
        window->resize(1366, 700);
        window->show();
    }
    void TearDown() override
    {
        // The window goes before the base class tears down.
        window.reset();
        TransactionReports::TearDown();
    }

    // Sets the March period on any page's pair of date fields.
    static void setPeriod(QDateEdit *from, QDateEdit *to)
    {
        from->setDate(QDate(2026, 3, 1));
        to->setDate(QDate(2026, 3, 10));
    }

    // The file answer is set before the click, so the save dialog the button opens receives it;
    // the written workbook is read back.
    WorkbookContents exported(QPushButton *button)
    {
        const QString path = workFolder() + u"/laporan.xlsx"_qs;
        dialog().answerFile(path);
        button->click();
        return readWorkbook(path);
    }

    std::unique_ptr<TFLapJual> window;
};

TEST_P(SalesReportWindow, GlobalShowsPrintsAndExportsTheRowsOfItsFilters)
{
    GlobalPage *page = window->Global;
    setPeriod(page->Tgl3, page->Tgl4);
    // S1 keeps sale 1 only: items A1 and B1, 10000 + 24000 = 34000.
    page->cbsales1->setEditText(u"S1"_qs);
    page->BitBtn5->click();
    EXPECT_EQ(page->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(page->total->text(), u"Total Nilai = Rp 34,000"_qs);

    const QString text = printed(page->BitBtn7);
    EXPECT_TRUE(text.contains(u"Laporan Penjualan Global"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"01/03/2026 s/d 10/03/2026"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Sales: S1"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"BISKUIT O'NEIL"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"34,000"_qs)) << text.toStdString();
    // Older templates still find the period and the filters in the shared rows.
    QSqlQuery lap = db().exec(u"select userid,kategori,subkat,c1 from tlap"_qs);
    ASSERT_TRUE(lap.next());
    EXPECT_EQ(lap.value(3).toString(), u"S1"_qs);
    EXPECT_EQ(lap.value(0).toString(), u"Semua"_qs);

    // Title at row 0, headings at row 2, the two items at rows 3 and 4; nothing is written at row
    // 5.
    const WorkbookContents book = exported(page->BitBtn9);
    EXPECT_TRUE(book.cells.value({0, 2}).startsWith(
        u"Laporan Penjualan Global User ID: Semua Periode "_qs));
    EXPECT_EQ(book.cells.value({2, 0}), u"Kode Barang"_qs);
    EXPECT_EQ(book.cells.value({3, 0}), u"A1"_qs);
    EXPECT_EQ(book.cells.value({4, 9}), u"24000"_qs);
    EXPECT_FALSE(book.cells.contains({5, 0}));
}

TEST_P(SalesReportWindow, EnteringDetilShowsItAndEnterInTheSearchFilters)
{
    DetailPage *page = window->Detil;
    setPeriod(page->Tgl1, page->Tgl2);
    // Showing the tab reads the report without a button press.
    window->PageControl1->setCurrentWidget(page);
    EXPECT_EQ(page->lbljml->text(), u"Jumlah Data = 5"_qs);
    EXPECT_EQ(page->lbltotal->text(), u"Total Nilai = Rp 76,000"_qs);
    EXPECT_EQ(page->quantity->text(), u"Jumlah Barang = 9.5"_qs);

    page->cbCari->setCurrentText(u"Nama Member"_qs);
    page->ECari->setText(u"o'neil"_qs);
    page->ECari->setFocus();
    // Enter in the search field applies it: member "o'neil" leaves sale 1's two lines, 34000.
    QTest::keyClick(page->ECari, Qt::Key_Return);
    EXPECT_EQ(page->lbljml->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(page->lbltotal->text(), u"Total Nilai = Rp 34,000"_qs);

    // This button clears the search, bringing back all five lines and an empty search field.
    page->BitBtn4->click();
    EXPECT_EQ(page->lbljml->text(), u"Jumlah Data = 5"_qs);
    EXPECT_TRUE(page->ECari->text().isEmpty());
}

TEST_P(SalesReportWindow, DetilCountsItsItemsInTheDesktopsForm)
{
    // While desktop is in scope, the quantity 9.5 is expected with a decimal comma.
    const IndonesianDesktop desktop;
    DetailPage *page = window->Detil;
    setPeriod(page->Tgl1, page->Tgl2);
    window->PageControl1->setCurrentWidget(page);
    page->BitBtn1->click();
    EXPECT_EQ(page->quantity->text(), u"Jumlah Barang = 9,5"_qs);
}

// DETIL is wider than the screen: at every step sideways each cell in view is on one line,
// whole or ended with "..." and whole on hover.
TEST_P(SalesReportWindow, DetilCellsShowWholeOrElidedAsItScrolls)
{
    const IndonesianDesktop desktop;
    DetailPage *page = window->Detil;
    setPeriod(page->Tgl1, page->Tgl2);
    window->PageControl1->setCurrentWidget(page);
    ASSERT_EQ(page->lbljml->text(), u"Jumlah Data = 5"_qs);
    QTableView *grid = page->DBGrid1;
    QScrollBar *sideways = grid->horizontalScrollBar();
    // Without a horizontal scroll range, the loop below would check nothing.
    ASSERT_GT(sideways->maximum(), 0) << "the columns fit the screen";
    int halfInView = 0;
    // Steps sideways from the leftmost position to the maximum, one single step at a time.
    for (int at = 0; at <= sideways->maximum(); at += sideways->singleStep()) {
        sideways->setValue(at);
        for (const DrawnCell &drawn : drawnCells(grid)) {
            const QString title =
                grid->model()->headerData(drawn.index.column(), Qt::Horizontal).toString();
            EXPECT_TRUE(cellShown(grid, drawn) != CellShown::Cut)
                << title.toStdString() << " at " << sideways->value() << ": "
                << drawn.text.toStdString();
            // Counts cells cut off by the view's edge, so the loop is shown to have met partly
            // visible columns.
            halfInView += drawn.rect.width() < grid->columnWidth(drawn.index.column());
        }
    }
    EXPECT_GT(halfInView, 0) << "no column half in view";
}

TEST_P(SalesReportWindow, ADetilPrintShowsItsOwnFilters)
{
    DetailPage *page = window->Detil;
    setPeriod(page->Tgl1, page->Tgl2);
    // The DETIL page's own user filter, kasir: sales 3 and 5, 42000.
    page->combo(Filter::User)->setEditText(u"kasir"_qs);
    page->BitBtn1->click();
    // Set after the read: the print must still show the DETIL page's filter, while tlap takes this
    // combo's value.
    window->Global->cbuserid->setEditText(u"admin"_qs);
    const QString text = printed(page->BitBtn2);
    EXPECT_TRUE(text.contains(u"User: kasir"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"CABE"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"42,000"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"24,000"_qs)) << text.toStdString(); // sale 1, by admin
    // The shared filter row keeps what the "GLOBAL" page's combos hold.
    EXPECT_EQ(db().scalar(u"select userid from tlap"_qs).toString(), u"admin"_qs);
}

// More sales than the grid's first batch: "Cetak" lays out the first pages from the grid's
// rows while the rest are read, and prints what the rows read whole print.
TEST_P(SalesReportWindow, ADetilPrintBeyondTheFirstBatchPrintsEveryRow)
{
    // Thirty more sales than the grid loads at first, each with two lines worth 5000 + 6000 =
    // 11000.
    constexpr int Sales = FirstScreenRows + 30;
    for (int n = 100; n < 100 + Sales; ++n) {
        addDocument(u"tjual"_qs, n, u"Asli"_qs, u"M1"_qs, at(5, 8), u"admin"_qs, "11000");
        addLine(u"tjual"_qs, n, u"A1"_qs, "1", "0", "1", "5000", "5000");
        addLine(u"tjual"_qs, n, u"C1"_qs, "0.5", "0", "1", "12000", "6000");
    }
    DetailPage *page = window->Detil;
    setPeriod(page->Tgl1, page->Tgl2);
    page->BitBtn1->click();
    // Five seeded lines plus two per added sale.
    constexpr int Rows = 5 + 2 * Sales;
    QAbstractItemModel *grid = page->DBGrid1->model();
    ASSERT_LT(grid->rowCount(), Rows) << "the grid holds its first batch";
    // Printing before the grid has fetched everything must not make the grid fetch more rows.
    const QString whileRead = printed(page->BitBtn2);
    EXPECT_LT(grid->rowCount(), Rows) << "the print's rows are its own";

    // Loads the rest, so the second print is made from a full grid.
    while (grid->canFetchMore({}))
        grid->fetchMore({});
    ASSERT_EQ(grid->rowCount(), Rows);
    const QString whole = printed(page->BitBtn2);
    EXPECT_TRUE(whole.contains(countCaption(Rows))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(u"Halaman 1 dari "_qs)) << whole.toStdString();
    // Both prints must be identical: the print reads every row whatever the grid holds.
    EXPECT_EQ(whileRead, whole);
}

TEST_P(SalesReportWindow, PerNotaExportEndsWithItsTotals)
{
    PerNotaPage *page = window->PerNota;
    setPeriod(page->Tgl5, page->Tgl6);
    page->Button1->click();
    EXPECT_EQ(page->Ljpernota->text(), u"Jumlah Data = 3"_qs);
    EXPECT_EQ(page->Ltpernota->text(), u"Total Rp 76,000"_qs);
    const WorkbookContents book = exported(page->BitBtn10);
    // Notas fill rows 3 to 5; the second nota's row holds 0 in column 3.
    EXPECT_EQ(book.cells.value({3, 1}), u"1"_qs);
    EXPECT_EQ(book.cells.value({4, 3}), u"0"_qs);
    // Row 6 stays empty between the notas and the total and count rows.
    EXPECT_FALSE(book.cells.contains({6, 0}));
    EXPECT_EQ(book.cells.value({7, 4}), u"Total Rp 76,000"_qs);
    EXPECT_EQ(book.cells.value({8, 4}), u"Jumlah Data = 3"_qs);
}

// A page's read stopped with "Batal" or Esc while another connection holds the sales: its
// grid shows no row and its footer the captions alone, never what was read before; the next
// read shows them.
// (No connection holds SQLite's readers under WAL; the stop itself is the same under both.)
TEST_P(SalesReportWindow, AStoppedReadLeavesTheFootersCaptionsAlone)
{
    // LOCK TABLES does not hold a reader under SQLite's WAL, so the stop cannot be forced there.
    if (protocol() == Protocol::Sqlite)
        GTEST_SKIP() << "no lock holds a reader under SQLite's WAL";
    GlobalPage *global = window->Global;
    DetailPage *detail = window->Detil;
    PerNotaPage *perNota = window->PerNota;
    setPeriod(global->Tgl3, global->Tgl4);
    setPeriod(detail->Tgl1, detail->Tgl2);
    setPeriod(perNota->Tgl5, perNota->Tgl6);
    const struct {
        const char *name;
        StopBy by;
        QWidget *page;
        QPushButton *show;
        QList<QLabel *> footer;
        QStringList captions;
    } cases[] = {
        {"GLOBAL",
         StopBy::Batal,
         global,
         global->BitBtn5,
         {global->lblJumlah, global->total},
         {u"Jumlah Data = "_qs, u"Total Nilai = Rp "_qs}},
        {"DETIL",
         StopBy::Esc,
         detail,
         detail->BitBtn1,
         {detail->lbljml, detail->lbltotal, detail->quantity},
         {u"Jumlah Data = "_qs, u"Total Nilai = Rp "_qs, u"Jumlah Barang = "_qs}},
        {"PER NOTA",
         StopBy::Batal,
         perNota,
         perNota->Button1,
         {perNota->Ljpernota, perNota->Ltpernota},
         {u"Jumlah Data = "_qs, u"Total Rp "_qs}},
    };
    const auto texts = [](const QList<QLabel *> &labels) {
        QStringList shown;
        for (const QLabel *label : labels)
            shown << label->text();
        return shown;
    };
    // Connections existing before the test; any others are readers opened by the pages.
    const QStringList before = QSqlDatabase::connectionNames();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->PageControl1->setCurrentWidget(c.page);
        c.show->click();
        // The footer after a full read, compared with the read after the stop.
        const QStringList read = texts(c.footer);
        ASSERT_NE(read, c.captions);
        {
            Database holding(u"holding"_qs);
            holding.open(settings());
            // Write locks on the sales tables make the page's read wait, leaving time for the
            // stop.
            holding.execDirect(u"LOCK TABLES tjual_m WRITE, tjual_d WRITE, tringkasjual WRITE"_qs);
            // Presses Batal or Esc once the page shows it is reading; the stop ends with the
            // block, after the unlock.
            const StopWhenShown stop(c.by);
            c.show->click();
            holding.execDirect(u"UNLOCK TABLES"_qs);
        }
        EXPECT_EQ(texts(c.footer), c.captions);
        EXPECT_FALSE(showsRows(*c.page));
        // Each reader connection opened by the stopped read must close.
        for (const QString &reader : QSqlDatabase::connectionNames()) {
            if (!before.contains(reader)) {
                EXPECT_TRUE(waitUntilClosed(reader)) << reader.toStdString();
            }
        }
        // A new read after the stop shows the same footer as the first read.
        c.show->click();
        EXPECT_EQ(texts(c.footer), read);
    }
    // Neither the stop nor the reads may open a message.
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesReportWindow);

class TransferReportWindow : public TransactionReports {};

TEST_P(TransferReportWindow, GlobalAndDetilOverTransfers)
{
    TFLapPindah window;
    window.show();
    window.Global->Tgl3->setDate(QDate(2026, 3, 1));
    window.Global->Tgl4->setDate(QDate(2026, 3, 10));
    window.Global->BitBtn5->click();
    EXPECT_EQ(window.Global->lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(window.Global->total->text(), u"Total Nilai = Rp 16,600"_qs);
    // The transfer window's GLOBAL page has no sales person combo.
    EXPECT_EQ(window.Global->cbsales1, nullptr);

    window.Detil->Tgl1->setDate(QDate(2026, 3, 1));
    window.Detil->Tgl2->setDate(QDate(2026, 3, 10));
    window.PageControl1->setCurrentWidget(window.Detil);
    // Entering the tab reads the three transfer lines, 16600 in all.
    EXPECT_EQ(window.Detil->lbljml->text(), u"Jumlah Data = 3"_qs);
    EXPECT_EQ(window.Detil->lbltotal->text(), u"Total Nilai = Rp 16,600"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransferReportWindow);

} // namespace
