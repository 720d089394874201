#pragma once

#include "CollectionWrites.h"

// Takes one instalment of a credit sale in one transaction: the sale is read again under
// a lock, its late fee worked out for the payment day (replacing the stored one), and the
// sale, an "Angsuran" payment line and the payment record are written with their central
// copies under a new collection id. Throws DocumentRefused with nothing written for a
// missing, replaced or paid-up sale, an amount of 0 or less, or an overpayment.
PaidSale payInstalment(const StockContext &ctx, qint64 number, QDate paidOn, Money amount,
                       Money lateFeePercent);
