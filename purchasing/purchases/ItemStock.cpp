/*
 * Applies a stock change to one item and reads back its resulting stokakhir and sg. A warehouse
 * change moves both columns, and any other target moves only stokakhir; a negative change lowers
 * them.
 */
#include "ItemStock.h"

#include "Database.h"

StockAfter moveStock(Database &db, const QString &code, Money change, StockTarget target)
{
    const std::pair<QString, QVariant> key{QStringLiteral(":k"), code};
    if (target == StockTarget::Warehouse)
        db.execute(QStringLiteral("update tm_barang set stokakhir=stokakhir+:n,sg=sg+:g "
                                  "where kodebrg=:k"),
                   {{QStringLiteral(":n"), change.toVariant()},
                    {QStringLiteral(":g"), change.toVariant()},
                    key});
    else
        db.execute(QStringLiteral("update tm_barang set stokakhir=stokakhir+:n where kodebrg=:k"),
                   {{QStringLiteral(":n"), change.toVariant()}, key});
    QSqlQuery q =
        db.exec(QStringLiteral("select stokakhir,sg from tm_barang where kodebrg=:k"), {key});
    // When no item has that code, the update changed nothing and an empty StockAfter is returned.
    if (!q.next())
        return {};
    return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1))};
}
