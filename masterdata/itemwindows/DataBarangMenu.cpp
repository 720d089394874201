/*
 * Builds the grid's right-click menu and carries out its entries. These cover single-item edits,
 * changes to all items or to all ticked items, and the dialogs for the auto price and the
 * purchase-price update. Writes go through ran(), which turns a DbError into an error dialog and a
 * false result. A failed write therefore skips the grid reload and leaves the ticks in place.
 * After a successful change the grid is reopened, usually with the current item code.
 */
#include "BarcodePanel.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"
#include "ItemBulkEdits.h"
#include "ItemPurge.h"
#include "udatabarang.h"
#include "usetautoharga.h"
#include "uupdatehargabeli.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

// Warning shown when the user lacks the CanEditItemStock right.
const QString NoItemStockRight = u"Anda tidak memiliki hak Edit Stok Data Barang!"_qs;

// A database error is shown; the caller goes on as after a refusal.
bool ran(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
}

} // namespace

void TFDataBarang::buildPopupMenu()
{
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // Names the action, connects it to a member handler and returns it, so the caller can adjust
    // it further.
    const auto entry = [this](QMenu *menu, const char *name, const QString &caption,
                              void (TFDataBarang::*handler)()) {
        QAction *action = named(menu->addAction(caption), name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The submenu and its menu action both get the name, so either can be found under it.
    const auto submenu = [this](const char *name, const QString &caption) {
        QMenu *menu = named(PopupMenu1->addMenu(caption), name);
        named(menu->menuAction(), name);
        return menu;
    };
    // PopupMenu1Popup finds the entries by these object names, so renaming one breaks its caption
    // update.
    QMenu *life = submenu("MenuItem24", u"Aktif/Expired"_qs);
    entry(life, "MenuItem25", u"Aktif"_qs, &TFDataBarang::MenuItem25Click);
    entry(life, "MenuItem26", u"Expired"_qs, &TFDataBarang::MenuItem26Click);
    entry(life, "MenuItem27", u"Aktif Semua Terpilih"_qs, &TFDataBarang::MenuItem27Click);
    entry(life, "MenuItem28", u"Expired Semua Terpilih"_qs, &TFDataBarang::MenuItem28Click);
    QMenu *status = submenu("MenuItem1", u"Status Jual"_qs);
    entry(status, "MenuItem2", u"Promo"_qs, &TFDataBarang::MenuItem2Click);
    entry(status, "MenuItem3", u"Standar"_qs, &TFDataBarang::MenuItem3Click);
    entry(status, "MenuItem5", u"Promokan Semua"_qs, &TFDataBarang::MenuItem5Click);
    entry(status, "MenuItem6", u"Standarkan Semua"_qs, &TFDataBarang::MenuItem6Click);
    QMenu *system = submenu("MenuItem10", u"Sistem Jual"_qs);
    entry(system, "MenuItem11", u"Manual"_qs, &TFDataBarang::MenuItem11Click);
    entry(system, "MenuItem12", u"Otomatis"_qs, &TFDataBarang::MenuItem12Click);
    entry(system, "MenuItem13", u"Manual All"_qs, &TFDataBarang::MenuItem13Click);
    entry(system, "MenuItem14", u"Otomatis All"_qs, &TFDataBarang::MenuItem14Click);
    // Kept out of the menu: the thresholds are set in the items window's own edits.
    entry(PopupMenu1, "MenuItem4", u"Set Auto Harga Jual"_qs, &TFDataBarang::MenuItem4Click)
        ->setVisible(false);
    entry(PopupMenu1, "MenuItem16", u"Hapus Data Transaksi"_qs, &TFDataBarang::MenuItem16Click);
    entry(PopupMenu1, "MenuItem17", u"Update Harga Beli di Data Penjualan"_qs,
          &TFDataBarang::MenuItem17Click);
    entry(PopupMenu1, "MenuItem18", u"Hapus semua barang terpilih"_qs,
          &TFDataBarang::MenuItem18Click);
    QMenu *vat = submenu("MenuItem19", u"PPN"_qs);
    entry(vat, "MenuItem20", u"YA"_qs, &TFDataBarang::MenuItem20Click);
    entry(vat, "MenuItem21", u"TIDAK"_qs, &TFDataBarang::MenuItem21Click);
    entry(vat, "MenuItem22", u"YA (kategori)"_qs, &TFDataBarang::MenuItem22Click);
    entry(vat, "MenuItem23", u"TIDAK (kategori)"_qs, &TFDataBarang::MenuItem23Click);
    entry(PopupMenu1, "MenuItem31", u"Singkron Data Oline"_qs, &TFDataBarang::MenuItem31Click);

    // A right click, or the menu key, opens the popup on the row under it.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row under the pointer becomes current before PopupMenu1Popup runs, so the captions and
    // handlers use that row. A click outside any row keeps the previous current row.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = DBGrid1->indexAt(at);
        if (index.isValid())
            DBGrid1->setCurrentIndex(index);
        PopupMenu1Popup();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
}

QString TFDataBarang::currentField(const QString &field) const
{
    // With no rows there is no current row to read, so an empty string is returned; the handlers
    // treat that as nothing to do.
    return m_model->rowCount() > 0 ? m_model->text(currentRow(), field) : QString();
}

void TFDataBarang::PopupMenu1Popup()
{
    const QString category = currentField(u"kategori"_qs);
    // The category entries show the current row's category in their captions.
    findChild<QAction *>(u"MenuItem22"_qs)->setText(u"YA (semua "_qs + category + u')');
    findChild<QAction *>(u"MenuItem23"_qs)->setText(u"TIDAK (semua "_qs + category + u')');
}

void TFDataBarang::editCurrentItem(const std::function<void(const QString &code)> &write)
{
    const QString code = currentField(u"kodebrg"_qs);
    // An empty code means there is no row to edit, and nothing is written.
    if (code.isEmpty())
        return;
    // The grid is reopened only after a successful write.
    if (ran([&] { write(code); }))
        openGrid(code);
}

void TFDataBarang::setAllItems(const ItemFlag &flag, const QString &question)
{
    // The items the flag would change are counted first, so the question can state that number
    // through %1. Cancelling writes nothing.
    int count = 0;
    if (!ran([&] { count = itemsToChange(mainState().CN1, flag); }))
        return;
    if (!dialogs().confirm(question.arg(count)))
        return;
    if (ran([&] { setAllItemsFlag(mainState().CN1, flag); }))
        openGrid(currentField(u"kodebrg"_qs));
}

void TFDataBarang::setTickedItemsLife(bool active)
{
    if (!dialogs().confirm(active ? u"Yakin Aktifkan Semua Barang terpilih?"_qs
                                  : u"Yakin Expired-kan Semua Barang terpilih?"_qs))
        return;
    const ItemLife life = active ? ItemLife::Active : ItemLife::Expired;
    // CheckedCodes lists the ticked items. The ticks are cleared on the model and in the list only
    // after the write has succeeded.
    if (!ran([&] { setItemsLife(mainState().CN1, CheckedCodes, life); }))
        return;
    m_model->clearChecks();
    CheckedCodes.clear();
    openGrid(currentField(u"kodebrg"_qs));
}

void TFDataBarang::MenuItem25Click()
{
    editCurrentItem(
        [](const QString &code) { setItemLife(mainState().CN1, code, ItemLife::Active); });
}

void TFDataBarang::MenuItem26Click()
{
    editCurrentItem(
        [](const QString &code) { setItemLife(mainState().CN1, code, ItemLife::Expired); });
}

void TFDataBarang::MenuItem27Click()
{
    setTickedItemsLife(true);
}

void TFDataBarang::MenuItem28Click()
{
    setTickedItemsLife(false);
}

void TFDataBarang::MenuItem2Click()
{
    editCurrentItem(
        [](const QString &code) { setItemFlag(mainState().CN1, saleStatusFlag(true), code); });
}

void TFDataBarang::MenuItem3Click()
{
    editCurrentItem(
        [](const QString &code) { setItemFlag(mainState().CN1, saleStatusFlag(false), code); });
}

void TFDataBarang::MenuItem5Click()
{
    setAllItems(saleStatusFlag(true), u"Yakin ubah Status Jual %1 barang menjadi Promo?"_qs);
}

void TFDataBarang::MenuItem6Click()
{
    setAllItems(saleStatusFlag(false), u"Yakin ubah Status Jual %1 barang menjadi Standar?"_qs);
}

void TFDataBarang::MenuItem11Click()
{
    editCurrentItem(
        [](const QString &code) { setItemFlag(mainState().CN1, sellingSystemFlag(false), code); });
}

void TFDataBarang::MenuItem12Click()
{
    editCurrentItem(
        [](const QString &code) { setItemFlag(mainState().CN1, sellingSystemFlag(true), code); });
}

void TFDataBarang::MenuItem13Click()
{
    setAllItems(sellingSystemFlag(false), u"Yakin ubah Sistem Jual %1 barang menjadi Manual?"_qs);
}

void TFDataBarang::MenuItem14Click()
{
    setAllItems(sellingSystemFlag(true), u"Yakin ubah Sistem Jual %1 barang menjadi Otomatis?"_qs);
}

void TFDataBarang::MenuItem20Click()
{
    editCurrentItem([](const QString &code) { setItemFlag(mainState().CN1, vatFlag(true), code); });
}

void TFDataBarang::MenuItem21Click()
{
    editCurrentItem(
        [](const QString &code) { setItemFlag(mainState().CN1, vatFlag(false), code); });
}

void TFDataBarang::MenuItem22Click()
{
    // The category is read before the write. The current code only serves to require a selected
    // row; the flag is set on every item of that category.
    const QString category = currentField(u"kategori"_qs);
    editCurrentItem(
        [&](const QString &) { setCategoryFlag(mainState().CN1, vatFlag(true), category); });
}

void TFDataBarang::MenuItem23Click()
{
    const QString category = currentField(u"kategori"_qs);
    editCurrentItem(
        [&](const QString &) { setCategoryFlag(mainState().CN1, vatFlag(false), category); });
}

void TFDataBarang::MenuItem31Click()
{
    const QString code = currentField(u"kodebrg"_qs);
    // Unlike the other single-item entries, this one does not reopen the grid after the write.
    if (!code.isEmpty())
        ran([&] { pushItemToCentre(mainState().CN1, code); });
}

void TFDataBarang::MenuItem4Click()
{
    const QString code = currentField(u"kodebrg"_qs);
    if (code.isEmpty())
        return;
    // Copies the current row's conditions s2 to s5 and prices hargajual2 to hargajual5 into the
    // dialog's four edits and labels, with Edit[0] and L[0] for level 2. The grid is reopened
    // after the dialog closes, however it was closed.
    const int row = currentRow();
    TFsetAutoHarga dialog(this);
    dialog.ItemCode = code;
    dialog.ItemCategory = m_model->text(row, u"kategori"_qs);
    dialog.ItemSubcategory = m_model->text(row, u"subkat"_qs);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 2);
        dialog.Edit[i]->setText(Money::fromVariant(m_model->value(row, u"s"_qs + n)).toSqlText());
        dialog.L[i]->setText(
            Money::fromVariant(m_model->value(row, u"hargajual"_qs + n)).toDisplay(0));
    }
    dialog.exec();
    openGrid(code);
}

