/*
 * Drives the return windows TFReturJual and TFRB, and the TFPembayaranBeli payment dialog, by key
 * presses, mouse clicks and model edits. Each test then checks both the widgets and the database.
 * open() shows and activates a window, load() types a document number into ENomor and presses
 * Return, and typeReturn() writes the Direturn cell through the model. F9 saves. The dialog()
 * answers are queued in the order the windows will ask, and its shown() list records every message
 * for the checks.
 */
#include "BusyMachine.h"
#include "IndonesianDesktop.h"
#include "Keyboard.h"
#include "ReturnFixture.h"

#include "upembayaranbeli.h"
#include "ureturbeli.h"
#include "ureturjual.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ReturnWindows : public ReturnFixture {
protected:
    template <typename W> std::unique_ptr<W> open()
    {
        auto window = std::make_unique<W>();
        window->show();
        window->activateWindow();
        // An ASSERT cannot be used in a function that returns a value, so a window that never
        // activates is reported and still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(),
                                                BusyMachineMs)); // the keys are window shortcuts
        return window;
    }

    void load(ReturnWindow &window, const QString &number)
    {
        // Loading goes through the same Return key a cashier presses on ENomor, so the window's
        // own handler does the loading.
        window.ENomor->setFocus();
        window.ENomor->setText(number);
        QTest::keyClick(window.ENomor, Qt::Key_Return);
    }

    // Goes past the cell editor and returns setData's result, so a test can check that a value was
    // refused.
    bool typeReturn(ReturnWindow &window, int row, const QString &text)
    {
        LinesModel<ReturnLine> *m = window.model();
        return m->setData(m->index(row, m->columnOf(u"Direturn"_qs)), text, Qt::EditRole);
    }
};

