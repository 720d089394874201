/*
 * Tests the list windows for disposals and stock counts. A date period, by default only the
 * fixture's today, limits which documents are listed, and the header labels show the count and the
 * total value. It also covers search within the period, sorting by title, export to a workbook,
 * and deletion or editing under the edit right. Documents are created through saveDisposal and
 * saveStockCount before a browser is built, so the browser reads them when it opens.
 */
#include "BrowserPeriod.h"
#include "Disposal.h"
#include "FileReadBack.h"
#include "Keyboard.h"
#include "ShownWindows.h"
#include "StockCount.h"
#include "StockFixture.h"
#include "udatapembuangan.h"
#include "udatastockopname.h"
#include "upembuangan.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class StockBrowsers : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A has cost 1000 and stock 100, and J has category JASA and stock 3. The user kasir1 is
        // named Kasir Satu, which the User Name search matches.
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 100);
        storeItem(u"J"_qs, u"Jasa Kirim"_qs, 500, 3, u"JASA"_qs);
        db().execute(u"insert into tuser(userid,username,userlevel) values('kasir1','Kasir Satu','2')"_qs);
    }

    // Saves a one-line disposal of the given item under number 0 at cost 1000 and returns the
    // number it was given. Its value is quantity × 1000.
    qint64 dispose(const QDateTime &when, Money quantity, const QString &code = u"A"_qs)
    {
        return saveDisposal(context(), {0, when, {{code, {}, u"PCS"_qs, quantity, 1000, {}}}});
    }
    static QStringList numbers(const DocumentBrowser &browser)
    {
        QStringList result;
        // Collects the master model's first column as text, in the order the rows are shown.
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, browser.masterModel()->columns()[0].field);
        return result;
    }
    static void select(DocumentBrowser &browser, int row)
    {
        // Making a row current is what the browser's detail lines, edit and delete follow.
        browser.DBGrid1->setCurrentIndex(browser.masterModel()->index(row, 0));
    }
};

const QDate Today(2026, 3, 10); // the fixture's clock

TEST_P(StockBrowsers, ThePeriodHoldsTheWholeLastDay)
{
    // Yesterday at 10:00, the last minute of today and tomorrow at midnight: only the second falls
    // in the default period.
    dispose(QDateTime(Today.addDays(-1), QTime(10, 0)), 1);
    dispose(QDateTime(Today, QTime(23, 59, 30)), 2);
    dispose(QDateTime(Today.addDays(1), QTime(0, 0)), 3);

    TFDataPembuangan browser;
    EXPECT_EQ(numbers(browser), QStringList{u"2"_qs}) << "today's disposals only";
    EXPECT_EQ(browser.Label6->text(), u"Jumlah Data = 1"_qs);
    // The total is the single disposal of 2 × 1000.
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 2,000"_qs);

    // Moving the start back one day brings in number 1, and the total becomes 1000 + 2000.
    browser.Tgl1->setDate(Today.addDays(-1));
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp 3,000"_qs);
    // The last document is selected and its lines show.
    EXPECT_EQ(browser.selectedNumber(), u"2"_qs);
    ASSERT_EQ(browser.detailModel()->rowCount(), 1);
    EXPECT_EQ(browser.detailModel()->text(0, u"namabrg"_qs), u"Sabun A"_qs);
    select(browser, 0);
    // Row 0 is number 1, whose only line has a quantity of 1.
    EXPECT_EQ(Money::fromVariant(browser.detailModel()->value(0, u"jumlah"_qs)), 1);
}

