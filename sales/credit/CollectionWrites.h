#pragma once

#include "CreditSale.h"
#include "StockPosting.h"

// One sale's part of a collection, as written.
struct PaidSale {
    qint64 number = 0;
    qint64 paymentId = 0; // its tbayarjual row
    Money amount;
    Money owedBefore; // hutang: positive while owed
    Money owedAfter;  // sisa: positive while owed, 0 when paid up
    QString paymentType;
};

// The first tbayarjual id free, taken inside the caller's transaction; it is also the id
// of the collection whose first row it becomes.
qint64 nextPaymentId(Database &db);

// Writes one sale's part of the collection inside the caller's transaction, each row with
// its central copy: the sale's paid amount (from the locked figure) and fee, its payment
// line with the method and its payment record. Refuses a replaced sale, an amount of 0 or
// less and one above what is owed (with the fee).
PaidSale paySale(const StockContext &ctx, const CreditSale &locked, qint64 collectionId,
                 qint64 paymentId, QDate paidOn, Money amount, Money fine, const QString &method);