TEST_P(ReturnWindows, SalesReturnLoadsTheSaleAndSavesWhatWasLoaded)
{
    addSale(1, {{"SBN", 5, 12000, 0}, {"SRV", 1, 15000, 10}}, 50000);
    addSale(2, {{"KOPI", 1, 2500, 0}});
    auto window = open<TFReturJual>();

    // A number followed by extra text is not found, so it loads no lines.
    load(*window, u"1 or 1=1"_qs);
    EXPECT_EQ(dialog().last(), u"info: Nomor Jual tidak ditemukan!"_qs);
    EXPECT_EQ(window->model()->rowCount(), 0);

    load(*window, u"1"_qs);
    ASSERT_EQ(window->model()->rowCount(), 2);
    EXPECT_EQ(window->EPartnerCode->text(), u"M1"_qs);
    EXPECT_EQ(window->EPartnerName->text(), u"BU ANI"_qs);
    // 5 × 12,000 = 60,000, plus 15,000 with 10% = 16,500, gives 76,500; paid 50,000 leaves
    // -26,500.
    EXPECT_EQ(window->ETJual->text(), u"76,500"_qs);
    EXPECT_EQ(window->ESisa->text(), u"-26,500"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Tempo"_qs);
    // The quantity of the first line is open for typing.
    EXPECT_TRUE(window->DBGrid1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(window->DBGrid1->currentIndex().column(), window->model()->columnOf(u"Direturn"_qs));

    typeReturn(*window, 0, QString());
    EXPECT_EQ(window->lines()[0].direturn, Money(1)); // empty takes 1
    typeReturn(*window, 0, u"9"_qs);
    EXPECT_EQ(window->lines()[0].direturn, Money(5)); // no more than is left
    typeReturn(*window, 1, u"1"_qs);
    // Once everything is returned, the full 76,500, the type shows Lunas instead of Tempo.
    EXPECT_EQ(window->ETR->text(), u"76,500"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Total Rp 76,500"_qs);
    EXPECT_EQ(window->cbTipeBayar->currentText(), u"Lunas"_qs);
    // What is finally saved is 2 × 12,000 + 16,500 = 40,500, the value checked in treturn_jual_m.
    typeReturn(*window, 0, u"2"_qs);

    // The number in the field no longer counts once the lines are loaded.
    window->ENomor->setText(u"2"_qs);
    // The two answers are used in the order asked: yes to the save question, no to printing the
    // note.
    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    QTest::keyClick(window->DBGrid1, Qt::Key_F9);
    EXPECT_EQ(dialog().shown().mid(dialog().shown().size() - 2),
              (QStringList{u"confirm: Yakin Simpan Return Penjualan?"_qs,
                           u"confirm: Cetak Nota Retur Penjualan ?"_qs}));
    EXPECT_EQ(figures(db(), u"select nojual,nilaireturn from treturn_jual_m"_qs),
              QStringList{u"1|40500"_qs});
    EXPECT_EQ(stock(u"SBN"_qs), Money(8));
    // After a save the window empties its lines and totals, so a second F9 has nothing to save.
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_EQ(window->ETR->text(), u"0"_qs);
    EXPECT_EQ(window->LblTotal->text(), u"Total Rp 0"_qs);

    // Nothing loaded any more: nothing to save.
    QTest::keyClick(window->ENomor, Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"info: Daftar Barang yang dibeli masih kosong!"_qs);
}

TEST_P(ReturnWindows, EnterWalksDownTheQuantitiesAndBackToTheNumber)
{
    addSale(1, {{"SBN", 5, 12000, 0}, {"KOPI", 2, 2500, 0}});
    auto window = open<TFReturJual>();
    load(*window, u"1"_qs);
    // Records cell editors left behind while focus moves; the list must be empty at the end.
    const EditorWarnings warnings;
    // Enter hands the typed quantity over and opens the next line's.
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(window->DBGrid1->currentIndex().row(), row);
        QTest::keyClicks(QApplication::focusWidget(), u"2"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over queued
    }
    // Return on the last line sends focus back to ENomor with the number selected, ready for the
    // next document.
    EXPECT_EQ(window->lines()[0].direturn, Money(2));
    EXPECT_EQ(window->lines()[1].direturn, Money(2));
    EXPECT_TRUE(window->ENomor->hasFocus());
    EXPECT_EQ(window->ENomor->selectedText(), u"1"_qs);
    EXPECT_TRUE(warnings.lostEditors().isEmpty())
        << warnings.lostEditors().join(u'\n').toStdString();
}

TEST_P(ReturnWindows, PurchaseReturnWithANoteThatCannotPrintIsSavedOnce)
{
    addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    auto window = open<TFRB>();
    load(*window, u"1"_qs);
    ASSERT_EQ(window->model()->rowCount(), 1);
    EXPECT_EQ(window->EPartnerName->text(), u"PT SUMBER"_qs);
    EXPECT_EQ(window->ETotal->text(), u"240,000"_qs);
    // F9 with every Direturn still 0 is refused before any question is asked.
    QTest::keyClick(window->ENomor, Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"info: Belum ada barang yang direturn!"_qs);

    typeReturn(*window, 0, u"1"_qs);
    EXPECT_EQ(window->ETR->text(), u"120,000"_qs);
    // ETotal drops from 240,000 to 240,000 - 120,000 once one unit at 120,000 is returned.
    EXPECT_EQ(window->ETotal->text(), u"120,000"_qs);
    dialog().answerYes(); // save
    dialog().answerYes(); // the note, whose template is nowhere
    // The save commits before the note is printed, so a template that cannot be found gives an
    // error after exactly one saved return.
    QTest::keyClick(window->DBGrid1, Qt::Key_F9);
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
    EXPECT_TRUE(dialog().last().contains(u"FakturReturnBeli"_qs)) << dialog().last().toStdString();
    EXPECT_EQ(count(u"select count(*) from treturn_beli_m"_qs), 1);
    EXPECT_EQ(window->model()->rowCount(), 0);
    // The purchase keeps 120,000 and stays Tempo after the return.
    EXPECT_EQ(figures(db(), u"select ttl,tipebayar from tbeli_m"_qs),
              QStringList{u"120000|Tempo"_qs});
}

// The quantity returned opens for typing as its column shows it, so that leaving it as it is
// keeps the quantity.
TEST_P(ReturnWindows, AReturnedQuantityOpensAsItsColumnShowsIt)
{
    // On this desktop the decimal separator is a comma and the group separator a dot, as the
    // expected texts show.
    const IndonesianDesktop desktop;
    addPurchase({line(u"SBN"_qs, 5, 600000, 2)});
    addSale(1, {{"SBN", 5, 12000, 0}});
    struct Window {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Window windows[] = {
        {"purchase return", [this] { return std::unique_ptr<QWidget>(open<TFRB>()); }},
        {"sales return", [this] { return std::unique_ptr<QWidget>(open<TFReturJual>()); }},
    };
    struct Case {
        QString typed;
        QString opened;
        Money kept;
    };
    // Money keeps four implied decimals, so "1,5" is kept as raw 15000 and "1,250" as raw 12500.
    const Case cases[] = {
        {u"2"_qs, u"2,00"_qs, 2},
        {u"1,5"_qs, u"1,50"_qs, Money::fromRaw(15000)},
        {u"1,250"_qs, u"1,25"_qs, Money::fromRaw(12500)},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.what);
        const std::unique_ptr<QWidget> shown = w.open();
        // Both window types are ReturnWindow, so one cast serves both cases.
        auto *window = qobject_cast<ReturnWindow *>(shown.get());
        load(*window, u"1"_qs);
        ASSERT_EQ(window->model()->rowCount(), 1);
        const QModelIndex cell =
            window->model()->index(0, window->model()->columnOf(u"Direturn"_qs));
        // Loaded, nothing is coming back yet.
        EXPECT_EQ(cell.data(Qt::EditRole).toString(), u"0,00"_qs);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            ASSERT_TRUE(typeReturn(*window, 0, c.typed));
            // What the cell's editor opens with.
            const QString opened = cell.data(Qt::EditRole).toString();
            EXPECT_EQ(opened, c.opened);
            // Writing back the text the editor opened with must keep the same quantity, so the
            // shown form has to read back exactly.
            ASSERT_TRUE(typeReturn(*window, 0, opened)); // left as it is
            EXPECT_EQ(window->lines()[0].direturn, c.kept);
        }
    }
}

// On an Indonesian desktop "Direturn" keeps no more decimals than it shows: more is refused,
// naming the column, and nothing changes. The quantity the window opens by itself takes a
// click or a double-click into it and then a digit as a new quantity, as when a key opens it.
TEST_P(ReturnWindows, TheOpenQuantityTakesNoMoreThanItShows)
{
    const IndonesianDesktop desktop;
    addSale(1, {{"SBN", 5, 12000, 0}});
    auto window = open<TFReturJual>();
    enum class Mouse { None, Click, DoubleClick };
    // The refusal names the column and the two decimals it shows.
    const QString refusal = u"warning: Direturn hanya menerima 2 angka desimal!"_qs;
    struct Case {
        Mouse mouse;
        QString typed;
        QString refusal; // empty: taken
        Money kept;
        QString shown;
        QString returned;
    };
    // Three decimals are refused and keep 0. After a click or double-click the digit replaces
    // "0,00"; if it were appended, the text would become the refused "0,001".
    const Case cases[] = {
        {Mouse::None, u"0,001"_qs, refusal, 0, u"0,00"_qs, u"0"_qs},
        {Mouse::None, u"1,005"_qs, refusal, 0, u"0,00"_qs, u"0"_qs},
        {Mouse::Click, u"1"_qs, {}, 1, u"1,00"_qs, u"12.000"_qs},
        {Mouse::DoubleClick, u"2"_qs, {}, 2, u"2,00"_qs, u"24.000"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case reloads the sale, so the editor opens afresh on "0,00".
        load(*window, u"1"_qs);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && window->DBGrid1->isAncestorOf(editor));
        ASSERT_EQ(editor->text(), u"0,00"_qs);
        // Where a cashier clicks: after the text.
        const QPoint end(editor->width() - 2, editor->height() / 2);
        if (c.mouse == Mouse::Click)
            QTest::mouseClick(editor, Qt::LeftButton, {}, end);
        if (c.mouse == Mouse::DoubleClick)
            QTest::mouseDClick(editor, Qt::LeftButton, {}, end);
        // Clearing first lets the check below see only this case's dialogs.
        dialog().clear();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over queued
        EXPECT_EQ(dialog().shown(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        const QModelIndex cell =
            window->model()->index(0, window->model()->columnOf(u"Direturn"_qs));
        EXPECT_EQ(cell.data().toString(), c.shown);
        EXPECT_EQ(window->lines()[0].direturn, c.kept);
        // ETR uses the desktop's dot grouping: 1 × 12,000 shows "12.000" and 2 shows "24.000".
        EXPECT_EQ(window->ETR->text(), c.returned);
    }
}

// A number that is not found empties the window: the earlier purchase's lines are not
// saved against it. "Harga Beli" takes a typed price; the window opens maximised.
TEST_P(ReturnWindows, ANumberNotFoundEmptiesTheWindowAndSavesNothing)
{
    addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    auto window = open<TFRB>();
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    load(*window, u"1"_qs);
    ASSERT_EQ(window->model()->rowCount(), 1);
    LinesModel<ReturnLine> *m = window->model();
    const QModelIndex price = m->index(0, m->columnOf(u"Harga Beli"_qs));
    // "1..0" is not a number, so the cell refuses it with a warning and keeps the old price.
    EXPECT_FALSE(m->setData(price, u"1..0"_qs, Qt::EditRole));
    EXPECT_EQ(dialog().last(), u"warning: Harga Beli harus berupa angka!"_qs);
    EXPECT_TRUE(m->setData(price, u"100000"_qs, Qt::EditRole));
    typeReturn(*window, 0, u"1"_qs);
    // One unit at the typed 100,000 is worth 100,000.
    EXPECT_EQ(window->ETR->text(), u"100,000"_qs);

    // A number that is not found clears the lines and partner, so the earlier purchase cannot be
    // saved under it.
    load(*window, u"2"_qs);
    EXPECT_EQ(dialog().last(), u"info: Nomor Beli tidak ditemukan!"_qs);
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_TRUE(window->EPartnerCode->text().isEmpty());
    EXPECT_EQ(window->ETR->text(), u"0"_qs);
    QTest::keyClick(window->ENomor, Qt::Key_F9);
    EXPECT_EQ(count(u"select count(*) from treturn_beli_m"_qs), 0);
    // Nothing was saved, so the purchase line still shows nothing returned.
    EXPECT_EQ(figures(db(), u"select direturn from tbeli_d"_qs), QStringList{u"0"_qs});
}

// A database error while loading a number leaves either window as a number not found does:
// the earlier document is not kept, nor saved, under the number now shown.
TEST_P(ReturnWindows, ADatabaseErrorWhileLoadingLeavesNoDocumentLoaded)
{
    addSale(1, {{"SBN", 5, 12000, 0}});
    addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    const auto check = [&](ReturnWindow &window, const QString &lineTable) {
        SCOPED_TRACE(lineTable.toStdString());
        load(window, u"1"_qs);
        ASSERT_EQ(window.model()->rowCount(), 1);
        typeReturn(window, 0, u"1"_qs);
        // Renaming the line table makes the reload fail part-way through; it is renamed back at
        // once so the later checks and saves use it again.
        db().execute(u"alter table %1 rename to gone"_qs.arg(lineTable));
        load(window, u"1"_qs);
        db().execute(u"alter table gone rename to %1"_qs.arg(lineTable));
        EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
        EXPECT_EQ(window.model()->rowCount(), 0);
        EXPECT_FALSE(window.loadedNumber());
        EXPECT_TRUE(window.EPartnerCode->text().isEmpty());
        EXPECT_EQ(window.ETR->text(), u"0"_qs);
        // F9 must add exactly one message and no save question, because no document is loaded.
        const QStringList shown = dialog().shown();
        QTest::keyClick(window.ENomor, Qt::Key_F9);
        EXPECT_FALSE(dialog().last().startsWith(u"confirm: "_qs)) << dialog().last().toStdString();
        EXPECT_EQ(dialog().shown().size(), shown.size() + 1);
    };
    // The window returned by open() is a temporary that lives until the end of this full
    // expression, so it exists for the whole check call.
    check(*open<TFReturJual>(), u"tjual_d"_qs);
    check(*open<TFRB>(), u"tbeli_d"_qs);
    EXPECT_EQ(count(u"select count(*) from treturn_jual_m"_qs)
                  + count(u"select count(*) from treturn_beli_m"_qs),
              0);
}

// A price typed above what the line was bought at asks first; a return worth more than the
// whole purchase is refused, so its figures never fall below 0.
TEST_P(ReturnWindows, APriceAboveThePurchasePriceAsksAndTheSaveKeepsThePurchaseAtLeast0)
{
    addPurchase({line(u"SBN"_qs, 1, 120000)});
    auto window = open<TFRB>();
    load(*window, u"1"_qs);
    LinesModel<ReturnLine> *m = window->model();
    // The typed 1,200,000 is ten times the line's purchase price of 120,000, which makes the save
    // ask about the price first.
    ASSERT_TRUE(
        m->setData(m->index(0, m->columnOf(u"Harga Beli"_qs)), u"1200000"_qs, Qt::EditRole));
    typeReturn(*window, 0, u"1"_qs);
    const QString question =
        u"confirm: Harga return SABUN MANDI Rp 1,200,000 di atas harga beli Rp 120,000. Yakin?"_qs;

    // Answering no to the price question stops the save before its own confirmation, and the line
    // stays loaded.
    dialog().answerNo();
    QTest::keyClick(window->DBGrid1, Qt::Key_F9);
    EXPECT_EQ(dialog().last(), question);
    EXPECT_EQ(window->model()->rowCount(), 1);

    dialog().answerYes(); // the price
    dialog().answerYes(); // save
    QTest::keyClick(window->DBGrid1, Qt::Key_F9);
    // Even with both questions answered yes, a return worth 1,200,000 exceeds the 120,000 purchase
    // and is refused after the save confirmation.
    EXPECT_EQ(dialog().shown().mid(dialog().shown().size() - 3),
              (QStringList{question, u"confirm: Yakin Simpan Return Pembelian?"_qs,
                           u"warning: Nilai return melebihi nilai Pembelian No. 1!"_qs}));
    EXPECT_EQ(count(u"select count(*) from treturn_beli_m"_qs), 0);
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl from tbeli_m"_qs),
              QStringList{u"120000|120000"_qs});
    EXPECT_EQ(figures(db(), u"select direturn from tbeli_d"_qs), QStringList{u"0"_qs});
    // The refused save leaves the stock unchanged.
    EXPECT_EQ(stock(u"SBN"_qs), Money(7));

    // At its own price the return asks nothing more and takes the purchase to 0.
    ASSERT_TRUE(m->setData(m->index(0, m->columnOf(u"Harga Beli"_qs)), u"120000"_qs, Qt::EditRole));
    // Back at its own price, only the save and note questions are asked, and the return takes the
    // purchase's nilaibeli and ttl to 0.
    dialog().answerYes(); // save
    dialog().answerNo();  // no note
    QTest::keyClick(window->DBGrid1, Qt::Key_F9);
    EXPECT_EQ(dialog().shown().mid(dialog().shown().size() - 2),
              (QStringList{u"confirm: Yakin Simpan Return Pembelian?"_qs,
                           u"confirm: Cetak Nota Retur Pembelian ?"_qs}));
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl from tbeli_m"_qs), QStringList{u"0|0"_qs});
}

TEST_P(ReturnWindows, PaymentDialogPaysThePurchaseItWasOpenedWith)
{
    addPurchase({line(u"SBN"_qs, 1, 300000, 2)}, 100000);
    // The dialog is opened with purchase 1, and its fields are filled before it is shown.
    TFPembayaranBeli dialogWindow(1);
    EXPECT_EQ(dialogWindow.findChild<QLineEdit *>(u"ENilai"_qs)->text(), u"300,000"_qs);
    // 100,000 already paid against 300,000 leaves -200,000.
    EXPECT_EQ(dialogWindow.findChild<QLineEdit *>(u"ESisa"_qs)->text(), u"-200,000"_qs);
    dialogWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogWindow, BusyMachineMs));
    auto *amount = dialogWindow.findChild<QLineEdit *>(u"EBayar"_qs);
    ASSERT_TRUE(amount->hasFocus());
    // Clicking before any amount is typed is refused.
    dialogWindow.BitBtn1Click();
    EXPECT_EQ(dialog().last(), u"info: Nilai Bayar masih kosong!"_qs);
    amount->selectAll();
    QTest::keyClicks(amount, u"200000"_qs);
    // The amount field formats typed digits with thousands separators, and the remainder follows
    // each key: 100,000 + 200,000 leaves 0.
    EXPECT_EQ(amount->text(), u"200,000"_qs);
    EXPECT_EQ(dialogWindow.findChild<QLineEdit *>(u"ESisa"_qs)->text(), u"0"_qs);
    // Enter goes to the payment date; Enter there saves.
    QTest::keyClick(amount, Qt::Key_Return);
    dialog().answerYes();
    // The second Return is pressed in the date field that the first Return moved to, and it saves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(
        dialog().shown().mid(dialog().shown().size() - 2),
        (QStringList{u"confirm: Yakin Simpan Pembayaran Pembelian dengan Nomor Beli \"1\" ?"_qs,
                     u"info: Data berhasil disimpan. Informasi Pelunasan Pembelian bisa "
                     "dilihat di Data Pelunasan"_qs}));
    // Once fully paid, the purchase is stored as paid 300,000 and Lunas.
    EXPECT_EQ(figures(db(), u"select nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"300000|Lunas"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReturnWindows);

} // namespace
