/*
 * Tests the stock transfer windows: the entry window (`TFPindah`), the transfer browser
 * (`TFDataPindah`) and the split log (`TFPecahBarang`), each run under both protocols through
 * `INSTANTIATE_FOR_BOTH_PROTOCOLS`. Each test drives the window through its widgets and slots. It
 * queues answers on the scripted dialog service before the call that asks, then reads back the
 * messages shown, the saved rows (`headers()`, `splits()`, `stockOf`) and the window's state. The
 * fixture's `SetUp` adds a serial barcode, SN-1, that scans as item B, so several tests can check
 * serial listing and saving.
 */
#include "StockRegistration.h"
#include "StationRegistry.h"
#include "Keyboard.h"
#include "ModalScript.h"
#include "RibbonWiring.h"
#include "TransferFixture.h"
#include "udatapindah.h"
#include "upecahbarang.h"
#include "udialogimport.h"
#include "ulistmember.h"
#include "upindah.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

class TransferWindows : public TransferFixture {
protected:
    void SetUp() override
    {
        // The fixture's own `SetUp` may skip the test or fail fatally, and then the database is
        // not ready, so nothing more is set up.
        TransferFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state().PrinterKind = u"Lainnya"_qs; // prints nothing
        db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN-1','B',1)"_qs);
    }

    // Fills the quantity before the code, because entering the code reads the quantity field; the
    // last check of the first test shows that a scan puts the quantity back to 1.
    static void scan(TFPindah &window, const QString &code, const QString &quantity = u"1"_qs)
    {
        window.ejml->setText(quantity);
        window.eKodebrg->setText(code);
        window.eKodebrgEnter();
    }
    // Reads the first column of the browser's master model for each row, which gives the document
    // numbers in the order shown.
    static QStringList numbers(const DocumentBrowser &browser)
    {
        QStringList result;
        for (int row = 0; row < browser.masterModel()->rowCount(); ++row)
            result << browser.masterModel()->text(row, browser.masterModel()->columns()[0].field);
        return result;
    }
};

