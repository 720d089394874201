/*
 * Posts a one-item stock count or disposal straight from an item code and a quantity. Each
 * function checks the quantity first, then, inside runSave, locks the item's row with lockItem,
 * builds a one-line StockCount or Disposal from the stored values and passes it to saveStockCount
 * or saveDisposal. Those writers therefore apply the same checks and central copies as they do for
 * full documents.
 */
#include "QuickPostings.h"

#include "Database.h"
#include "Disposal.h"
#include "SaveRun.h"
#include "StockCount.h"
#include "StockPosting.h"

#include <QSqlQuery>

namespace {

struct LockedItem {
    QString namabrg;
    QString satuan;
    QString keterangan;
    Money stokakhir;
    Money hargabeli;
};

// The item as stored, its row locked until the posting commits.
LockedItem lockItem(const StockContext &ctx, const QString &code)
{
    QSqlQuery q = ctx.db.exec(
        QStringLiteral("select namabrg,satuan,keterangan,stokakhir,hargabeli from tm_barang "
                       "where kodebrg=:k")
            + ctx.db.dialect().forUpdate(),
        {{QStringLiteral(":k"), code}});
    if (!q.next())
        throw DocumentRefused(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
    // Values are read by position, so this list must follow the column order of the select above.
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            Money::fromVariant(q.value(3)), Money::fromVariant(q.value(4))};
}

} // namespace

qint64 postQuickCount(const StockContext &ctx, const QString &code, Money counted)
{
    // A count of 0 is allowed and empties the stock. The check runs before runSave, so a negative
    // count never opens a transaction.
    if (counted.isNegative())
        throw DocumentRefused(QStringLiteral("Jumlah tidak boleh kurang dari 0!"));
    return runSave(ctx.db, [&] {
        const LockedItem item = lockItem(ctx, code);
        // stokpc is the stokakhir read under the lock. For example, a recorded 12 counted as 10
        // moves the stock by -2. lastCount is read in the same transaction, so the overlap check
        // passes unless another count was saved in between.
        StockCount count{ctx.now,
                         {{code, item.namabrg, item.satuan, item.stokakhir, counted, item.hargabeli,
                           lastCountOf(ctx.db, code)}}};
        // The recorded stock was read under the lock, so moving by the difference sets the count.
        const qint64 number = saveStockCount(ctx, count);
        return number;
    });
}

qint64 postQuickDisposal(const StockContext &ctx, const QString &code, Money quantity)
{
    if (quantity <= Money())
        throw DocumentRefused(QStringLiteral("Jumlah harus lebih dari 0!"));
    return runSave(ctx.db, [&] {
        const LockedItem item = lockItem(ctx, code);
        // Number 0 makes saveDisposal take the next disposal number, with no old lines to give
        // back.
        const Disposal disposal{
            0,
            ctx.now,
            {{code, item.namabrg, item.satuan, quantity, item.hargabeli, item.keterangan}}};
        const qint64 number = saveDisposal(ctx, disposal);
        return number;
    });
}
