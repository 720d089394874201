/*
 * Drives the purchase entry window TFPembelian with Qt key clicks and model edits, as a cashier
 * would. It checks what the window shows, the dialogs it raises and what its saves write. SetUp
 * gives each test a fresh window that is shown and active. Dialog answers are queued ahead with
 * answerYes and answerNo, and ModalScript handles the modal pickers and the report preview.
 * enterBoxes types the common purchase, and cell writes through the lines model's setData, so a
 * refusal comes back as false together with a warning text.
 */
#include "PurchaseFixture.h"

#include "BusyMachine.h"
#include "DrawnCells.h"
#include "FileReadBack.h"
#include "IndonesianDesktop.h"
#include "LocaleScope.h"
#include "ModalScript.h"
#include "NumberText.h"
#include "PurchaseLinesModel.h"
#include "PurchaseSave.h"
#include "ReportPreview.h"
#include "ulistbarang.h"
#include "ulistsupplier.h"
#include "upembelian.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class PurchaseWindow : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TFPembelian>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(),
                                                BusyMachineMs)); // the keys are window shortcuts
    }
    void TearDown() override
    {
        window.reset();
        PurchaseFixture::TearDown();
    }

    void enter(QWidget *widget) { QTest::keyClick(widget, Qt::Key_Return); }
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Types into the cell of the current line of the showing grid.
    bool cell(PurchaseLinesModel *model, int row, PurchaseLinesModel::Field field,
              const QString &text)
    {
        // Returns setData's result, which is false when the model refuses the text and leaves the
        // line as it was.
        return model->setData(model->index(row, model->columnOf(field)), text, Qt::EditRole);
    }
    // 2 boxes of SBN for 240,000 with 10% discount and 11% VAT, typed as a cashier does.
    void enterBoxes()
    {
        type(window->eKodeSupp, u"S1"_qs);
        // Enter after the supplier code looks the supplier up and fills in its name.
        enter(window->eKodeSupp);
        type(window->eKodebrg, u"SBN"_qs);
        enter(window->eKodebrg);
        QTest::keyClick(window->eKodebrg, Qt::Key_F2);
        cell(window->units(), 0, PurchaseLinesModel::Field::Quantity, u"2"_qs);
        // Typed with a dot as the thousands separator.
        cell(window->units(), 0, PurchaseLinesModel::Field::Total, u"240.000"_qs);
        // 10 % discount and 11 % VAT give 239,760 net, 9,990 a piece over the 24 pieces.
        type(window->ediskon, u"10"_qs);
        type(window->EPPN, u"11"_qs);
    }

    std::unique_ptr<TFPembelian> window;
};

