/*
 * Drives the manual return browser TFDataManualRJ and the ribbon over three saved returns. The
 * tests cover the day's list and total, sorting, the date range and searches, the rights that
 * editing and deleting each need, Esc, printing and exporting the list, the note template and the
 * windows the ribbon opens. SetUp saves the returns, empties the queue and removes both edit
 * rights, so each test grants only what it checks. The static helpers read the listed numbers and
 * count or close TFManualRJ windows.
 */
#include "PurchasingRegistration.h"
#include "StationRegistry.h"
#include "ManualReturnFixture.h"

#include "FileReadBack.h"
#include "Keyboard.h"
#include "ManualReturnNote.h"
#include "Report.h"
#include "RibbonWiring.h"
#include "umanualrj.h"
#include "udatamanualrj.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Return 1 (member M1, yesterday), 2 (M2, today, two boxes of SBN and a KOPI) and 3 (M1,
// today, one KOPI).
class ManualReturnBrowser : public ManualReturnFixture {
protected:
    void SetUp() override
    {
        ManualReturnFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Returns passed with number 0 are saved as new ones, and the tests expect them as 1 and
        // 2, with saveNew's as 3.
        saveManualReturn(context(), {0, u"M1"_qs, returnDay.addDays(-1), {returnLine(u"SBN"_qs, 1)}});
        saveManualReturn(context(), {0, u"M2"_qs, returnDay,
                                     {returnLine(u"SBN"_qs, 2, u"Harga 2"_qs), returnLine(u"KOPI"_qs, 1)}});
        saveNew({returnLine(u"KOPI"_qs, 1)});
        // The queue is emptied so later counts of queued statements see only what the test itself
        // did.
        db().execute(u"delete from tantrian"_qs);
        state().CanEditSale = false;
        state().CanEditSalesReturn = false;
    }
    static QStringList numbers(const DocumentBrowser &browser)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, u"noret"_qs);
        return result;
    }
    static int openReturnWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<TFManualRJ *>(w) != nullptr && w->isVisible();
        return n;
    }
    static void closeReturnWindows()
    {
        // Open entry windows are deleted so none carries over into the rest of the test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<TFManualRJ *>(w))
                delete window;
    }
};

TEST_P(ManualReturnBrowser, ListsTheDaysReturnsWithTheirLinesAndTotal)
{
    TFDataManualRJ browser;
    // By default only the day's returns are listed, 2 (2 x 130,000 + 2,500 = 262,500) and 3
    // (2,500), with a total of 265,000 and the highest value first.
    EXPECT_EQ(numbers(browser), (QStringList{u"2"_qs, u"3"_qs}));
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(browser.Label7->text(), u"Total Return = Rp 265,000"_qs);
    EXPECT_EQ(browser.selectedNumber(), u"2"_qs);
    ASSERT_EQ(browser.detailModel()->rowCount(), 2);
    EXPECT_EQ(browser.detailModel()->text(0, u"namabrg"_qs), u"SABUN MANDI"_qs);
    EXPECT_EQ(browser.detailModel()->text(0, u"satuan"_qs), u"BOX"_qs);
    const int value = browser.masterModel()->viewColumnOf(u"Nilai Jual"_qs);
    // With SortAscending false, the first click on the value column puts 3 before 2 and a second
    // click restores the order.
    state().SortAscending = false;
    browser.TitleClick(value);
    EXPECT_EQ(numbers(browser), (QStringList{u"3"_qs, u"2"_qs}));
    browser.TitleClick(value);
    EXPECT_EQ(numbers(browser), (QStringList{u"2"_qs, u"3"_qs}));

    // Moving the start back a day adds return 1 (12,000), which falls between 262,500 and 2,500 in
    // the value order.
    browser.Tgl1->setDate(returnDay.date().addDays(-1));
    EXPECT_EQ(numbers(browser), (QStringList{u"2"_qs, u"1"_qs, u"3"_qs})) << "still by value";
    browser.cbCari->setCurrentText(u"ID Member"_qs);
    browser.ECari->setText(u"M1"_qs);
    browser.ECariEnter();
    // Member M1 owns returns 1 and 3: 12,000 + 2,500 = 14,500.
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"3"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total Return = Rp 14,500"_qs) << "the total follows";
    browser.cbCari->setCurrentText(u"Nama Member"_qs);
    browser.ECari->setText(u"sari"_qs);
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser), QStringList{u"2"_qs});
}

