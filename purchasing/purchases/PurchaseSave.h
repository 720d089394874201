#pragma once

#include "PurchaseContext.h"
#include "PurchaseLine.h"

#include <optional>

class Database;

struct SavedPurchase {
    qint64 number = 0;
    std::optional<qint64> reversal; // an edit's reversal document
};

// Saves the purchase in one transaction: for an edit the reversal of the replaced version
// first (its serial numbers and supplier payments then belong to the new version), then the
// number, serial numbers, header, the items' stock, cost, last price and selling prices, the
// lines, the stock-value snapshot and every central copy. The costs and totals are worked
// out here from the lines and the stock read inside the transaction. Throws PurchaseError
// (or DbError) with nothing written.
SavedPurchase savePurchase(Database &db, const PurchaseContext &ctx, const PurchaseDocument &doc);