void TFDataBarang::MenuItem16Click()
{
    const QString code = currentField(u"kodebrg"_qs);
    // Without the right this returns without a message, unlike the two entries below, which warn.
    if (!mainState().CanEditItemStock || code.isEmpty())
        return;
    if (dialogs().confirm(purgeQuestion(code, currentField(u"namabrg"_qs))))
        ran([&] { purgeItemTransactions(mainState().CN1, code); });
}

void TFDataBarang::MenuItem17Click()
{
    if (!mainState().CanEditItemStock) {
        dialogs().warning(NoItemStockRight);
        return;
    }
    TFupdatehargabeli dialog(this);
    dialog.ekode->setText(currentField(u"kodebrg"_qs));
    dialog.enama->setText(currentField(u"namabrg"_qs));
    dialog.exec();
}

void TFDataBarang::MenuItem18Click()
{
    if (!mainState().CanEditItemStock) {
        dialogs().warning(NoItemStockRight);
        return;
    }
    if (!dialogs().confirm(u"Yakin Hapus Semua Barang yang dipilih?"_qs))
        return;
    // The row is noted before the delete so the selection can return to the same position. If
    // fewer rows remain, it goes to the last one: for example, row 9 with 5 rows left selects row
    // 4. Column 1 is the first column after the check column.
    const int row = currentRow();
    if (!ran([&] { deleteItems(mainState().CN1, CheckedCodes); }))
        return;
    m_model->clearChecks();
    CheckedCodes.clear();
    openGrid();
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 1));
}