TEST_P(PurchaseWindow, AKeyboardPurchaseIsSavedAndTheWindowStartsTheNext)
{
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    // Both size limits must hold before anything is entered.
    EXPECT_LE(window->minimumSizeHint().height(), 700); // a 1366x768 screen less its task bar
    enterBoxes();
    EXPECT_EQ(window->ENamaSupp->text(), u"PT SUMBER"_qs);
    const PurchaseLine &box = window->units()->lines().value(0);
    EXPECT_EQ(box.satuan, u"BOX"_qs);
    EXPECT_EQ(box.kali, Money(12));
    // 9,990 = 240,000 x 0.9 x 1.11 / 24, and 9,792 averages it with the 6 pieces in stock at
    // 9,000.
    EXPECT_EQ(box.hargabeli, Money(9990));
    EXPECT_EQ(box.hppbaru, Money(9792));
    EXPECT_EQ(window->ETNilai->text(), u"239,760"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Total Rp 239,760"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);
    // Typed plain and shown with thousands separators; paying more than 239,760 turns the type to
    // Lunas.
    type(window->eBayar, u"250000"_qs);
    EXPECT_EQ(window->eBayar->text(), u"250,000"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Lunas"_qs);

    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    // Enter in the paid field asks to save and then whether to print the note, and the answers are
    // taken in the order queued above.
    enter(window->eBayar);
    EXPECT_EQ(dialog().shown(), (QStringList{u"confirm: Yakin Simpan Pembelian?"_qs,
                                             u"confirm: Cetak Nota Pembelian ?"_qs}));
    EXPECT_EQ(figures(db(), u"select nobeli,sts,ttl,nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"1|Asli|239760|239760|Lunas"_qs});
    // 6 + 24 pieces.
    EXPECT_EQ(stock(u"SBN"_qs), Money(30));
    EXPECT_TRUE(state().PurchasesChanged);
    // After the save the window is emptied for the next purchase.
    EXPECT_EQ(window->units()->rowCount(), 0);
    EXPECT_TRUE(window->eKodeSupp->text().isEmpty());
    EXPECT_EQ(window->LblTotal->text(), u"Total Rp 0"_qs);
}

TEST_P(PurchaseWindow, ANoteThatCannotPrintIsShownAndThePurchaseIsSavedOnce)
{
    enterBoxes();
    dialog().answerYes(); // save
    dialog().answerYes(); // the note, whose template is nowhere
    // F9 saves. The failed note shows an error naming the template, yet the purchase is saved once
    // and the lines are cleared.
    QTest::keyClick(window->eKodebrg, Qt::Key_F9);
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
    EXPECT_TRUE(dialog().last().contains(u"FakturBeli"_qs)) << dialog().last().toStdString();
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 1);
    EXPECT_EQ(window->units()->rowCount(), 0);
}

TEST_P(PurchaseWindow, RefusalsLeaveTheEntryAsItWas)
{
    type(window->eKodebrg, u"NOPE"_qs);
    enter(window->eKodebrg);
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : NOPE tidak ditemukan!"_qs);
    EXPECT_TRUE(window->Memo1->isVisibleTo(window.get()));

    // F9 with no supplier chosen is refused before any question is asked.
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"info: Kode Supplier Belum Dipilih!"_qs);

    enterBoxes();
    // A zero quantity is refused, and the line keeps 2.
    EXPECT_FALSE(cell(window->units(), 0, PurchaseLinesModel::Field::Quantity, u"0"_qs));
    EXPECT_EQ(dialog().last(), u"warning: Jumlah tidak boleh 0!"_qs);
    EXPECT_EQ(window->units()->lines()[0].jumlah, Money(2));

    // No to the underpayment question: nothing is saved and the line stays.
    dialog().answerNo();
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(dialog().last(),
              u"confirm: Nilai Bayar kurang dari Total Nilai (Tipe Bayar = Tempo), "
              "Anda Yakin sudah benar dan simpan?"_qs);
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 0);
    EXPECT_EQ(window->units()->rowCount(), 1);

    // No to leaving keeps the window open.
    dialog().answerNo();
    window->close();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Keluar ?"_qs);
    EXPECT_TRUE(window->isVisible());
}

// A line whose cost would fall below 0 is refused in its cell and again at the save; a
// negative line with a negative total is a line taken back and saves.
TEST_P(PurchaseWindow, ALineWhoseCostWouldFallBelow0IsRefused)
{
    using F = PurchaseLinesModel::Field;
    const QString oppositeSign =
        u"Total Nett SABUN MANDI tidak boleh berlawanan tanda dengan Jumlah!"_qs;
    enterBoxes();
    // -50,000 against 2 boxes would give the total and quantity opposite signs.
    EXPECT_FALSE(cell(window->units(), 0, F::Total, u"-50000"_qs));
    EXPECT_EQ(dialog().last(), u"warning: "_qs + oppositeSign);
    EXPECT_EQ(window->units()->lines()[0].total, Money(240000));

    // The quantity may turn first; the save refuses until the total follows.
    EXPECT_TRUE(cell(window->units(), 0, F::Quantity, u"-2"_qs));
    // With a quantity of -2 and a positive total, F9 refuses with the same text as info.
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"info: "_qs + oppositeSign);
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 0);

    window->CheckBox2->setChecked(true); // "Manual HPP Baru"
    // With manual cost on, a negative cost is refused.
    EXPECT_FALSE(cell(window->units(), 0, F::NewCost, u"-1"_qs));
    EXPECT_EQ(dialog().last(), u"warning: HPP Baru SABUN MANDI tidak boleh negatif!"_qs);
    window->CheckBox2->setChecked(false);

    // Page 1 shows the plain grid, where KOPI goes on as a line in base units.
    window->PageControl1->setCurrentIndex(1);
    type(window->eKodebrg, u"KOPI"_qs);
    enter(window->eKodebrg);
    ASSERT_EQ(window->plain()->rowCount(), 1);
    EXPECT_FALSE(cell(window->plain(), 0, F::UnitPrice, u"-1500"_qs));
    EXPECT_EQ(dialog().last(), u"warning: HARGA KOPI SACHET tidak boleh negatif!"_qs);
    EXPECT_TRUE(cell(window->plain(), 0, F::Quantity, u"-1"_qs));

    // The total now follows the quantity to -240,000, so the line is a take-back and saves.
    EXPECT_TRUE(cell(window->units(), 0, F::Total, u"-240000"_qs));
    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    QTest::keyClick(window.get(), Qt::Key_F9);
    // -2 boxes at 9,990 a piece, and -1 KOPI at 1,998, which is a 2,000 price less 10 % with 11 %
    // VAT.
    EXPECT_EQ(figures(db(), u"select jumlah,hargabeli from tbeli_d order by id"_qs),
              (QStringList{u"-2|9990"_qs, u"-1|1998"_qs}));
    // 6 - 24 = -18.
    EXPECT_EQ(stock(u"SBN"_qs), Money(-18));
}