// With merging on, B scanned as 2 and 3, then SN-1 twice, gives one line of 2+3+1+1 = 7, while the
// serial list holds SN-1 once. At 2,000 each the line totals 14,000, which shows that B's price is
// 2,000.
TEST_P(TransferWindows, EntryMergesChecksTheStockItsPacksSupplyAndListsSerials)
{
    state().OptMergeSameCode = true;
    state().OptForbidSaleWithoutStock = true;
    storeItem(u"E"_qs, u"Habis"_qs, 100, 0);
    TFPindah window;
    EXPECT_EQ(window.ENamamember->text(), u"Umum"_qs);

    scan(window, u"B"_qs, u"2"_qs);
    scan(window, u"b"_qs, u"3"_qs);
    scan(window, u"SN-1"_qs);
    scan(window, u"sn-1"_qs);
    ASSERT_EQ(window.lines().size(), 1) << "the same code, in any case, adds to its line";
    EXPECT_EQ(window.lines()[0].jumlah, 7);
    EXPECT_EQ(window.lsn->count(), 1) << "a serial is listed once";
    EXPECT_EQ(window.ETJual->text(), u"14,000"_qs);
    EXPECT_EQ(window.LblTotal->text(), u"Rp 14,000"_qs);
    EXPECT_EQ(window.ejml->text(), u"1"_qs);

    // A has 2 and its box of 12 five more: 62 at most, and nothing is broken yet.
    scan(window, u"A"_qs, u"70"_qs);
    // The capped quantity is kept on the line, but no split row is written and A's stock stays at
    // 2, so breaking boxes waits for the save.
    EXPECT_EQ(dialog().last(), u"warning: Stok Tidak mencukupi!"_qs);
    EXPECT_EQ(window.lines()[1].jumlah, 62);
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 0);
    EXPECT_EQ(stockOf(u"A"_qs), 2);

    scan(window, u"E"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : E Stok Kosong!"_qs);
    scan(window, u"XYZ"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : XYZ tidak ditemukan!"_qs);
    // Each scan refused as out of stock or unknown is also added to the memo, which then shows,
    // one message per line.
    EXPECT_FALSE(window.Memo1->isHidden());
    EXPECT_EQ(window.Memo1->toPlainText(),
              u"Kode Barang : E Stok Kosong!\nKode Barang : XYZ tidak ditemukan!"_qs);
    EXPECT_EQ(window.lines().size(), 2);

    // A typed quantity must be above zero.
    LinesModel<TransferLine> &model = window.linesModel();
    // An edit through the lines model is checked the same way as typing in the grid: 0 and -1 are
    // refused and leave 7 in place.
    const QModelIndex quantity = model.index(0, model.columnOf(u"Jumlah"_qs));
    for (const QString &typed : {u"0"_qs, u"-1"_qs}) {
        model.setData(quantity, typed, Qt::EditRole);
        EXPECT_EQ(dialog().last(), u"warning: Jumlah harus lebih dari 0!"_qs);
        EXPECT_EQ(window.lines()[0].jumlah, 7);
    }
    // With 4 B at 2,000 and 62 A at 1,000, the total is 8,000 + 62,000 = 70,000.
    model.setData(quantity, u"4"_qs, Qt::EditRole);
    EXPECT_EQ(window.ETJual->text(), u"70,000"_qs);
}

// "thapus" = "1" leaves the delete button in place but disabled, whatever the lines.
TEST_P(TransferWindows, TheDeleteOptionDisablesTheDeleteButton)
{
    // A fresh window is built in each pass, so the option is read anew. Only the allowed pass
    // queues a Yes, because a disabled button deletes without asking.
    for (const bool allowed : {true, false}) {
        state().OptShowDeleteButton = allowed;
        TFPindah window;
        scan(window, u"B"_qs);
        EXPECT_FALSE(window.BtnHapus->isHidden());
        EXPECT_EQ(window.BtnHapus->isEnabled(), allowed);
        if (allowed)
            dialog().answerYes();
        window.DeleteLine();
        EXPECT_EQ(window.lines().size(), allowed ? 0 : 1);
    }
}

// A needs 15 with 2 on hand, so two boxes of 12 are broken. The header total is 15 × 1,000 + 1 ×
// 2,000 (SN-1 as B) = 17,000.
TEST_P(TransferWindows, SavingWritesTheTransferAndEmptiesTheWindowBeforePrinting)
{
    TFPindah window;
    window.eIDMember->setText(u"M2"_qs);
    window.LoadMember();
    EXPECT_EQ(window.ealamat->text(), u"Jl. Mawar 2"_qs);
    window.ealias->setText(u"Gudang 2"_qs);
    scan(window, u"A"_qs, u"15"_qs);
    scan(window, u"SN-1"_qs);
    // Cleared first, so the check after the save proves that the save sets it again.
    state().TransfersChanged = false;

    // The answers are used in the order asked: Yes to the save, then No to printing the note.
    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    window.BtnSimpanClick();
    EXPECT_TRUE(dialog().shown().contains(u"confirm: Yakin simpan Pindah Barang?"_qs));
    EXPECT_EQ(dialog().last(), u"confirm: Cetak Nota?"_qs);
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|17000"_qs});
    EXPECT_EQ(splits(), QStringList{u"BOX|2|24|A|3|26"_qs});
    EXPECT_EQ(db().scalar(u"select nopindah from tbarcode"_qs).toLongLong(), 1);
    EXPECT_TRUE(state().TransfersChanged);
    EXPECT_EQ(window.SpinEdit1->value(), 1);
    EXPECT_TRUE(window.lines().isEmpty());
    EXPECT_EQ(window.lsn->count(), 0);
    // After the save the window is back to its defaults: the member field holds 1, the alias is
    // empty and the next number is 1.
    EXPECT_EQ(window.eIDMember->text(), u"1"_qs);
    EXPECT_TRUE(window.ealias->text().isEmpty());
    EXPECT_EQ(state().LastPoleText(), u"********************    TERIMA KASIH    "_qs);

    // Opened again from the browser, the transfer is saved as its new version.
    TFPindah edit;
    // The saved transfer comes back with its member, alias, serials and two lines. Deleting B and
    // saving marks number 1 Diedit, writes number 2 as its reversal (-17,000) and number 3 as the
    // new 15,000 version.
    edit.openForEdit(1);
    EXPECT_FALSE(edit.GNojual->isHidden());
    EXPECT_EQ(edit.eIDMember->text(), u"M2"_qs);
    EXPECT_EQ(edit.ealias->text(), u"Gudang 2"_qs);
    EXPECT_EQ(edit.lsn->count(), 1);
    ASSERT_EQ(edit.lines().size(), 2);
    dialog().answerYes();
    edit.DeleteLine();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Barang : Sabun B?"_qs);
    dialog().answerYes();
    dialog().answerNo();
    edit.BtnSimpanClick();
    EXPECT_EQ(headers(), (QStringList{u"1|1|Diedit|17000"_qs, u"2|1|Diedit|-17000"_qs,
                                      u"3|1|Editan|15000"_qs}));

    // The first window was emptied by its save. An unregistered member stops a new save before any
    // question, so no answer is queued.
    window.eIDMember->setText(u"M9"_qs);
    scan(window, u"B"_qs);
    window.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: ID Member tidak terdaftar!"_qs);
}

TEST_P(TransferWindows, TheBrowserCancelsACurrentTransferOnlyWithTheRight)
{
    // Five B at 2,000, then edited to 4, leaves three documents: the original, its reversal and
    // the current version. Their values net 10,000 − 10,000 + 8,000 = 8,000.
    saveTransfer(context(), transfer({line(u"B"_qs, 5, 2000)}));
    Transfer edit = loadTransfer(context(), 1);
    edit.lines[0].jumlah = 4;
    saveTransfer(context(), edit);
    TFDataPindah browser;
    EXPECT_EQ(numbers(browser), QStringList{u"3"_qs}) << "the simple view shows current versions";
    // Unchecking the box shows every version, not only the current ones.
    browser.CheckBox1->setChecked(false);
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    EXPECT_EQ(browser.Label7->text(), u"Total Nilai = Rp 8,000"_qs);
    EXPECT_EQ(browser.masterModel()->data(browser.masterModel()->index(2, 0), Qt::BackgroundRole),
              QVariant(QColor(255, 255, 0)));
    EXPECT_EQ(browser.selectedNumber(), u"3"_qs);
    EXPECT_TRUE(browser.BtnHapus->isEnabled());

    // Without the right, only the warning is shown, and no confirmation is asked.
    state().CanEditTransfer = false;
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().shown(),
              (QStringList{u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Pindah\"!"_qs}));
    dialog().clear();
    state().CanEditTransfer = true;
    dialog().answerYes();
    browser.BtnHapusClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Batalkan Pindah baarang dengan Nomor \"3\" ?"_qs);
    // The cancel adds number 4 as the reversal of 3, so B returns to its stock of 20 and the total
    // becomes 0. Number 3 stays selected, but it can no longer be cancelled.
    EXPECT_EQ(numbers(browser), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(stockOf(u"B"_qs), 20);
    EXPECT_EQ(browser.Label7->text(), u"Total Nilai = Rp 0"_qs);
    EXPECT_EQ(browser.selectedNumber(), u"3"_qs);
    EXPECT_FALSE(browser.BtnHapus->isEnabled());
    dialog().clear();
    browser.BtnHapusClick();
    EXPECT_TRUE(dialog().shown().isEmpty()) << "a cancelled transfer is not asked about again";
}

