#include "SaveFixture.h"

#include "FileReadBack.h"
#include "SheetCells.h"
#include "SqlGridModel.h"
#include "udatapenjualan.h"

#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Two sales of the day, 1 for 10,000 and 2 for 20,000, listed by the paged sales browser.
class SaleBrowserExport : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        save(sale({line(u"SBN"_qs, 4)}, {{u"TUNAI"_qs, 10000}}));
        save(sale({line(u"SBN"_qs, 8)}, {{u"TUNAI"_qs, 20000}}));
    }
    static int rowOf(const SqlGridModel &grid, const QString &number)
    {
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.text(row, u"nojual"_qs) == number)
                return row;
        return -1;
    }
};

// The list's page was read before another station changed a sale: the export writes what the
// grid then shows, the sale as it is now, and the grid shows it too.
TEST_P(SaleBrowserExport, TheWorkbookHoldsWhatTheGridShowsAfterAnotherSave)
{
    TFDataPenjualan browser;
    const SqlGridModel &grid = *browser.masterModel();
    ASSERT_EQ(grid.rowCount(), 2);
    browser.DBGrid1->setCurrentIndex(grid.index(rowOf(grid, u"1"_qs), 0));
    const int listed = rowOf(grid, u"1"_qs);
    // Another till returns part of sale 1 after the list was read.
    db().execute(u"update tjual_m set nilaijual=6000 where nojual=1"_qs);
    ASSERT_EQ(gridCellText(grid.value(listed, u"nilaijual"_qs)), u"10000"_qs)
        << "the page shows the sale as it was read";

    const QString path = workFolder() + u"/jual.xlsx"_qs;
    dialog().answerFile(path);
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    int amountColumn = -1;
    for (int column = 0; column < grid.columns().size(); ++column)
        if (grid.columns()[column].field == u"nilaijual")
            amountColumn = column;
    ASSERT_EQ(book.cells.value({2, amountColumn}), u"Nilai Jual"_qs);
    ASSERT_EQ(grid.rowCount(), 2);
    for (int row = 0; row < grid.rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(book.cells.value({3 + row, 0}), grid.text(row, u"nojual"_qs));
        EXPECT_EQ(book.cells.value({3 + row, amountColumn}),
                  gridCellText(grid.value(row, u"nilaijual"_qs)));
    }
    EXPECT_EQ(gridCellText(grid.value(rowOf(grid, u"1"_qs), u"nilaijual"_qs)), u"6000"_qs);
    EXPECT_EQ(browser.selectedNumber(), u"1"_qs) << "the selection stays on its sale";
    EXPECT_EQ(dialog().last(), u"info: Data berhasil diexport ke:\n"_qs + path);
}

// Another till saves a sale and changes one after the list and its footer were read: the
// export shows the rows it writes, and the footer their count and totals, as the list opened
// afresh gives them.
TEST_P(SaleBrowserExport, TheFooterAddsUpTheRowsTheExportShows)
{
    const auto footer = [](const TFDataPenjualan &browser) {
        QStringList texts;
        for (const QLabel *label :
             {browser.Label6, browser.Label7, browser.Label12, browser.Label10, browser.Label9,
              browser.Label11, browser.Ldiskon})
            texts << label->text();
        return texts;
    };
    TFDataPenjualan browser;
    ASSERT_EQ(browser.Label7->text(), u"Total Penjualan = Rp 30,000"_qs);
    save(sale({line(u"SBN"_qs, 2)}, {{u"TUNAI"_qs, 5000}}));
    db().execute(u"update tjual_m set nilaijual=6000 where nojual=1"_qs);

    dialog().answerFile(workFolder() + u"/jual.xlsx"_qs);
    browser.BtnExportClick();
    const SqlGridModel &grid = *browser.masterModel();
    ASSERT_EQ(grid.rowCount(), 3);
    Money shown;
    for (int row = 0; row < grid.rowCount(); ++row)
        shown += Money::fromVariant(grid.value(row, u"nilaijual"_qs));
    EXPECT_EQ(shown, Money(31000));
    EXPECT_EQ(browser.Label7->text(), u"Total Penjualan = Rp "_qs + shown.toDisplay(0));
    const TFDataPenjualan afresh;
    EXPECT_EQ(footer(browser), footer(afresh));
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 3"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleBrowserExport);

} // namespace