// A document discount above 100 % would take every cost below 0: it is refused as it is
// typed, the field and the totals going back to the discount shown before the typing (not
// the 15 % its first keys made), and again at the save; 100 % gives the goods.
TEST_P(PurchaseWindow, ADiscountAbove100IsRefused)
{
    const QString refusal = u"Diskon (%) tidak boleh lebih dari 100!"_qs;
    enterBoxes();
    type(window->ediskon, u"0"_qs);
    // A discount of 0 is confirmed first, so 0 is the value shown before the next typing.
    enter(window->ediskon);
    // The keys 1, 5, 0 go in one by one: 15 is taken, then 150 is refused and the field goes back
    // to 0.
    type(window->ediskon, u"150"_qs);
    EXPECT_EQ(dialog().last(), u"warning: "_qs + refusal);
    EXPECT_EQ(window->ediskon->text(), u"0"_qs);
    EXPECT_EQ(window->ETBeli->text(), u"240,000"_qs);
    EXPECT_EQ(window->units()->lines()[0].hargabeli, Money(11100)); // 240,000 with VAT only

    type(window->ediskon, u"15"_qs);
    EXPECT_EQ(window->ediskon->text(), u"15"_qs);
    // 240,000 less 15 % is 204,000 before VAT.
    EXPECT_EQ(window->ETBeli->text(), u"204,000"_qs);
    EXPECT_EQ(window->units()->lines()[0].hargabeli, Money(9435)); // 240,000 less 15 % with VAT

    // setText skips the typing check, so only the save catches it.
    window->ediskon->setText(u"150"_qs); // as loaded, not typed
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"info: "_qs + refusal);
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 0);

    type(window->ediskon, u"100"_qs);
    // 100 % takes the cost to 0, and the save accepts that with a 0 total.
    EXPECT_EQ(window->units()->lines()[0].hargabeli, Money(0));
    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(figures(db(), u"select diskon,ttl from tbeli_m"_qs), QStringList{u"100|0"_qs});
    EXPECT_EQ(figures(db(), u"select hargabeli from tbeli_d"_qs), QStringList{u"0"_qs});
}

