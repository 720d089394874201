/*
 * Adds six entries to the items window's popup menu, each acting on the list's current item. A
 * handler reads the item fresh from the database and checks the user's right, saying which one is
 * missing. It then asks for a quantity or runs a dialog, and hands the write to `post`. `post`
 * shows a refusal or a database error and refreshes the list only after a write that went through.
 * The entries go in before the "MenuItem16" action, in the order they are added; the history entry
 * only opens a child window.
 */
#include "ItemStockEntries.h"

#include "DbError.h"
#include "DialogService.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "PostingQuantity.h"
#include "QuickPostings.h"
#include "QuickPurchase.h"
#include "StockMove.h"
#include "StockPosting.h"
#include "ubelistok.h"
#include "udatabarang.h"
#include "uhistorypindah.h"
#include "upindahstok.h"
#include "utambahsn.h"

#include <QMenu>

namespace {

// The list's current item as stored now; nothing on an empty list or a vanished item.
std::optional<ItemRecord> currentItem(TFDataBarang &window)
{
    // An empty code means the list has no current row, so the database is not read at all.
    const QString code = window.currentCode();
    if (code.isEmpty())
        return std::nullopt;
    return readItem(mainState().CN1, code);
}

// Whether the user holds the right of the ribbon button; says which right is missing if not.
bool buttonRightOrSaid(const char *button, const QString &right)
{
    // The right is taken as held when the button's object name is among the enabled ribbon
    // buttons; `rightHeldOrSaid` gets the right's name for its message.
    return rightHeldOrSaid(mainState().EnabledRibbonButtons.contains(QString::fromLatin1(button)),
                           right);
}

// Runs a posting: a refusal or a database error is shown and nothing was written; after a
// posting the list is refreshed on the item.
template <typename Post> void post(TFDataBarang &window, Post posting)
{
    // Only these three exception types are caught here; any other leaves the menu handler.
    try {
        posting();
    } catch (const DocumentRefused &e) {
        // Refusals and purchase errors are shown as warnings, database errors as errors; each
        // returns early, so the list is not refreshed.
        dialogs().warning(e.message());
        return;
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // Reached only when the posting returned normally.
    window.refreshInPlace();
}

// The quantity answered in an input box; nothing for Cancel, an empty answer or a refusal
// (which is shown).
std::optional<Money> askQuantity(const QString &title, bool zeroAllowed)
{
    const std::optional<QString> answer = dialogs().inputText(title, QStringLiteral("Jumlah"));
    // An answer of only whitespace counts as empty and returns without a warning.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    // `zeroAllowed` separates a stock count, where 0 is a valid new stock, from a disposal, where
    // 0 is refused.
    const PostingQuantity quantity = readPostingQuantity(*answer, zeroAllowed);
    if (!quantity.value)
        dialogs().warning(quantity.refusal);
    return quantity.value;
}

void MenuItem7Click(TFDataBarang &window)
{
    const auto item = currentItem(window);
    // The item is read before the right is checked, so an empty list gives no right message.
    if (!item || !buttonRightOrSaid("BtnSO", u"Opname"_qs))
        return;
    const auto counted =
        askQuantity(QStringLiteral("Masukkan Jumlah Stok Baru ") + item->namabrg, true);
    // The lambda captures `item` and `counted` by reference; `post` runs it at once, while both
    // are still in scope.
    if (counted)
        post(window,
             [&] { postQuickCount(StockContext::of(mainState()), item->kodebrg, *counted); });
}

void MenuItem8Click(TFDataBarang &window)
{
    const auto item = currentItem(window);
    if (!item || !buttonRightOrSaid("BtnPembelian", u"Pembelian"_qs))
        return;
    TFBelistok dialog(&window);
    dialog.exec();
    // Only a confirmed dialog posts; its supplier code and `Quantity` are read after it has
    // closed.
    if (dialog.Confirmed)
        post(window, [&] {
            // The context comes from `ofStation`, so the save-time check of `forSave` is not made;
            // the ribbon-button right checked above is the only check.
            postQuickPurchase(mainState().CN1, PurchaseContext::ofStation(), item->kodebrg,
                              dialog.supplierCode(), dialog.Quantity);
        });
}

void MenuItem9Click(TFDataBarang &window)
{
    const auto item = currentItem(window);
    if (!item || !buttonRightOrSaid("BtnBuang", u"Pembuangan"_qs))
        return;
    // Zero is refused here: a disposal must remove something.
    const auto quantity =
        askQuantity(QStringLiteral("Kurangi Stok (Pembuangan) ") + item->namabrg, false);
    if (quantity)
        post(window,
             [&] { postQuickDisposal(StockContext::of(mainState()), item->kodebrg, *quantity); });
}

void MenuItem29Click(TFDataBarang &window)
{
    const auto item = currentItem(window);
    // This entry is governed by the right to edit item stock, not by a ribbon button.
    if (!item || !rightHeldOrSaid(mainState().CanEditItemStock, u"Edit Stok Data Barang"_qs))
        return;
    TFPindahStok dialog(&window);
    // The dialog starts from the total stock and warehouse part just read from the item.
    dialog.setItem(item->kodebrg, item->namabrg, item->stokakhir, item->sg);
    dialog.exec();
    // A zero amount is taken as no move, and nothing is posted.
    if (!dialog.amount().isZero())
        post(window, [&] {
            moveStockPlace(StockContext::of(mainState()), item->kodebrg, dialog.direction(),
                           dialog.amount());
        });
}

void MenuItem30Click()
{
    // Needs neither a current item nor a right check; the lambda builds the window when
    // `ShowChildWindow` calls it.
    mainState().ShowChildWindow(QStringLiteral("fhistoryps"), [] { return new Tfhistoryps; });
}

void MenuItem15Click(TFDataBarang &window)
{
    const auto item = currentItem(window);
    if (!item || !buttonRightOrSaid("BtnPembelian", u"Pembelian"_qs))
        return;
    TFtambahSN dialog(&window);
    dialog.exec();
    // Anything but SaveMode 0 posts; the dialog's serials, expiry and numeric run go to the
    // stock-in in one value.
    if (dialog.SaveMode != 0)
        post(window, [&] {
            postSerialStockIn(mainState().CN1, PurchaseContext::ofStation(),
                              {item->kodebrg, dialog.supplierCode(), dialog.expiry(),
                               dialog.serials(), dialog.numericRun()});
        });
}

} // namespace

void addItemStockEntries(TFDataBarang &window)
{
    // The menu must already hold its other entries, so that the anchor action below can be found.
    QMenu *menu = window.PopupMenu1;
    // In the menu's order: after the price entries, before the purge.
    QAction *before = nullptr;
    // With no "MenuItem16", `before` stays null and `insertAction` appends at the end; if several
    // match, the last one is used.
    for (QAction *action : menu->actions())
        if (action->objectName() == u"MenuItem16"_qs)
            before = action;
    // Every entry is inserted before the same action, so they appear in the order of the calls
    // below.
    const auto entry = [&](const char *name, const QString &caption, auto handler) {
        auto *action = new QAction(caption, menu);
        action->setObjectName(QString::fromLatin1(name));
        menu->insertAction(before, action);
        // The window is the connection's context object, so the connection ends with the window
        // and the captured `&window` is valid whenever a handler runs.
        QObject::connect(action, &QAction::triggered, &window, handler);
    };
    entry("MenuItem7", QStringLiteral("Update Stok (Stok Opname)"),
          [&window] { MenuItem7Click(window); });
    entry("MenuItem8", QStringLiteral("Tambah Stok (Pembelian)"),
          [&window] { MenuItem8Click(window); });
    entry("MenuItem9", QStringLiteral("Kurangi Stok (Pembuangan)"),
          [&window] { MenuItem9Click(window); });
    entry("MenuItem29", QStringLiteral("Pindah Stok"), [&window] { MenuItem29Click(window); });
    entry("MenuItem30", QStringLiteral("History Pindah Stok"), [] { MenuItem30Click(); });
    entry("MenuItem15", QStringLiteral("Tambah Stok Dengan SN"),
          [&window] { MenuItem15Click(window); });
}
