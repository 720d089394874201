/*
 * Reprints a stored sale and puts its outbox message back in the queue, reading everything through
 * the database rather than from an open sale.
 */
#include "SaleReprint.h"

#include "Database.h"
#include "DialogService.h"
#include "MainState.h"
#include "ReceiptPrint.h"
#include "ReceiptSources.h"
#include "SaleMember.h"

bool hasCategoryVat(Database &db)
{
    // Any row in tppnkategori turns on the PPN column of the reprint's layout.
    return db.scalar(QStringLiteral("select count(*) from tppnkategori")).toInt() > 0;
}

void reprintSale(MainState &state, qint64 number, QWidget *parent)
{
    const std::optional<ReceiptSale> sale = readStoredSale(state.CN1, number, state.UserName);
    if (!sale) {
        dialogs().information(QStringLiteral("Nomor Penjualan %1 tidak ditemukan!").arg(number));
        return;
    }
    // The member's phone fills the template's telp; for an unknown member, the phone of a default
    // SaleMember is used.
    const QString phone = loadSaleMember(state.CN1, sale->memberId).value_or(SaleMember{}).phone;
    try {
        printSaleReceipt(state, ReceiptLayout::of(state, hasCategoryVat(state.CN1)), *sale, phone,
                         parent);
    } catch (const std::exception &e) {
        // Printer and template errors reach the user here as a warning text.
        dialogs().warning(QString::fromStdString(e.what()));
    }
}

bool requeueReceiptMessage(Database &db, qint64 number)
{
    // Every toutbox row with this number goes back to 'antrian'; the result is true when at least
    // one row changed.
    return db.execute(QStringLiteral("update toutbox set sts='antrian' where nomor=:n"),
                      {{QStringLiteral(":n"), number}})
           > 0;
}
