#include "QuickPurchase.h"

#include "Clock.h"
#include "Database.h"
#include "ItemRecord.h"
#include "PurchaseEntry.h"
#include "PurchaseSave.h"
#include "SaveRun.h"
#include "SerialNumbers.h"

namespace {

// A one-line purchase of the item as stored now, at its cost. The line is of the unit grid
// so that its total is the exact cost times the quantity (the cost stays to the last
// decimal) and the selling prices written back are those just read.
PurchaseDocument purchaseOf(Database &db, const QString &code, const QString &supplier,
                            Money quantity)
{
    if (quantity <= Money())
        throw PurchaseError(QStringLiteral("Jumlah harus lebih dari 0!"));
    // Locks the row first, so the stock and cost on the line are those the save moves on.
    db.scalar(QStringLiteral("select kodebrg from tm_barang where kodebrg=:k")
                  + db.dialect().forUpdate(),
              {{QStringLiteral(":k"), code}});
    const std::optional<ItemRecord> item = readItem(db, code);
    if (!item)
        throw PurchaseError(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
    PurchaseLine line = lineForItem(*item, quantity, LineGrid::Units);
    line.total = item->hargabeli * quantity;
    PurchaseDocument doc;
    doc.kodesupplier = supplier.trimmed();
    doc.nonota = QStringLiteral("0");
    doc.tglbeli = Clock::now().date();
    doc.jatuhtempo = doc.tglbeli;
    doc.paid = line.total;
    doc.lines = {line};
    return doc;
}

} // namespace

qint64 postQuickPurchase(Database &db, const PurchaseContext &ctx, const QString &code,
                         const QString &supplier, Money quantity)
{
    return runSave(db, [&] {
        const qint64 number =
            savePurchase(db, ctx, purchaseOf(db, code, supplier, quantity)).number;
        return number;
    });
}

qint64 postSerialStockIn(Database &db, const PurchaseContext &ctx, const SerialStockIn &in)
{
    return runSave(db, [&] {
        if (in.serials.isEmpty())
            throw PurchaseError(QStringLiteral("Total Tidak Boleh Kurang Dari 1!"));
        if (const QStringList refused = refusedSerials(db, in.serials, in.numericRun);
            !refused.isEmpty())
            throw PurchaseError(refusedSerialsMessage(refused));
        PurchaseDocument doc = purchaseOf(db, in.code, in.supplier, Money(int(in.serials.size())));
        for (const QString &serial : in.serials)
            doc.serials.append({in.code, serial, in.expiry});
        const qint64 number = savePurchase(db, ctx, doc).number;
        return number;
    });
}
