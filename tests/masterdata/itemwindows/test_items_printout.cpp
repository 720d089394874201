/*
 * Checks the items window's two outputs, the spreadsheet export and the printed report, against
 * two stored items. SetUp gives each test the report template and the items T1 and O1. exported()
 * and printed() press the export and print buttons, answer the file dialog with a path in the work
 * folder, and read the written workbook or PDF back as text. The tests compare that text with the
 * grid's column titles and with the viewer's cost right. That right is held in state().CanSeeCost,
 * and the test that clears it does so before openWindow().
 */
#include "ItemsFixture.h"

#include "DropDownComboBox.h"
#include "FileReadBack.h"
#include "IndonesianDesktop.h"
#include "ModalScript.h"
#include "ReportPreview.h"
#include "SqlGridModel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The header row the export writes, in column order; the tests also use it to turn a title into
// its column index.
const QStringList AllTitles{
    u"Tgl Expired"_qs,  u"Kode Barang"_qs,   u"Nama Barang"_qs,  u"Kategori"_qs,
    u"Sub Kat"_qs,      u"PPN"_qs,           u"Sts Jual"_qs,     u"Sis Jual"_qs,
    u"Stok Gdng"_qs,    u"Stok Toko"_qs,     u"Stok Akhir"_qs,   u"Harga Beli"_qs,
    u"Hrg Terakhir"_qs, u"Total"_qs,         u"Harga Jual 1"_qs, u"Satuan 1"_qs,
    u"Harga Jual 2"_qs, u"Satuan 2"_qs,      u"Isi 2"_qs,        u"Harga Jual 3"_qs,
    u"Satuan 3"_qs,     u"Isi 3"_qs,         u"Harga Jual 4"_qs, u"Satuan 4"_qs,
    u"Isi 4"_qs,        u"Harga Jual 5"_qs,  u"Satuan 5"_qs,     u"Isi 5"_qs,
    u"Diskon"_qs,       u"Stok Min"_qs,      u"Berat"_qs,        u"Jml Ambil"_qs,
    u"Keterangan"_qs,   u"Ambil Stok Ke"_qs, u"Tgl Opname"_qs,
};
// The columns tied to the purchase cost, which the cost right hides from the grid, the export and
// the print.
const QStringList CostTitles{u"Harga Beli"_qs, u"Hrg Terakhir"_qs, u"Total"_qs};

class ItemsPrintout : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // A skipped or already failed base setup leaves nothing to fill, so the rest is not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir(workFolder()).mkdir(u"Report"_qs);
        // The template goes into the work folder's Report subfolder before any test prints through
        // it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/CetakDataBarang.lrf"),
                                workFolder() + u"/Report/CetakDataBarang.lrf"_qs));
        // T1 costs 1250 with a stock of 10, so its stock value is 12500.
        storeItem({u"T1"_qs, u"TEH BOTOL"_qs, u"MINUMAN"_qs, 1250, 1500, 10, u"TEH"_qs, u"YA"_qs});
        // Raw amounts carry four decimals: 10005000 is a cost of 1000.5 and 25000 a stock of 2.5,
        // so O1's value is 2501.25, and with T1 the two come to 15001.25.
        storeItem({u"O1"_qs, u"ODOL"_qs, u"SABUN"_qs, Money::fromRaw(10005000), 2000,
                   Money::fromRaw(25000)});
    }

    // Exports through the window's button, answers its save dialog with a fixed path, and parses
    // the file written there.
    WorkbookContents exported()
    {
        const QString path = workFolder() + u"/barang.xlsx"_qs;
        dialog().answerFile(path);
        window->BitBtn6Click();
        return readWorkbook(path);
    }

    QStringList titlesOf(const WorkbookContents &book)
    {
        QStringList titles;
        // Titles sit in row 2 from column 0, and the first empty cell ends the row.
        for (int c = 0; book.cells.contains({2, c}); ++c)
            titles << book.cells.value({2, c});
        return titles;
    }

    // The text of the printout, through the window's preview and its PDF export.
    QString printed(const QString &name)
    {
        const QString path = workFolder() + u'/' + name + u".pdf"_qs;
        ModalScript modals;
        // The preview runs modally, so the PDF export and the close are scripted before the print
        // button opens it.
        modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
            dialog().answerFile(path);
            EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
            closeWindow(preview);
        });
        window->BitBtn4Click();
        // The pages are joined with form feeds so that one search covers the whole document.
        return pdfPages(path).join(u'\f');
    }

    bool hidden(const QString &title) const
    {
        // Looks the title up as a view column of the grid model, then asks the table view whether
        // that column is hidden.
        return window->DBGrid1->isColumnHidden(window->gridModel()->viewColumnOf(title));
    }
};

