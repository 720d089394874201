/*
 * Moves quantity between the shop and warehouse parts of an item's stock. tm_barang keeps the
 * total in stokakhir and the warehouse part in sg, and the shop part is their difference.
 * moveRefusal checks an amount against the source side; the dialog uses it and moveStockPlace
 * checks again. moveStockPlace repeats the check under a row lock inside runSave, logs the move in
 * tdatapindah and shifts sg only, so stokakhir stays unchanged.
 */
#include "StockMove.h"

#include "Database.h"
#include "NumberText.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

QStringList moveDirectionTexts()
{
    return {QStringLiteral("Dari Gudang Ke Toko"), QStringLiteral("Dari Toko Ke Gudang")};
}

QString moveDirectionText(MoveDirection direction)
{
    // The index follows the order of moveDirectionTexts, which is also the dialog's combo order.
    return moveDirectionTexts().at(direction == MoveDirection::WarehouseToShop ? 0 : 1);
}

std::optional<QString> moveRefusal(MoveDirection direction, Money amount, Money shop,
                                   Money warehouse)
{
    const Money source = direction == MoveDirection::WarehouseToShop ? warehouse : shop;
    // Moving the whole source side is allowed. For example, with warehouse 5, moving 5 passes,
    // while moving 6 gives "Jumlah max 5!".
    if (amount > source)
        return QStringLiteral("Jumlah max ") + plainNumberText(source) + u'!';
    return std::nullopt;
}

void moveStockPlace(const StockContext &ctx, const QString &code, MoveDirection direction,
                    Money amount)
{
    // A zero or negative amount is refused before any transaction starts.
    if (amount <= Money())
        throw DocumentRefused(QStringLiteral("Jumlah harus lebih dari 0!"));
    runSave(ctx.db, [&] {
        const Binds key{{QStringLiteral(":k"), code}};
        // The row is read for update, so a concurrent move waits and cannot pass the check on
        // figures about to change.
        QSqlQuery item =
            ctx.db.exec(QStringLiteral("select stokakhir,sg from tm_barang where kodebrg=:k")
                            + ctx.db.dialect().forUpdate(),
                        key);
        if (!item.next())
            throw DocumentRefused(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
        const Money total = Money::fromVariant(item.value(0));
        const Money warehouse = Money::fromVariant(item.value(1));
        // The shop side is derived as total minus warehouse, the same way the dialog's setItem
        // derives it.
        if (const auto refusal = moveRefusal(direction, amount, total - warehouse, warehouse))
            throw DocumentRefused(*refusal);

        // The sign follows the effect on sg. For example, moving 3 to the shop logs jml -3 and
        // lowers sg by 3.
        const Money change = direction == MoveDirection::WarehouseToShop ? -amount : amount;
        ctx.db.execute(QStringLiteral("insert into tdatapindah(kodebrg,jml,ket,userid,dt,host) "
                                      "values(:k,:j,:t,:u,:d,:h)"),
                       {{QStringLiteral(":k"), code},
                        {QStringLiteral(":j"), change.toVariant()},
                        {QStringLiteral(":t"), moveDirectionText(direction)},
                        {QStringLiteral(":u"), ctx.userId},
                        {QStringLiteral(":d"), ctx.db.dialect().dateTime(ctx.now)},
                        {QStringLiteral(":h"), ctx.hostId}});
        // Only the warehouse part changes, and no central copy is queued.
        ctx.db.execute(QStringLiteral("update tm_barang set sg=sg+:j where kodebrg=:k"),
                       {{QStringLiteral(":j"), change.toVariant()}, {QStringLiteral(":k"), code}});
    });
}
