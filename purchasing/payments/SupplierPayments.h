#pragma once

#include "PurchaseContext.h"

class Database;

// Cancels a supplier payment in one transaction: the purchase's paid amount, read again
// under a lock, falls by the payment, its payment type becomes "Tempo" when the purchase
// is then still owed, and the payment row goes; each write with its central copy. The
// other payments of the purchase keep what they recorded. Throws PurchaseError when the
// payment is no longer there.
void cancelSupplierPayment(Database &db, const PurchaseContext &ctx, qint64 id);