TEST_P(TransferWindows, TheSplitLogUndoesASplitAfterAskingWithTheRight)
{
    // Saving 15 A breaks boxes, which leaves one row in the split log.
    saveTransfer(context(), transfer({line(u"A"_qs, 15, 1000)}));
    TFPecahBarang log;
    EXPECT_EQ(log.cbCari->currentText(), u"Nama Barang"_qs);
    ASSERT_EQ(log.masterModel()->rowCount(), 1);
    // A search with no match empties the list. `BitBtn4` clears the search text and shows every
    // row again.
    log.ECari->setText(u"tidak ada"_qs);
    log.ECariEnter();
    EXPECT_EQ(log.masterModel()->rowCount(), 0);
    log.BitBtn4->click();
    EXPECT_TRUE(log.ECari->text().isEmpty());
    ASSERT_EQ(log.masterModel()->rowCount(), 1);

    state().CanEditItemStock = false;
    log.BtnHapusClick();
    EXPECT_EQ(dialog().last(),
              u"warning: Maaf, Anda tidak mempunyai hak akses \"Edit Stok Data Barang\"!"_qs);
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 1);
    state().CanEditItemStock = true;
    // A No leaves the row, so only the following Yes undoes the split.
    dialog().answerNo();
    log.BtnHapusClick();
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 1);
    dialog().answerYes();
    log.BtnHapusClick();
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 0);
    // Undoing takes the 24 pieces back and returns the boxes: 2 + 24 − 15 − 24 = −13 for A, and
    // the box stock returns to 5.
    EXPECT_EQ(stockOf(u"A"_qs), -13);
    EXPECT_EQ(stockOf(u"BOX"_qs), 5);
    EXPECT_EQ(log.masterModel()->rowCount(), 0);
}

