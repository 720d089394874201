#pragma once

#include "Money.h"
#include "PurchaseContext.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Database;

// Paid purchases of one item posted straight from the item list, written by the purchase
// save: the item's current cost is the price, so its cost and selling prices stay as they
// are, and the document is "Lunas" for its whole amount.

// Buys the quantity from the supplier; returns the purchase number. Throws PurchaseError
// (an unknown item, no supplier, a quantity not above 0) or DbError, writing nothing.
qint64 postQuickPurchase(Database &db, const PurchaseContext &ctx, const QString &code,
                         const QString &supplier, Money quantity);

// Goods that come in with serial numbers: one unit per serial.
struct SerialStockIn {
    QString code;
    QString supplier;
    QDate expiry;
    QStringList serials;
    bool numericRun = false; // the serials are a run of numbers ("Urut")
};

// Buys one unit per serial and records each serial with its expiry date under the purchase
// number, all in one transaction. Throws PurchaseError listing the serials that may not come
// in (see refusedSerials), writing nothing.
qint64 postSerialStockIn(Database &db, const PurchaseContext &ctx, const SerialStockIn &in);