// Editing takes the sales-return right, deleting the sales right; without it the button says
// which right is missing and does nothing.
TEST_P(ManualReturnBrowser, EditAndDeleteEachNeedTheirOwnRight)
{
    TFDataManualRJ browser;
    ASSERT_EQ(browser.selectedNumber(), u"2"_qs);
    // With neither right, delete warns about "Edit Penjualan" and edit warns about "Edit Return
    // Jual", and no window opens.
    browser.BtnHapusClick();
    browser.BtnEditClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Penjualan\"!"_qs,
                     u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Return Jual\"!"_qs}));
    dialog().clear();
    EXPECT_EQ(openReturnWindows(), 0);

    state().CanEditSalesReturn = true;
    browser.BtnHapusClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Penjualan\"!"_qs}));
    dialog().clear();
    browser.BtnEditClick();
    EXPECT_EQ(openReturnWindows(), 1);
    closeReturnWindows();

    state().CanEditSalesReturn = false;
    // With only the sale right, edit is refused while delete asks for confirmation. Removing
    // return 2 takes SBN from 31 to 7 and KOPI from 2 to 1, and queues two stock updates and two
    // deletes.
    state().CanEditSale = true;
    browser.BtnEditClick();
    EXPECT_EQ(openReturnWindows(), 0);
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Return Jual\"!"_qs}));
    dialog().clear();
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Hapus Data Penjualan Nomor Return \"2\" ?"_qs});
    EXPECT_EQ(numbers(browser), QStringList{u"3"_qs});
    EXPECT_EQ(stock(u"SBN"_qs), 7) << "the two boxes of 12 went out again";
    EXPECT_EQ(stock(u"KOPI"_qs), 1);
    EXPECT_EQ(queuedStatements().size(), 4);
}

// Esc leaves a browser of this piece alone: a shop owner pressing it to leave must not be
// asked to delete a return, let alone delete one.
TEST_P(ManualReturnBrowser, EscDeletesNothing)
{
    state().CanEditSale = true;
    TFDataManualRJ browser;
    showActive(&browser);
    browser.DBGrid1->setFocus();
    // Esc on the grid shows no dialog and leaves both returns listed.
    QTest::keyClick(browser.DBGrid1, Qt::Key_Escape);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().shown().join(u'\n').toStdString();
    EXPECT_EQ(numbers(browser), (QStringList{u"2"_qs, u"3"_qs}));
}

TEST_P(ManualReturnBrowser, TheListIsPrintedAndExported)
{
    TFDataManualRJ browser;
    EXPECT_EQ(browser.BtnCetak->text(), u"Cetak Ulang Nota"_qs);
    // All six buttons must be shown, not hidden.
    for (QPushButton *offered : {browser.BtnEdit, browser.BtnHapus, browser.BtnCetak,
                                 browser.BtnExport, browser.BtnCetakDaftar, browser.BtnDesain})
        EXPECT_FALSE(offered->isHidden()) << offered->objectName().toStdString();

    // The template is copied into the working folder before the list is prepared from the
    // browser's data; the text has to carry the day's total 265,000.
    copyTemplate(u"DataMRJ"_qs);
    const std::optional<PreparedReport> list = Report::prepare(u"DataMRJ"_qs, *browser.listData());
    ASSERT_TRUE(list);
    const QString text = QString::fromUtf8(reportToText(*list));
    EXPECT_TRUE(text.contains(u"TOKO SARI"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"265,000"_qs)) << text.toStdString();

    const QString path = workFolder() + u"/mrj.xlsx"_qs;
    dialog().answerFile(path);
    // The export writes to the path the dialog answers; cells are keyed (row, column), with the
    // title at row 0, the headings at row 2 and return 2 in the first data row.
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Barang"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"No. Return"_qs);
    EXPECT_EQ(book.cells.value({3, 0}), u"2"_qs);
}

// The reprint reads the saved return; the note template takes it as it stands.
TEST_P(ManualReturnBrowser, TheNoteTemplateShowsTheSavedReturn)
{
    copyTemplate(u"ManualRJ"_qs);
    // Return 2 prints its box line at 260,000 and its total of 262,500.
    const ManualReturnNote note = readManualReturnNote(db(), 2);
    const std::optional<PreparedReport> report =
        Report::prepare(u"ManualRJ"_qs, manualReturnNoteData(note, stationNoteHeader()));
    ASSERT_TRUE(report);
    const QString text = QString::fromUtf8(reportToText(*report));
    for (const QString &expected : {u"TOKO SARI"_qs, u"SABUN MANDI"_qs, u"BOX"_qs,
                                    u"260,000"_qs, u"262,500"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST_P(ManualReturnBrowser, TheRibbonOpensTheEntryAndTheBrowser)
{
    // The purchasing windows are registered before the wiring is read. BtnManualrj opens the entry
    // window as Entry and BtnDatamanualRj opens the browser as Child. The unique_ptr deletes each
    // created window, the first one on reset.
    registerPurchasingWindows(stationRegistry());
    const WiredButton &entry = ribbonWiring().at(u"BtnManualrj"_qs);
    EXPECT_EQ(entry.way, OpenWay::Entry);
    std::unique_ptr<QWidget> window(entry.create());
    EXPECT_TRUE(qobject_cast<TFManualRJ *>(window.get()));
    const WiredButton &list = ribbonWiring().at(u"BtnDatamanualRj"_qs);
    EXPECT_EQ(list.way, OpenWay::Child);
    window.reset(list.create());
    EXPECT_TRUE(qobject_cast<TFDataManualRJ *>(window.get()));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturnBrowser);

} // namespace
