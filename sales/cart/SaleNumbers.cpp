#include "SaleNumbers.h"

#include "StockPosting.h"
#include "Transaction.h"

namespace {

qint64 taken(Database &db, const QString &counter)
{
    // Joins the caller's transaction; alone, the number is taken in one of its own.
    Transaction tx(db);
    const qint64 number = takeNumber(db, counter);
    tx.commit();
    return number;
}

} // namespace

qint64 nextSaleNumber(Database &db)
{
    return taken(db, QStringLiteral("nojual"));
}

qint64 nextPendingNumber(Database &db)
{
    return taken(db, QStringLiteral("nopending"));
}