TEST_P(StockBrowsers, TheSearchWorksWithinThePeriod)
{
    for (int i = 0; i < 11; ++i)
        dispose(QDateTime(Today, QTime(9, 0)), 1);
    dispose(QDateTime(Today.addDays(-3), QTime(9, 0)), 1); // number 12, outside the period

    TFDataPembuangan browser;
    EXPECT_EQ(browser.cbCari->currentText(), u"Nomor Buang"_qs);
    browser.ECari->setText(u"1"_qs);
    // Searching by number matches every number containing "1" in the period: 1, 10 and 11. Number
    // 12 lies outside the period.
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"10"_qs, u"11"_qs}));

    browser.cbCari->setCurrentText(u"User Name"_qs);
    // The lowercase "satu" matches "Kasir Satu", so all 11 disposals in the period are found.
    browser.ECari->setText(u"satu"_qs);
    browser.ECariEnter();
    EXPECT_EQ(numbers(browser).size(), 11);
    // Text with a quote and a percent sign gives an empty list rather than an error or every row.
    browser.ECari->setText(u"'dua%"_qs);
    browser.ECariEnter();
    EXPECT_TRUE(numbers(browser).isEmpty());
}

TEST_P(StockBrowsers, TitlesSortAndTheListIsExported)
{
    for (int i = 0; i < 3; ++i)
        dispose(QDateTime(Today, QTime(9, i)), i + 1);
    TFDataPembuangan browser;
    // With SortAscending already set, clicking the first title turns the order to descending: 3,
    // 2, 1.
    state().SortAscending = true;
    browser.TitleClick(0);
    EXPECT_EQ(numbers(browser), (QStringList{u"3"_qs, u"2"_qs, u"1"_qs}));

    const QString path = workFolder() + u"/buang.xlsx"_qs;
    dialog().answerFile(path);
    browser.BtnExportClick();
    const WorkbookContents book = readWorkbook(path);
    // The title is in row 0, the headers in row 2 and the data from row 3 in the sorted order. The
    // first data row is therefore number 3, valued 3 × 1000.
    EXPECT_EQ(book.cells.value({0, 2}), u"Data Pembuangan"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"No. Buang"_qs);
    EXPECT_EQ(book.cells.value({3, 0}), u"3"_qs);
    EXPECT_EQ(book.cells.value({3, 2}), u"3000"_qs);
}

TEST_P(StockBrowsers, DeletingADisposalGivesItsStockBackOnlyWithTheRight)
{
    dispose(QDateTime(Today, QTime(9, 0)), 4);
    dispose(QDateTime(Today, QTime(9, 5)), 1, u"J"_qs);
    TFDataPembuangan browser;
    select(browser, 0);

    // Without the right, both delete and edit only warn, and both documents stay listed.
    state().CanEditDisposal = false;
    browser.BtnHapusClick();
    browser.BtnEditClick();
    EXPECT_EQ(
        dialog().shown(),
        (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembuangan\"!"_qs,
                     u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembuangan\"!"_qs}));
    dialog().clear();
    EXPECT_EQ(numbers(browser).size(), 2);

    state().CanEditDisposal = true;
    dialog().answerYes();
    // Deleting number 1 gives back its 4 units, so A returns to 100.
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Pembuangan dengan Nomor \"1\" ?"_qs);
    EXPECT_EQ(numbers(browser), QStringList{u"2"_qs});
    EXPECT_EQ(stockOf(u"A"_qs), 100);

    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_TRUE(numbers(browser).isEmpty());
    // J is stored with category JASA.
    EXPECT_EQ(stockOf(u"J"_qs), 3) << "the save left it alone, so the delete does too";
}

// In the stock browsers Esc presses the delete button, which asks first.
TEST_P(StockBrowsers, EscAsksToDeleteTheSelectedDisposal)
{
    dispose(QDateTime(Today, QTime(9, 0)), 4);
    TFDataPembuangan browser;
    showActive(&browser);
    browser.DBGrid1->setFocus();
    // Answering No to the confirmation keeps the disposal listed.
    dialog().answerNo();
    QTest::keyClick(browser.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(dialog().shown(),
              QStringList{u"confirm: Yakin Hapus Data Pembuangan dengan Nomor \"1\" ?"_qs});
    EXPECT_EQ(numbers(browser), QStringList{u"1"_qs});
}

TEST_P(StockBrowsers, EditOpensTheDisposalInAnEntryWindow)
{
    TFDataPembuangan browser;
    // Nothing is saved yet, so no row is selected.
    browser.BtnEditClick();
    EXPECT_EQ(dialog().last(), u"warning: Nomor Transaksi belum dipilih!"_qs);

    dispose(QDateTime(Today, QTime(9, 0)), 4);
    // Reloads the list so the new disposal becomes the selected one that edit opens.
    browser.OpenMaster();
    browser.BtnEditClick();
    TFPembuangan *opened = shownWindow<TFPembuangan>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->EnoBuang->text(), u"1"_qs);
    ASSERT_EQ(opened->lines().size(), 1);
    EXPECT_EQ(opened->lines()[0].jumlah, 4);
    // Closing a window that holds lines asks first; the Yes lets it close.
    dialog().answerYes();
    opened->close();
}

