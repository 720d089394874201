/*
 * Tests the stock entries of the item list's popup menu. These cover a stock count, a purchase, a
 * disposal, a stock move, the move history, and purchases made from serial numbers. SetUp builds
 * the item window, adds the entries to its popup menu and puts the cursor on SBN; each test
 * triggers an entry by its action's object name. Modal dialogs are answered through ModalScript or
 * the fixture's queued dialog answers. Results are read back as stock, document rows and the
 * grid's refreshed row. Rights come from the shared state: enabled ribbon buttons or the right to
 * edit item stock.
 */
#include "ItemStockEntries.h"
#include "ModalScript.h"
#include "PurchaseFixture.h"
#include "SqlGridModel.h"
#include "ubelistok.h"
#include "udatabarang.h"
#include "upindahstok.h"
#include "utambahsn.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

class ItemStockEntries : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TFDataBarang>();
        // The entries must be added to the window's popup menu before trigger() can find their
        // actions by object name.
        addItemStockEntries(*window);
        select(u"SBN"_qs);
    }
    void TearDown() override
    {
        window.reset();
        PurchaseFixture::TearDown();
    }
    void select(const QString &code)
    {
        SqlGridModel &model = *window->gridModel();
        // The row is looked up by item code, so selection does not depend on the grid's sort
        // order.
        window->DBGrid1->setCurrentIndex(model.index(model.rowOfKey(code), 1));
    }
    void trigger(const char *entry)
    {
        // Actions are found by object name, not caption; a missing one fails the test instead of
        // dereferencing null.
        auto *action = window->PopupMenu1->findChild<QAction *>(QString::fromLatin1(entry));
        ASSERT_TRUE(action) << entry;
        action->trigger();
    }
    QString shownStock()
    {
        SqlGridModel &model = *window->gridModel();
        // Gives the selected grid row as code=stock, with the stock formatted by Money::toSqlText,
        // for example SBN=2.5.
        return model.text(window->DBGrid1->currentIndex().row(), u"kodebrg"_qs) + u'='
               + Money::fromVariant(
                     model.value(window->DBGrid1->currentIndex().row(), u"stokakhir"_qs))
                     .toSqlText();
    }
    qlonglong documents()
    {
        // Adds up the header rows of counts, purchases, disposals and moves, so a single zero
        // shows that no entry wrote anything.
        return count(u"select (select count(*) from topname_m)+(select count(*) from tbeli_m)+"
                     "(select count(*) from tbuang_m)+(select count(*) from tdatapindah)"_qs);
    }

    std::unique_ptr<TFDataBarang> window;
};

TEST_P(ItemStockEntries, TheEntriesStandInOneBlockAndFollowTheRights)
{
    QStringList captions;
    for (QAction *action : window->PopupMenu1->actions())
        captions << action->text();
    const qsizetype first = captions.indexOf(u"Update Stok (Stok Opname)"_qs);
    // The index must be above 0, because the block is checked from the entry just before it.
    ASSERT_GT(first, 0);
    EXPECT_EQ(captions.mid(first - 1, 8),
              (QStringList{u"Set Auto Harga Jual"_qs, u"Update Stok (Stok Opname)"_qs,
                           u"Tambah Stok (Pembelian)"_qs, u"Kurangi Stok (Pembuangan)"_qs,
                           u"Pindah Stok"_qs, u"History Pindah Stok"_qs,
                           u"Tambah Stok Dengan SN"_qs, u"Hapus Data Transaksi"_qs}));
    // Without the buttons' rights and the right to edit item stock nothing is written, and
    // each entry says which right it takes.
    for (const char *entry : {"MenuItem7", "MenuItem8", "MenuItem9", "MenuItem29", "MenuItem15"})
        trigger(entry);
    QStringList said;
    for (const char *right :
         {"Opname", "Pembelian", "Pembuangan", "Edit Stok Data Barang", "Pembelian"})
        said << u"warning: Maaf, Anda tidak mempunyai hak akses \""_qs + QString::fromLatin1(right)
                    + u"\"!"_qs;
    EXPECT_EQ(dialog().shown(), said);
    EXPECT_EQ(documents(), 0);
}