TEST_P(ItemsPrintout, ExportWritesTheGridFromItsSecondColumnAsPlainValues)
{
    openWindow();
    const WorkbookContents book = exported();

    EXPECT_EQ(book.sheetNames, QStringList{u"My Worksheet"_qs});
    // The sheet title sits in row 0, column 2, above the header row.
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Barang"_qs);
    EXPECT_EQ(titlesOf(book), AllTitles);
    const auto cell = [&](int row, const QString &title) {
        return book.cells.value({row, int(AllTitles.indexOf(title))});
    };
    // Rows in the grid's order (by name); amounts without grouping, dates as dates.
    EXPECT_EQ(cell(3, u"Kode Barang"_qs), u"O1"_qs);
    EXPECT_EQ(cell(3, u"Tgl Expired"_qs), u"1/31/30"_qs);
    // 1000.5 is SetUp's raw 10005000, written without grouping.
    EXPECT_EQ(cell(3, u"Harga Beli"_qs), u"1000.5"_qs);
    EXPECT_EQ(cell(3, u"Stok Akhir"_qs), u"2.5"_qs);
    // 2501.25 is the cost 1000.5 times the stock 2.5.
    EXPECT_EQ(cell(3, u"Total"_qs), u"2501.25"_qs);
    EXPECT_EQ(cell(3, u"Harga Jual 1"_qs), u"2000"_qs);
    EXPECT_EQ(cell(3, u"Isi 2"_qs), u"1"_qs);
    EXPECT_EQ(cell(3, u"Tgl Opname"_qs), u"1/2/26 8:30 AM"_qs);
    // Amounts and dates are stored as such, so that the sheet sums and sorts them.
    const auto stored = [&](const QString &title) {
        return book.numberCells.contains({3, int(AllTitles.indexOf(title))});
    };
    for (const QString &title : {u"Harga Beli"_qs, u"Total"_qs, u"Tgl Expired"_qs})
        EXPECT_TRUE(stored(title)) << title.toStdString();
    EXPECT_FALSE(stored(u"Kode Barang"_qs));
    // O1 has no sub-category, so its cell is absent rather than empty.
    EXPECT_FALSE(book.cells.contains({3, int(AllTitles.indexOf(u"Sub Kat"_qs))}));
    EXPECT_EQ(cell(4, u"Nama Barang"_qs), u"TEH BOTOL"_qs);
    EXPECT_EQ(cell(4, u"Total"_qs), u"12500"_qs);
    EXPECT_EQ(cell(4, u"PPN"_qs), u"YA"_qs);
    // Only two items exist, so row 5 lies past the data.
    EXPECT_FALSE(book.cells.contains({5, 1}));
    // With the cost right, the cost columns and the total label stay visible.
    for (const QString &title : CostTitles)
        EXPECT_FALSE(hidden(title)) << title.toStdString();
    EXPECT_FALSE(window->lblJumlah1->isHidden());
}