// The edit window's save takes the user and the edit right as they stand when it saves: a
// right taken away meanwhile, or nobody at the station, writes nothing.
TEST_P(StockBrowsers, AnEditSavesOnlyUnderAUserStillHoldingTheEditRight)
{
    dispose(QDateTime(Today, QTime(9, 0)), 4);
    TFDataPembuangan browser;
    browser.BtnEditClick();
    TFPembuangan *opened = shownWindow<TFPembuangan>();
    ASSERT_NE(opened, nullptr);
    // Raises the loaded line from 4 to 6, so a save that goes through sets A to 100 - 6 = 94.
    opened->linesModel().setData(opened->linesModel().index(0, opened->linesModel().columnOf(
                                                                  u"Jumlah"_qs)),
                                 u"6"_qs, Qt::EditRole);
    const struct {
        const char *name;
        QString userId;
        bool right;
        QString refusal;
    } cases[] = {
        {"right taken away", u"kasir1"_qs, false,
         u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pembuangan\"! Data tidak "
         "disimpan."_qs},
        {"nobody logged in", QString(), true,
         u"warning: Tidak ada user yang login, data tidak disimpan. Silakan Login terlebih "
         "dahulu!"_qs},
    };
    // In each case A stays at 96 (100 - 4) and only the one header row exists.
    for (const auto &c : cases) {
        state().UserId = c.userId;
        state().CanEditDisposal = c.right;
        dialog().clear();
        dialog().answerYes();
        opened->BtnSimpanClick();
        EXPECT_EQ(dialog().last(), c.refusal) << c.name;
        EXPECT_EQ(stockOf(u"A"_qs), 96) << c.name;
        EXPECT_EQ(countOf(u"select count(*) from tbuang_m"_qs), 1) << c.name;
        EXPECT_EQ(opened->lines().size(), 1) << "kept for another try";
    }
    state().UserId = u"kasir2"_qs;
    state().CanEditDisposal = true;
    // Yes to the save, No to the print.
    dialog().answerYes();
    dialog().answerNo();
    opened->BtnSimpanClick();
    EXPECT_EQ(stockOf(u"A"_qs), 94);
    EXPECT_EQ(db().scalar(u"select userid from tbuang_m"_qs).toString(), u"kasir2"_qs)
        << "the user at the moment of the save";
    opened->close();
    // Runs the deferred deletions posted when the window closed, before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(StockBrowsers, TheStockCountBrowserOnlyLists)
{
    // Recorded 100 and counted 90 at cost 1000: the difference is -10 and the total is -10 × 1000
    // = -10,000.
    saveStockCount(context(), {QDateTime(Today, QTime(8, 0)), {{u"A"_qs, u"Sabun A"_qs, u"PCS"_qs, 100, 90, 1000}}});
    TFDataStockOpname browser;
    EXPECT_EQ(numbers(browser), QStringList{u"1"_qs});
    EXPECT_EQ(browser.Label7->text(), u"Total = Rp -10,000"_qs);
    EXPECT_EQ(Money::fromVariant(browser.detailModel()->value(0, u"selisih"_qs)), -10);
    // This browser only lists: edit, delete and export are hidden.
    EXPECT_TRUE(browser.BtnEdit->isHidden());
    EXPECT_TRUE(browser.BtnHapus->isHidden());
    EXPECT_TRUE(browser.BtnExport->isHidden());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockBrowsers);

} // namespace