TEST_P(PurchaseWindow, ThePaymentTypeFollowsWhatIsStillOwed)
{
    enterBoxes();
    // 120,000 with no percentages and 100,000 paid leaves 20,000 owed.
    cell(window->units(), 0, PurchaseLinesModel::Field::Total, u"120000"_qs);
    type(window->ediskon, u"0"_qs);
    type(window->EPPN, u"0"_qs);
    type(window->eBayar, u"100000"_qs);
    EXPECT_EQ(window->ESisa->text(), u"-20,000"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);
    window->cbTipeBayar->setCurrentText(u"Lunas"_qs);
    // Choosing Lunas by hand and calling the select handler is refused while money is owed, and
    // Tempo is put back.
    window->cbTipeBayarSelect();
    EXPECT_EQ(dialog().last(), u"info: Nilai Bayar kurang dari Total Nilai (Belum Lunas)!"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);

    dialog().answerNo();
    // F11 asks to delete the line, and No keeps it.
    QTest::keyClick(window->eKodebrg, Qt::Key_F11);
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Barang : SABUN MANDI?"_qs);
    EXPECT_EQ(window->units()->rowCount(), 1);
    dialog().answerYes();
    QTest::keyClick(window->eKodebrg, Qt::Key_F11);
    EXPECT_EQ(window->units()->rowCount(), 0);
    EXPECT_EQ(window->ETNilai->text(), u"0"_qs);
    // An empty purchase owes nothing, so the type is Lunas.
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Lunas"_qs);
}

TEST_P(PurchaseWindow, PickersFillTheSupplierAndAddTheItemsWithTheirQuantities)
{
    // Scripted answers for the two pickers, run in order as each modal opens.
    ModalScript modals;
    modals.then(u"FListSupplier"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListSupplier *>(w);
        picker->SupplierCode = u"S1"_qs;
        picker->accept();
    });
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        // Codes with their quantities, in code=quantity form.
        picker->CheckedCodes = {u"SBN=2"_qs, u"KOPI=3"_qs};
        picker->accept();
    });
    // F6 opens the supplier picker.
    QTest::keyClick(window->eKodebrg, Qt::Key_F6);
    // The window is made active again, so that F7 reaches its shortcut.
    window->activateWindow(); // back from the picker
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    QTest::keyClick(window->eKodebrg, Qt::Key_F7);

    EXPECT_EQ(window->ENamaSupp->text(), u"PT SUMBER"_qs);
    const QList<PurchaseLine> &lines = window->units()->lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].kodebrg, u"SBN"_qs);
    EXPECT_EQ(lines[0].jumlah, Money(2));
    EXPECT_EQ(lines[1].kodebrg, u"KOPI"_qs);
    EXPECT_EQ(lines[1].jumlah, Money(3));
    // 2 + 3 items.
    EXPECT_EQ(window->ETBarang->text(), u"5"_qs);
}

// "JML" takes a decimal comma; a number with more decimals than its cell shows is refused
// there, naming the column, and the line stays.
TEST_P(PurchaseWindow, PlainGridTakesBaseUnitsAtAPriceItShows)
{
    window->PageControl1->setCurrentIndex(1);
    type(window->eKodebrg, u"KOPI"_qs);
    enter(window->eKodebrg);
    ASSERT_EQ(window->plain()->rowCount(), 1);
    EXPECT_TRUE(cell(window->plain(), 0, PurchaseLinesModel::Field::UnitPrice, u"1500"_qs));
    // 4,5 with a decimal comma is 4.5, which Money holds raw as 45,000 ten-thousandths.
    EXPECT_TRUE(cell(window->plain(), 0, PurchaseLinesModel::Field::Quantity, u"4,5"_qs));
    const struct {
        PurchaseLinesModel::Field field;
        QString typed;
        QString refusal;
    } refused[] = {
        {PurchaseLinesModel::Field::UnitPrice, u"1500,5"_qs,
         u"warning: HARGA harus berupa bilangan bulat!"_qs},
        {PurchaseLinesModel::Field::Quantity, u"4,005"_qs,
         u"warning: JML hanya menerima 2 angka desimal!"_qs},
    };
    // Each refused entry leaves the line at 4.5 x 1,500 = 6,750.
    for (const auto &r : refused) {
        EXPECT_FALSE(cell(window->plain(), 0, r.field, r.typed)) << r.typed.toStdString();
        EXPECT_EQ(dialog().last(), r.refusal);
    }
    EXPECT_EQ(window->plain()->lines()[0].jumlah, Money::fromRaw(45000));
    EXPECT_EQ(window->plain()->lines()[0].total, Money(6750));
    EXPECT_EQ(window->Etotal->text(), u"6,750"_qs);
    EXPECT_EQ(window->units()->rowCount(), 0);
}

