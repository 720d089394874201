#pragma once

#include "Money.h"
#include "PurchaseLine.h"

#include <QString>

class Database;

// An item's stock as a purchase document finds and leaves it.
struct StockAfter {
    Money stokakhir;
    Money sg;
};

// Moves an item's total stock (and its warehouse part for the warehouse) by the change,
// relative to what the row holds, and reads the result back inside the transaction.
StockAfter moveStock(Database &db, const QString &code, Money change, StockTarget target);
