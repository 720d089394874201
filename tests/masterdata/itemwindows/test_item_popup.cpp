/*
 * Exercises the items window's popup entries, its barcode panel, the threshold and cost dialogs
 * and the price check window as a user drives them. SetUp stores three items and one sale line for
 * B1, which the delete, purge and cost tests act on. openWithRight() sets the item-stock right
 * before the window opens. tick() clicks column 0 of the selected row. Modal dialogs are answered
 * in turn, by object name, through ModalScript.
 */
#include "ItemsFixture.h"

#include "BarcodePanel.h"
#include "IndonesianDesktop.h"
#include "ModalScript.h"
#include "SqlGridModel.h"
#include "ulistharga.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// The items window's popup entries and barcode panel, as a user drives them.
class ItemPopup : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"A1"_qs, u"ARANG"_qs, u"BAHAN"_qs, 1000, 1500, 3});
        storeItem({u"B1"_qs, u"BERAS"_qs, u"PANGAN"_qs, 1000, 1500, 0, u"KARUNG"_qs});
        storeItem({u"C1"_qs, u"CUKA"_qs, u"PANGAN"_qs});
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah) values(1,'B1',2)"_qs);
    }
    void openWithRight(bool itemStock)
    {
        state().CanEditItemStock = itemStock;
        openWindow();
    }
    void tick(const QString &code)
    {
        select(code);
        // Column 0 is the check column, so a click there toggles the row's tick.
        window->DBGrid1CellClick(
            window->gridModel()->index(window->DBGrid1->currentIndex().row(), 0));
    }
    // Finds a popup entry by its object name, so it works whether or not the menu has been shown.
    QAction *entry(const char *name)
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
    QStringList listedBarcodes()
    {
        QStringList texts;
        for (int r = 0; r < window->barcodePanel->DBGrid2->rowCount(); ++r)
            texts << window->barcodePanel->DBGrid2->item(r, 0)->text();
        return texts;
    }
    QString currentCode()
    {
        return window->gridModel()->text(window->DBGrid1->currentIndex().row(), u"kodebrg"_qs);
    }
};

// The threshold entry stays hidden with or without the right. After the popup opens, the yes and
// no captions name the selected row's category.
TEST_P(ItemPopup, CategoryCaptionsFollowTheRowAndTheThresholdEntryStaysHidden)
{
    openWithRight(false);
    EXPECT_FALSE(entry("MenuItem4")->isVisible());
    select(u"B1"_qs);
    window->PopupMenu1Popup();
    EXPECT_EQ(entry("MenuItem22")->text(), u"YA (semua PANGAN)"_qs);
    EXPECT_EQ(entry("MenuItem23")->text(), u"TIDAK (semua PANGAN)"_qs);
    // The window is destroyed before it is reopened with the other right.
    window.reset();
    openWithRight(true);
    EXPECT_FALSE(entry("MenuItem4")->isVisible());
}

TEST_P(ItemPopup, TheBarcodePanelAddsAndDeletesTheCurrentItemsBarcodes)
{
    openWindow();
    select(u"B1"_qs);
    BarcodePanel *panel = window->barcodePanel;
    // Opens the panel, and its toggle caption becomes ">".
    panel->Button1Click();
    EXPECT_EQ(panel->Button1->text(), u">"_qs);
    dialog().answerInput(u"8991"_qs);
    panel->btnTambahClick();
    // "a1" is refused with a warning naming ARANG, and only 8991 is listed.
    dialog().answerInput(u"a1"_qs);
    panel->btnTambahClick();
    EXPECT_EQ(dialog().last(), u"warning: Barcode a1 sudah dipakai untuk produk : ARANG"_qs);
    EXPECT_EQ(listedBarcodes(), QStringList{u"8991"_qs});
    // The list follows the selected item: C1 has none, and deleting after Yes empties tbarcode.
    select(u"C1"_qs);
    EXPECT_EQ(listedBarcodes(), QStringList{});
    select(u"B1"_qs);
    dialog().answerYes();
    panel->BitBtn8Click();
    EXPECT_EQ(listedBarcodes(), QStringList{});
    EXPECT_EQ(column(db(), u"select barcode from tbarcode"_qs), QStringList{});
}