// A cell's editor offers every decimal the value holds, in the desktop's form, and a cell left
// as offered changes nothing: a worked-out cost keeps its decimals under "Manual HPP Baru", and
// the line's other numbers stay as they were.
TEST_P(PurchaseWindow, ACellLeftAsItsEditorOffersItChangesNothing)
{
    using F = PurchaseLinesModel::Field;
    // Indonesian number forms for this test.
    const IndonesianDesktop desktop;
    type(window->eKodebrg, u"SBN"_qs);
    enter(window->eKodebrg);
    QTest::keyClick(window->eKodebrg, Qt::Key_F2);
    PurchaseLinesModel *model = window->units();
    ASSERT_TRUE(cell(model, 0, F::Quantity, u"3"_qs));
    // 100,000 over 36 pieces does not divide evenly, so the costs carry more than two decimals.
    ASSERT_TRUE(cell(model, 0, F::Total, u"100.000"_qs));
    window->CheckBox2->setChecked(true); // "Manual HPP Baru"
    const PurchaseLine before = model->lines()[0];
    ASSERT_NE(before.hppbaru, before.hppbaru.rounded(2)) << "a cost with hidden decimals";
    const QModelIndex newCost = model->index(0, model->columnOf(F::NewCost));
    // The editor text holds every decimal of the cost, not only the two shown.
    EXPECT_EQ(model->data(newCost, Qt::EditRole).toString(), exactText(before.hppbaru, 2));
    // Each cell gets back the exact text its editor offers.
    for (const F field : {F::NewCost, F::Quantity, F::Total, F::Price1}) {
        const QModelIndex index = model->index(0, model->columnOf(field));
        EXPECT_TRUE(model->setData(index, model->data(index, Qt::EditRole), Qt::EditRole));
    }
    const PurchaseLine &after = model->lines()[0];
    EXPECT_EQ(after.hppbaru, before.hppbaru);
    EXPECT_EQ(after.hargabeli, before.hargabeli);
    EXPECT_EQ(after.jumlah, Money(3));
    EXPECT_EQ(after.total, Money(100000));
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().shown().join(u'\n').toStdString();
}

// "Total Barang" and the old stock of a line, like every plain number shown.
TEST_P(PurchaseWindow, TotalBarangAndTheStockArePlainNumbersInTheDesktopsForm)
{
    struct Case {
        QLocale locale;
        QString typed;
        QString shown;
        QString stock;
    };
    const Case cases[] = {
        {QLocale(QLocale::Indonesian, QLocale::Indonesia), u"2,5"_qs, u"2,5"_qs, u"1,5"_qs},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"2.5"_qs, u"2.5"_qs, u"1.5"_qs},
    };
    // KOPI stock of 1.5, so the Stock cell has a decimal to show.
    db().execute(u"update tm_barang set stokakhir=1.5 where kodebrg='KOPI'"_qs);
    window->PageControl1->setCurrentIndex(1);
    type(window->eKodebrg, u"KOPI"_qs);
    enter(window->eKodebrg);
    ASSERT_EQ(window->plain()->rowCount(), 1);
    const QModelIndex stock =
        window->plain()->index(0, window->plain()->columnOf(PurchaseLinesModel::Field::Stock));
    for (const Case &c : cases) {
        // The locale holds only for this pass of the loop.
        const LocaleScope desktop(c.locale);
        ASSERT_TRUE(cell(window->plain(), 0, PurchaseLinesModel::Field::Quantity, c.typed));
        // 2.5 is stored in whichever form it was typed.
        EXPECT_EQ(window->plain()->lines()[0].jumlah, Money::fromRaw(25000));
        EXPECT_EQ(window->ETBarang->text(), c.shown) << c.locale.name().toStdString();
        EXPECT_EQ(stock.data().toString(), c.stock) << c.locale.name().toStdString();
    }
}