// The window is emptied before anything is printed: a printer that fails leaves the transfer
// saved once and nothing on screen to save again.
TEST_P(TransferWindows, APrintThatFailsCannotLeadToASecondSave)
{
    // A printer index with no printer makes printing fail after the data is saved.
    state().PrinterKind = u"Dot Matrix"_qs;
    state().PrinterIndex = 999; // no such printer
    TFPindah window;
    scan(window, u"B"_qs, u"2"_qs);
    // Yes to the save and Yes to printing, which then reports an error.
    dialog().answerYes();
    dialog().answerYes();
    window.BtnSimpanClick();
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
    EXPECT_TRUE(window.lines().isEmpty());
    window.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Daftar Transaksi masih kosong!"_qs);
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|4000"_qs});
    // One header only, and B is down by the 2 taken from 20.
    EXPECT_EQ(stockOf(u"B"_qs), 18);
}

TEST_P(TransferWindows, TheNoteTheDeliveryNoteTheReprintAndTheMemo)
{
    // The report templates are copied into the work folder's Report directory, where the print
    // reads them.
    const QString folder = workFolder() + u"/Report"_qs;
    QDir().mkpath(folder);
    for (const QString &name : {u"SuratJalan"_qs, u"FakturPindah"_qs})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                folder + u"/"_qs + name + u".lrf"_qs));
    state().PrinterKind = u"Inkjet"_qs;
    state().OptPrintDeliveryNote = true;
    TFPindah window;
    scan(window, u"B"_qs, u"2"_qs);
    // Three Yes answers: to the save, to the note and to the delivery note.
    dialog().answerYes();
    dialog().answerYes();
    dialog().answerYes();
    ModalScript modals;
    // Three preview closers are queued. Two are used by the save and the third by the reprint.
    for (int i = 0; i < 3; ++i)
        modals.then(u"ReportPreview"_qs, closeWindow);
    window.BtnSimpanClick();
    EXPECT_EQ(modals.seen().size(), 2) << "the note and the delivery note";
    EXPECT_EQ(dialog().last(), u"confirm: Cetak Surat Jalan ?"_qs);
    EXPECT_FALSE(std::any_of(dialog().shown().begin(), dialog().shown().end(),
                             [](const QString &s) { return s.startsWith(u"error"_qs); }))
        << dialog().shown().join(u'\n').toStdString();

    // The reprint uses the last saved number, here 1.
    window.BitBtn8Click();
    EXPECT_EQ(window.SpinEdit1->value(), 1);
    EXPECT_EQ(modals.seen().size(), 3) << "the reprint";

    scan(window, u"A"_qs, u"3"_qs);
    window.BitBtn7Click();
    // The memo window is not returned to the test, so it is found among the top-level windows. The
    // test deletes it itself.
    TFDialogImport *memo = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<TFDialogImport *>(top))
            memo = found;
    }
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->windowTitle(), u"Memo Pesanan"_qs);
    // The memo lists the scanned A line with its quantity, price and amount: 3 × 1,000 = 3,000.
    EXPECT_TRUE(memo->Memo1->toPlainText().contains(u"A (Sabun A)\n3 x 1,000 = 3,000"_qs))
        << memo->Memo1->toPlainText().toStdString();
    delete memo;
}