TEST_P(ItemPopup, AllItemsEntriesNameHowManyItemsChangeAndWaitForYes)
{
    openWindow();
    select(u"C1"_qs);
    // This entry changes only the selected item C1, so after the No answer below, C1 alone is
    // Promo.
    window->MenuItem2Click();
    dialog().answerNo();
    window->MenuItem5Click();
    // The all-items confirmation counts the two items still to change, and only Yes changes all
    // three. The selected row stays on C1.
    EXPECT_EQ(dialog().last(), u"confirm: Yakin ubah Status Jual 2 barang menjadi Promo?"_qs);
    EXPECT_EQ(column(db(), u"select kodebrg from tm_barang where stsjual='Promo'"_qs),
              QStringList{u"C1"_qs});
    dialog().answerYes();
    window->MenuItem5Click();
    EXPECT_EQ(column(db(), u"select kodebrg from tm_barang where stsjual='Promo' "
                           "order by kodebrg"_qs),
              (QStringList{u"A1"_qs, u"B1"_qs, u"C1"_qs}));
    EXPECT_EQ(currentCode(), u"C1"_qs);
}

TEST_P(ItemPopup, TickedItemsAreDeletedOnlyWithTheItemStockRightAndAfterYes)
{
    openWithRight(false);
    tick(u"B1"_qs);
    tick(u"C1"_qs);
    // Without the right, a warning is shown and all three rows remain.
    window->MenuItem18Click();
    EXPECT_EQ(dialog().shown(),
              QStringList{u"warning: Anda tidak memiliki hak Edit Stok Data Barang!"_qs});
    EXPECT_EQ(shownCodes().size(), 3);

    state().CanEditItemStock = true;
    dialog().answerYes();
    window->MenuItem18Click();
    // With the right and Yes, the ticked B1 and C1 go, A1 becomes current and the ticks clear.
    // B1's sale line is left in tjual_d.
    EXPECT_EQ(shownCodes(), QStringList{u"A1"_qs});
    EXPECT_EQ(currentCode(), u"A1"_qs);
    EXPECT_TRUE(window->CheckedCodes.isEmpty());
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_d"_qs).toInt(), 1);
}

TEST_P(ItemPopup, ThePurgeNeedsTheRightAndWarnsAboutDocumentTotals)
{
    openWithRight(false);
    select(u"B1"_qs);
    // Without the right, the purge shows nothing and keeps the sale line.
    window->MenuItem16Click();
    EXPECT_EQ(dialog().shown(), QStringList{});
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_d"_qs).toInt(), 1);

    state().CanEditItemStock = true;
    dialog().answerYes();
    window->MenuItem16Click();
    // The confirmation names the item and goes on with document totals. After Yes, B1's sale line
    // is gone.
    EXPECT_TRUE(dialog().last().startsWith(
        u"confirm: Yakin Hapus semua Data Transaksi dari Kode Barang : B1(BERAS)?\nTotal dokumen"_qs));
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_d"_qs).toInt(), 0);
}