// Plain number columns read as the desktop writes numbers, like their neighbours; the export
// keeps the stored value for other programs.
TEST_P(ItemsPrintout, PlainNumbersShowInTheDesktopsFormAndExportInCForm)
{
    // With this desktop in place, the grid writes 2.5 as 2,5.
    const IndonesianDesktop desktop;
    openWindow();
    struct Case {
        QString title;
        QString shown;
        QString exported;
    };
    // Stok Akhir shows two decimals while Stok Toko shows as stored, yet both export as 2.5.
    const Case cases[] = {
        {u"Stok Toko"_qs, u"2,5"_qs, u"2.5"_qs},
        {u"Stok Akhir"_qs, u"2,50"_qs, u"2.5"_qs},
        {u"Isi 2"_qs, u"1"_qs, u"1"_qs},
    };
    const WorkbookContents book = exported();
    const SqlGridModel *grid = window->gridModel();
    for (const Case &c : cases) {
        // Row 0 is ODOL, the first item by name.
        const QModelIndex odol = grid->index(0, grid->viewColumnOf(c.title));
        EXPECT_EQ(odol.data().toString(), c.shown) << c.title.toStdString();
        EXPECT_EQ(book.cells.value({3, int(AllTitles.indexOf(c.title))}), c.exported)
            << c.title.toStdString();
    }
}

TEST_P(ItemsPrintout, WithoutTheRightTheCostIsInNoColumnExportOrPrint)
{
    // Cleared before openWindow(), so the window opens without the cost right.
    state().CanSeeCost = false;
    openWindow();
    for (const QString &title : CostTitles)
        EXPECT_TRUE(hidden(title)) << title.toStdString();
    EXPECT_FALSE(hidden(u"Harga Jual 1"_qs));
    EXPECT_TRUE(window->lblJumlah1->isHidden());
    // The cost edit stays on screen but masks its text.
    EXPECT_EQ(window->eBeli->echoMode(), QLineEdit::Password);

    const WorkbookContents book = exported();
    // The export headers lose exactly the cost titles and keep the rest in order.
    QStringList expected = AllTitles;
    for (const QString &title : CostTitles)
        expected.removeAll(title);
    EXPECT_EQ(titlesOf(book), expected);
    // No cell may hold T1's cost 1250, its value 12500 or O1's cost 1000.5.
    for (const QString &value : book.cells)
        EXPECT_FALSE(value == u"1250"_qs || value == u"12500"_qs || value == u"1000.5"_qs)
            << value.toStdString();

    const QString text = printed(u"tanpa-hpp"_qs);
    EXPECT_TRUE(text.contains(u"TEH BOTOL"_qs));
    // T1's selling price still prints, grouped as 1,500.
    EXPECT_TRUE(text.contains(u"1,500"_qs));
    EXPECT_FALSE(text.contains(u"1,250"_qs));
    EXPECT_FALSE(text.contains(u"12,500"_qs));
    EXPECT_FALSE(text.contains(u"15,001"_qs)); // the stock value of both
}

TEST_P(ItemsPrintout, PrintsTheRowsTheGridShowsThroughTheTemplate)
{
    openWindow();
    // The list is dropped down before MINUMAN is chosen; the choice filters the grid to T1.
    window->cbcarikategoriDropDown();
    window->cbcarikategori->setCurrentText(u"MINUMAN"_qs);
    window->cbcarikategoriSelect();

    const QString text = printed(u"barang"_qs);
    EXPECT_TRUE(text.contains(u"Data Barang"_qs));
    EXPECT_TRUE(text.contains(u"TEH BOTOL"_qs));
    EXPECT_FALSE(text.contains(u"ODOL"_qs));
    // Unlike the export, the print shows T1's cost and value with grouping.
    EXPECT_TRUE(text.contains(u"1,250"_qs));
    EXPECT_TRUE(text.contains(u"12,500"_qs));
    EXPECT_TRUE(text.contains(u"Jumlah Data = 1"_qs));
    // No dialog text containing "error" may appear while printing.
    EXPECT_TRUE(dialog().shown().filter(u"error"_qs).isEmpty()) << dialog().last().toStdString();

    ModalScript modals;
    // BitBtn5 opens the report designer modally, and closing it at once is enough to see that it
    // opened.
    modals.then(u"ReportDesigner"_qs, closeWindow);
    window->BitBtn5Click();
    EXPECT_EQ(modals.seen(), QStringList{u"ReportDesigner"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemsPrintout);

} // namespace