TEST_P(TransferWindows, TheWindowWorksFromTheKeyboard)
{
    TFPindah window;
    showActive(&window);
    // Sends the key to the focused widget, or to the window when nothing has focus.
    const auto press = [&](Qt::Key key) {
        QWidget *target = focused();
        QTest::keyClick(target ? target : &window, key);
    };
    ASSERT_EQ(focused(), window.eKodebrg);
    typeKeys(u"b"_qs);
    pressEnter();
    ASSERT_EQ(window.lines().size(), 1);
    EXPECT_EQ(focused(), window.eKodebrg);

    typeKeys(u"xyz"_qs);
    // Escape clears a half-typed code without scanning it.
    press(Qt::Key_Escape);
    EXPECT_TRUE(window.eKodebrg->text().isEmpty());

    ModalScript modals;
    // The picker opened by F6 is answered by choosing member M2 and accepting.
    modals.then(u"FListMember"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListMember *>(w);
        picker->MemberId = u"M2"_qs;
        picker->accept();
    });
    press(Qt::Key_F6);
    EXPECT_EQ(window.ENamamember->text(), u"Toko Cabang"_qs);
    showActive(&window); // the picker closed: the window is active again
    EXPECT_EQ(focused(), window.eKodebrg);

    dialog().answerYes();
    // F12 deletes the current line after its confirmation.
    press(Qt::Key_F12);
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Barang : Sabun B?"_qs);
    EXPECT_TRUE(window.lines().isEmpty());

    window.eKodebrg->setFocus();
    typeKeys(u"B"_qs);
    pressEnter();
    dialog().answerYes();
    dialog().answerNo();
    // F8 saves. Yes to the save and No to the note give one header for 1 B at 2,000, saved under
    // the member chosen with F6.
    press(Qt::Key_F8);
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|2000"_qs});
    EXPECT_EQ(column(db(), u"select idmember from tpindah_m"_qs), QStringList{u"M2"_qs});
    window.hide();
}

// The transfer's own keys are named, none of the stock documents' (F2, F3).
TEST_P(TransferWindows, TheHintLabelsNameTheTransfersKeys)
{
    TFPindah window;
    QStringList shown;
    // Gathers every label whose text starts with F or ESC, then sorts both lists so that layout
    // order does not matter.
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->text().startsWith(u'F') || label->text().startsWith(u"ESC"))
            shown << label->text();
    shown.sort();
    QStringList expected{u"F6"_qs,
                         u"F7"_qs,
                         u"F7 - List Barang"_qs,
                         u"F8 - Bayar"_qs,
                         u"F8/F9 - Simpan"_qs,
                         u"F6 - List Member"_qs,
                         u"ESC - Fokus ke Kode Barang (sebelum scan barcode)"_qs};
    expected.sort();
    EXPECT_EQ(shown, expected);
}

TEST_P(TransferWindows, TheRibbonButtonsOpenTheirWindowsWhichFitTheScreen)
{
    // The stock windows are registered first, so the ribbon wiring knows these buttons.
    registerStockWindows(stationRegistry());
    // Checks each button's open way and window type, and that its minimum size fits a
    // 1366-pixel-wide screen.
    const auto opens = [](const char *name, OpenWay way, auto check) {
        SCOPED_TRACE(name);
        const WiredButton &wired = ribbonWiring().at(QString::fromLatin1(name));
        EXPECT_EQ(wired.way, way);
        std::unique_ptr<QWidget> window(wired.create());
        EXPECT_TRUE(check(window.get()));
        EXPECT_LE(window->minimumSizeHint().width(), 1366);
        EXPECT_LE(window->minimumSizeHint().height(), 700); // less the task bar
    };
    opens("BtnPb", OpenWay::Entry, [](QWidget *w) { return qobject_cast<TFPindah *>(w); });
    opens("BtnDataPB", OpenWay::Child, [](QWidget *w) { return qobject_cast<TFDataPindah *>(w); });
    opens("BtnPecah", OpenWay::Child, [](QWidget *w) { return qobject_cast<TFPecahBarang *>(w); });
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransferWindows);

} // namespace