TEST_P(ItemStockEntries, ACountAndADisposalTakeTheAnswerOfTheirInputBox)
{
    // Enabling a ribbon button is what grants the matching right to the count and disposal
    // entries.
    state().EnabledRibbonButtons = {u"BtnSO"_qs, u"BtnBuang"_qs};
    // A comma is accepted as the decimal mark, so "2,5" counts the stock as 2.5.
    dialog().answerInput(u"2,5"_qs);
    trigger("MenuItem7");
    EXPECT_EQ(stock(u"SBN"_qs), Money::parse(u"2.5").value());
    EXPECT_EQ(shownStock(), u"SBN=2.5"_qs) << "the list is refreshed on the item";

    // In each refused answer, nullopt stands for a cancelled input box. A cancel or an empty
    // answer shows only the box itself; the other answers add the listed warning.
    const struct {
        const char *entry;
        std::optional<QString> answer;
        const char *message;
    } refused[] = {
        {"MenuItem7", std::nullopt, nullptr},
        {"MenuItem7", u""_qs, nullptr},
        {"MenuItem7", u"dua"_qs, "warning: Jumlah harus berupa angka!"},
        {"MenuItem7", u"-1"_qs, "warning: Jumlah tidak boleh kurang dari 0!"},
        {"MenuItem9", u"0"_qs, "warning: Jumlah harus lebih dari 0!"},
    };
    for (const auto &r : refused) {
        dialog().clear();
        dialog().answerInput(r.answer);
        trigger(r.entry);
        QStringList expected{u"input: Jumlah"_qs};
        if (r.message)
            expected << QString::fromLatin1(r.message);
        EXPECT_EQ(dialog().shown(), expected);
    }
    // None of the refused answers added a count or a disposal.
    EXPECT_EQ(count(u"select count(*) from topname_m"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tbuang_m"_qs), 0);

    // Disposing of 0.5 takes the counted 2.5 down to 2.
    dialog().answerInput(u"0.5"_qs);
    trigger("MenuItem9");
    EXPECT_EQ(stock(u"SBN"_qs), 2);
    EXPECT_EQ(money(u"select hargajual from tbuang_d"_qs), 9000) << "valued at cost";
}

TEST_P(ItemStockEntries, APurchaseTakesTheSupplierAndQuantityOfItsDialog)
{
    state().EnabledRibbonButtons = {u"BtnPembelian"_qs};
    ModalScript modals;
    // The first click with "abc" is refused inside the dialog, which stays open for the second try
    // with 4.
    modals.then(u"FBelistok"_qs, [this](QWidget *w) {
        auto *d = static_cast<TFBelistok *>(w);
        EXPECT_EQ(d->ComboBox1->currentText(), u"S1"_qs);
        d->Edit1->setText(u"abc"_qs);
        d->BitBtn1->click();
        EXPECT_EQ(dialog().shown().last(), u"warning: Jumlah harus berupa angka!"_qs);
        d->Edit1->setText(u"4"_qs);
        d->BitBtn1->click();
    });
    trigger("MenuItem8");
    // Four pieces bring SBN to 10, so it stood at 6 before. They are paid in full at 4 × 9,000 =
    // 36,000.
    EXPECT_EQ(stock(u"SBN"_qs), 10);
    EXPECT_EQ(figures(db(), u"select kodesupplier,nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"S1|36000|Lunas"_qs});

    // BitBtn2 leaves the dialog without saving, so the purchase count stays at 1.
    modals.then(u"FBelistok"_qs,
                [](QWidget *w) { static_cast<TFBelistok *>(w)->BitBtn2->click(); });
    trigger("MenuItem8");
    EXPECT_EQ(count(u"select count(*) from tbeli_m"_qs), 1);
}

TEST_P(ItemStockEntries, AMoveIsWrittenOnlyFromItsDialogsSimpan)
{
    state().CanEditItemStock = true;
    ModalScript modals;
    modals.then(u"FPindahStok"_qs, [](QWidget *w) {
        auto *d = static_cast<TFPindahStok *>(w);
        d->cbpindah->setCurrentIndex(0);
        d->ejml->setText(u"2"_qs);
        d->BitBtn1->click();
    });
    trigger("MenuItem29");
    EXPECT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), 0);
    EXPECT_EQ(money(u"select jml from tdatapindah"_qs), -2);

    // Closing the dialog instead of pressing its save button writes no second move.
    modals.then(u"FPindahStok"_qs, [](QWidget *w) {
        auto *d = static_cast<TFPindahStok *>(w);
        d->ejml->setText(u"1"_qs);
        d->close();
    });
    trigger("MenuItem29");
    EXPECT_EQ(count(u"select count(*) from tdatapindah"_qs), 1);
}

TEST_P(ItemStockEntries, ARunOfSerialsComesInAsOnePurchase)
{
    state().EnabledRibbonButtons = {u"BtnPembelian"_qs};
    // A KOPI barcode is put in place first, so that the first range of serials below collides with
    // a serial that already exists.
    db().execute(u"insert into tbarcode(barcode,kodebrg,xpr) values('121','KOPI','2026/05/01')"_qs);
    ModalScript modals;
    modals.then(u"FtambahSN"_qs, [this](QWidget *w) {
        auto *d = static_cast<TFtambahSN *>(w);
        EXPECT_EQ(d->focusWidget(), d->Edit1) << "the dialog starts in SN AWAL";
        // The range 0120 to 0122 fills the count with 3. Its save is refused with a message whose
        // second line names 0121, so none of that range is saved.
        d->Edit1->setText(u"0120"_qs);
        d->Edit2->setText(u"0122"_qs);
        EXPECT_EQ(d->Edit3->text(), u"3"_qs);
        d->BitBtn1->click();
        EXPECT_EQ(dialog().shown().last().section(u'\n', 1), u"0121"_qs);
        d->Edit1->setText(u"0122"_qs);
        d->Edit2->setText(u"0124"_qs);
        dialog().answerYes();
        d->BitBtn1->click();
    });
    trigger("MenuItem15");
    EXPECT_EQ(column(db(), u"select barcode from tbarcode where nobeli=1 order by barcode"_qs),
              (QStringList{u"0122"_qs, u"0123"_qs, u"0124"_qs}));
    // Only 0122 to 0124 came in, so 6 + 3 = 9.
    EXPECT_EQ(stock(u"SBN"_qs), 9);
    EXPECT_EQ(shownStock(), u"SBN=9"_qs);
}

TEST_P(ItemStockEntries, AScannedListNeedsASupplierAndComesInWithItsExpiry)
{
    state().EnabledRibbonButtons = {u"BtnPembelian"_qs};
    ModalScript modals;
    modals.then(u"FtambahSN"_qs, [this](QWidget *w) {
        auto *d = static_cast<TFtambahSN *>(w);
        // The repeated X1 and the empty entry are not added, leaving 2 serials; SBN goes from 6 to
        // 8.
        for (const QString &serial : {u"X1"_qs, u"X2"_qs, u"X1"_qs, u""_qs}) {
            d->esn2->setText(serial);
            d->esn2KeyDown();
        }
        EXPECT_EQ(d->Edit4->text(), u"2"_qs);
        d->tgl1->setDate(QDate(2027, 2, 1));
        dialog().answerYes();
        d->BitBtn3->click();
    });
    trigger("MenuItem15");
    EXPECT_EQ(column(db(), u"select xpr from tbarcode where nobeli=1"_qs),
              (QStringList{u"2027/02/01"_qs, u"2027/02/01"_qs}));
    EXPECT_EQ(stock(u"SBN"_qs), 8);
}

TEST_P(ItemStockEntries, TheHistoryOpensOnItsOwn)
{
    // The history window is not modal, so it is searched for among the visible top-level widgets
    // after the entry is triggered.
    trigger("MenuItem30");
    QWidget *history = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fhistoryps"_qs && w->isVisible())
            history = w;
    ASSERT_TRUE(history);
    EXPECT_EQ(history->windowTitle(), u"History Pindah Stok"_qs);
    history->close();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemStockEntries);

} // namespace