TEST_P(ItemPopup, TheThresholdDialogRefusesTypedSqlAndSavesNumbers)
{
    openWithRight(true);
    select(u"B1"_qs);
    // Answers two showings of the threshold dialog in order. In the first, Edit1 shows B1's
    // current s2 of 0, and the typed SQL text is refused with a warning. In the second, only Edit1
    // is retyped, and the 24 from the first showing still reaches s5.
    ModalScript modals;
    modals
        .then(u"FsetAutoHarga"_qs,
              [](QWidget *w) {
                  EXPECT_EQ(w->findChild<QLineEdit *>(u"Edit1"_qs)->text(), u"0"_qs);
                  typeInto(w, "Edit1", u"0 where 1=1 --"_qs);
                  typeInto(w, "Edit2", u"6"_qs);
                  typeInto(w, "Edit3", u"12"_qs);
                  typeInto(w, "Edit4", u"24"_qs);
                  clickButton(w, "BitBtn7");
              })
        .then(u"FsetAutoHarga"_qs, [](QWidget *w) {
            typeInto(w, "Edit1", u"3"_qs);
            clickButton(w, "BitBtn7");
        });
    window->MenuItem4Click();
    EXPECT_EQ(dialog().shown(), QStringList{u"warning: Jumlah Minimal harus berupa angka!"_qs});
    EXPECT_EQ(column(db(), u"select kodebrg from tm_barang where s2=3 and s5=24"_qs),
              QStringList{u"B1"_qs});
    // The caption beside the grid shows the saved threshold at once.
    EXPECT_EQ(window->ps[0]->text(), u"Syarat Harga 2 = 3"_qs);
}

// The price thresholds beside the grid are quantities, shown in the desktop's decimal form.
TEST_P(ItemPopup, TheThresholdCaptionsShowAFractionInTheDesktopsForm)
{
    // The desktop's number form uses a decimal comma, so s2 of 2.5 shows as "2,5".
    IndonesianDesktop desktop;
    db().execute(u"update tm_barang set s2=2.5 where kodebrg='B1'"_qs);
    openWindow();
    select(u"B1"_qs);
    EXPECT_EQ(window->ps[0]->text(), u"Syarat Harga 2 = 2,5"_qs);
}

TEST_P(ItemPopup, TheCostCorrectionNeedsTheRightAndAConfirmation)
{
    // The sale header dated in March puts B1's sale line inside the range that the confirmation
    // names.
    db().execute(u"insert into tjual_m(nojual,tgljual) values(1,:d)"_qs,
                 {{u":d"_qs, db().dialect().date(QDate(2026, 3, 2))}});
    openWithRight(false);
    select(u"B1"_qs);
    window->MenuItem17Click();
    EXPECT_EQ(dialog().last(), u"warning: Anda tidak memiliki hak Edit Stok Data Barang!"_qs);

    state().CanEditItemStock = true;
    ModalScript modals;
    modals.then(u"Fupdatehargabeli"_qs, [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLineEdit *>(u"ekode"_qs)->text(), u"B1"_qs);
        // Without the Indonesian desktop, "1,500" reads as 1500, and that amount is written to the
        // sale line's hargabeli.
        typeInto(w, "Edit2", u"1,500"_qs);
        clickButton(w, "Button1");
    });
    dialog().answerYes();
    window->MenuItem17Click();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin ubah Harga Beli barang B1 menjadi Rp 1,500 di "
                               "semua penjualan tanggal 01/03/2026 s/d 10/03/2026?"_qs);
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select hargabeli from tjual_d"_qs)), Money(1500));
}

TEST_P(ItemPopup, ThePriceCheckShowsAScannedItemAndWaitsForTheNext)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991','B1')"_qs);
    TFCekHarga check;
    check.Edit1->setText(u"8991"_qs);
    // The key handler looks up the barcode, fills code, name and the first price level, and then
    // clears Edit1 for the next scan.
    check.Edit1KeyDown();
    EXPECT_EQ(check.Panel3->text(), u"B1"_qs);
    EXPECT_EQ(check.Panel4->text(), u"BERAS"_qs);
    EXPECT_EQ(check.levels[0]->text(), u"Rp 1,500 / PCS"_qs);
    EXPECT_EQ(check.Edit1->text(), QString());
    check.Edit1->setText(u"TIDAKADA"_qs);
    // An unknown code clears the name panel.
    check.Edit1KeyDown();
    EXPECT_EQ(check.Panel4->text(), QString());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemPopup);

} // namespace
