#pragma once

#include "StockPosting.h"

#include <QList>

// Deletes the collection a payment record belongs to, whole, in one transaction: every
// sale it paid is read again under a lock and lowered by its part (back to "Tempo" while
// owed), its payment lines, discount expense and payment records go, a deposit it took is
// refunded with a history row; each with its central copy found by the collection id. A
// record older than collection ids goes alone. Throws DocumentRefused when the record is
// no longer there.
void deleteCollection(const StockContext &ctx, qint64 paymentId);

// The sale numbers of the collection the payment record belongs to, in record order (the
// record's own sale alone for a record older than collection ids; none when it is gone).
QList<qint64> collectionSales(Database &db, qint64 paymentId);
