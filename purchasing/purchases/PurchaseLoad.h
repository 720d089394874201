#pragma once

#include "PurchaseLine.h"

#include <QString>

#include <optional>

class Database;

// A saved purchase as the entry window shows it for editing.
struct LoadedPurchase {
    PurchaseDocument doc; // replaces = the loaded number
    QString supplierName;
    QString tipebayar;
    bool dueDateStored = false; // "Tempo": the stored due date; else the window keeps its own
};

// Loads purchase `number` for an edit: its header, and its lines on "PEMBELIAN 1" with the
// stored unit, contents, stock and cost before the purchase, the item's current selling
// prices, and the costs derived again from the stored discount and VAT. Quantities already
// returned to the supplier stay out (the line keeps what is left, at its own price). Throws
// PurchaseError when the purchase is missing, no longer current, or holds an item that
// was deleted since, so an edit never drops a line silently.
LoadedPurchase loadPurchase(Database &db, qint64 number);

// What payments and returns changed on purchase `number`, read with `lock` (empty or the
// dialect's lock clause) on its header.
PaidAndReturned paidAndReturned(Database &db, qint64 number, const QString &lock = {});

// Locks the header of purchase `number` and throws PurchaseError when a supplier payment (or
// its cancel) or a return changed it since the edit window loaded `loaded`.
void refuseChangedSinceLoad(Database &db, qint64 number, const PaidAndReturned &loaded);

// The name of the supplier, or nothing when there is no such supplier.
std::optional<QString> supplierNameOf(Database &db, const QString &code);
