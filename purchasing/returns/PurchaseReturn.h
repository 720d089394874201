#pragma once

#include "ReturnLine.h"

#include <QDate>
#include <QDateTime>

// Goods sent back to the supplier against a saved purchase.

// The partner is the supplier; a line's price is the cost of one line unit (the base unit's
// cost times the contents).
struct PurchaseForReturn : DocumentForReturn {
    qint64 nobeli = 0;
};

// The purchase with what is still returnable on each line, or nothing when there is no
// current purchase of that number (a replaced or cancelled one is not found).
std::optional<PurchaseForReturn> loadPurchaseForReturn(Database &db, qint64 nobeli);

struct PurchaseReturnTotals {
    Money remaining; // what stays bought
    Money returned;
    Money balance; // paid less what stays bought
    QString paymentType;
};
// Summed over every row, each valued in its own unit.
PurchaseReturnTotals purchaseReturnTotals(const QList<ReturnLine> &lines, Money paid);

// The question to ask before saving, for each returned line valued above its own price,
// both in whole rupiah as the grid shows them.
QStringList priceQuestions(const QList<ReturnLine> &lines);

struct PurchaseReturnDocument {
    qint64 nobeli = 0;
    QDateTime tglreturn;
    QList<ReturnLine> lines;
};

// Saves the return in one transaction: the number, the header, the purchase lowered by the
// returned gross (its total by that with its discount and VAT share, so what is owed to the
// supplier falls with it), its lines marked, the goods taken out of the stock they went
// into, the return lines, the stock-value snapshot and every central copy. Returns the
// number; throws PurchaseError with nothing written, also when the return would take the
// purchase's gross or net amount below that of its lines with a total below 0 (0 without).
qint64 savePurchaseReturn(Database &db, const PurchaseContext &ctx,
                          const PurchaseReturnDocument &doc);