TEST_P(PurchaseWindow, SerialNumbersCountOnTheItemsLine)
{
    window->CheckBox1->setChecked(true);
    type(window->eKodebrg, u"SBN"_qs);
    // SN-1 is typed twice; the repeat is refused and adds nothing.
    for (const QString &serial : {u"SN-1"_qs, u"SN-2"_qs, u"SN-1"_qs}) {
        type(window->Esn, serial);
        enter(window->Esn);
    }
    EXPECT_EQ(dialog().last(), u"warning: SN:SN-1 sudah terdaftar di Grid!"_qs);
    ASSERT_EQ(window->units()->rowCount(), 1);
    // Each accepted serial adds one to the item's quantity.
    EXPECT_EQ(window->units()->lines()[0].jumlah, Money(2));
    EXPECT_EQ(window->serials().size(), 2);
}

// A serial number needs the item of the code field: typed before a known code it is refused
// with the code's message, never dropped without a word nor counted on a line.
TEST_P(PurchaseWindow, ASerialWithoutAKnownItemIsRefusedByTheCode)
{
    window->CheckBox1->setChecked(true);
    struct Case {
        const char *code;
        const char *said;
    };
    const Case cases[] = {
        {"", "warning: Kode Barang :  tidak ditemukan!"},
        {"TIDAKADA", "warning: Kode Barang : TIDAKADA tidak ditemukan!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        dialog().clear();
        // Set without Enter, so no item lookup happens before the serial.
        window->eKodebrg->setText(QString::fromLatin1(c.code));
        type(window->Esn, u"SN-77"_qs);
        enter(window->Esn);
        EXPECT_EQ(dialog().shown(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_TRUE(window->serials().isEmpty());
        EXPECT_EQ(window->units()->rowCount(), 0);
        EXPECT_EQ(window->Esn->text(), u"SN-77"_qs) << "kept for the code to come";
    }

    // Once the code is there the same serial counts on the item's line.
    dialog().clear();
    window->eKodebrg->setText(u"SBN"_qs);
    // Enter on the kept serial now adds it under SBN.
    window->Esn->setFocus();
    enter(window->Esn);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    ASSERT_EQ(window->serials().size(), 1);
    EXPECT_EQ(window->serials()[0].kodebrg, u"SBN"_qs);
    EXPECT_EQ(window->units()->rowCount(), 1);
}

TEST_P(PurchaseWindow, AnOpenedPurchaseIsReplacedAndTheNotePrintsFromTheSavedRows)
{
    PurchaseDocument first = document({line(u"SBN"_qs, 2, 240000, 2)});
    savePurchase(db(), PurchaseContext::ofStation(), first);
    // Opening shows the purchase number field.
    ASSERT_TRUE(window->openForEdit(1));
    EXPECT_TRUE(window->Enobeli->isVisibleTo(window.get()));
    EXPECT_EQ(window->Enobeli->text(), u"1"_qs);
    EXPECT_EQ(window->ENamaSupp->text(), u"PT SUMBER"_qs);
    ASSERT_EQ(window->units()->rowCount(), 1);
    cell(window->units(), 0, PurchaseLinesModel::Field::Quantity, u"3"_qs);
    cell(window->units(), 0, PurchaseLinesModel::Field::Total, u"360000"_qs);

    QDir(workFolder()).mkdir(u"Report"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/FakturBeli.lrf"),
                            workFolder() + u"/Report/FakturBeli.lrf"_qs));
    const QString path = workFolder() + u"/nota.pdf"_qs;
    // The preview exports to the chosen path and then closes.
    ModalScript modals;
    modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
        dialog().answerFile(path);
        EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
        closeWindow(preview);
    });
    // Yes to saving, then yes to printing.
    dialog().answerYes();
    dialog().answerYes();
    QTest::keyClick(window.get(), Qt::Key_F9);

    EXPECT_EQ(figures(db(), u"select nobeli,noasal,sts from tbeli_m order by nobeli"_qs),
              (QStringList{u"1|1|Diedit"_qs, u"2|1|Diedit"_qs, u"3|1|Editan"_qs}));
    const QString text = pdfPages(path).join(u'\f').simplified();
    // The note prints the new version, 3, with its 3 boxes at 120,000.
    EXPECT_TRUE(text.contains(u"No. : 3"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3 BOX 120,000 360,000"_qs)) << text.toStdString();
    EXPECT_FALSE(window->Enobeli->isVisibleTo(window.get()));
    EXPECT_EQ(window->units()->rowCount(), 0);

    // The replaced version cannot be opened again.
    EXPECT_FALSE(window->openForEdit(1));
    EXPECT_EQ(dialog().last(), u"warning: Pembelian No. 1 sudah Diedit, tidak dapat diedit!"_qs);
}

// An opened purchase shows its discount and VAT as the desktop writes numbers.
TEST_P(PurchaseWindow, AnOpenedPurchaseShowsItsPercentagesInTheDesktopsForm)
{
    PurchaseDocument purchase = document({line(u"SBN"_qs, 2, 240000, 2)});
    // Raw 125,000 is 12.5 %.
    purchase.percent.discount = Money::fromRaw(125000);
    purchase.percent.vat = Money(11);
    savePurchase(db(), PurchaseContext::ofStation(), purchase);
    struct Case {
        bool indonesian;
        QString discount;
    };
    for (const Case &c : {Case{true, u"12,5"_qs}, Case{false, u"12.5"_qs}}) {
        SCOPED_TRACE(c.indonesian ? "id_ID" : "en_US");
        // Indonesian forms apply only to the first case; the second case uses the test's default
        // forms and gives 12.5.
        std::optional<IndonesianDesktop> desktop;
        if (c.indonesian)
            desktop.emplace();
        // A fresh window for each case, made after the number forms are set.
        TFPembelian opened;
        ASSERT_TRUE(opened.openForEdit(1));
        EXPECT_EQ(opened.ediskon->text(), c.discount);
        EXPECT_EQ(opened.EPPN->text(), u"11"_qs);
    }
}

// Beside the serial numbers the lines scroll sideways; at every step each amount in view is
// on one line, whole or ended with "..." and whole on hover.
TEST_P(PurchaseWindow, AmountsShowWholeOrElidedBesideTheSerialNumbers)
{
    using F = PurchaseLinesModel::Field;
    const IndonesianDesktop desktop;
    // At 1366 x 698 with the serials shown, the lines are too wide to fit and scroll sideways.
    window->resize(1366, 698);
    window->CheckBox1->setChecked(true);
    type(window->eKodebrg, u"SBN"_qs);
    type(window->Esn, u"SN-1"_qs);
    enter(window->Esn);
    ASSERT_EQ(window->units()->rowCount(), 1);
    ASSERT_TRUE(cell(window->units(), 0, F::Quantity, u"1234,5"_qs));
    // Large amounts, so that some are too wide for their columns.
    ASSERT_TRUE(cell(window->units(), 0, F::Total, u"123456789"_qs));
    ASSERT_TRUE(cell(window->units(), 0, F::Price1, u"12345678"_qs));
    // Lets layout run, so the grids take their sizes.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->DBGrid2->isVisible());

    QTableView *grid = window->DBGrid1;
    QList<int> amounts;
    for (F field : {F::Quantity, F::Total, F::Cost, F::Stock, F::OldCost, F::NewCost, F::Contents,
                    F::Price1, F::Price2, F::Price3, F::Price4, F::Price5})
        amounts << window->units()->columnOf(field);
    QScrollBar *sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the lines fit beside the serial numbers";
    int elided = 0;
    int halfInView = 0;
    // Steps through every scroll position, one single step at a time.
    for (int at = 0; at <= sideways->maximum(); at += sideways->singleStep()) {
        sideways->setValue(at);
        for (const DrawnCell &drawn : drawnCells(grid)) {
            if (!amounts.contains(drawn.index.column()))
                continue;
            const std::string where = grid->model()
                                          ->headerData(drawn.index.column(), Qt::Horizontal)
                                          .toString()
                                          .toStdString()
                                      + " at " + std::to_string(sideways->value());
            const CellShown shown = cellShown(grid, drawn);
            EXPECT_TRUE(shown != CellShown::Cut) << where << ": " << drawn.text.toStdString();
            elided += shown == CellShown::Elided;
            // A drawn width below the column's width means the column is partly out of view.
            halfInView += drawn.rect.width() < grid->columnWidth(drawn.index.column());
        }
    }
    EXPECT_GT(elided, 0) << "no amount wider than its column";
    EXPECT_GT(halfInView, 0) << "no column half in view";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseWindow);

} // namespace
