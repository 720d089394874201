#pragma once

#include <QString>

class Database;
struct MessageStation;

// The document messages "beli" (a paid one-item purchase) and "opname" (a one-item stock
// count), each saved by the writer of its entry window in one transaction with its central
// copies. The document is recorded under the first level-1 user, not the logged-in one.
// Both throw StoreMessageRefused (or the writer's error) with nothing written.

// The supplier a purchase message is booked to: the first by code, empty when none.
QString messageSupplier(Database &db);

// Buys the quantity ("." as decimal point) of the item at its cost, paid in full.
void ApplyPurchaseMessage(const MessageStation &station, const QString &supplierCode,
                          const QString &itemCode, const QString &quantityText);

// Sets the item's stock to the count ("." as decimal point), whatever its category.
void ApplyOpnameMessage(const MessageStation &station, const QString &itemCode,
                        const QString &countText);
