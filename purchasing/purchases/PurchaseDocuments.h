#pragma once

#include "DocumentVersion.h"
#include "PurchaseContext.h"
#include "PurchaseMath.h"

#include <QHash>

#include <QStringList>

class Database;

// The purchase documents under their versioning rule: a saved document is never changed
// but for its status word; an edit or a cancel writes a reversal document with the
// amounts and quantities negated and puts back the stock the version brought in.

// Raises the counter tnomor.nobeli and reads it back, inside the writer's transaction,
// so a failed save takes its number back and two stations never share one.
qint64 nextPurchaseNumber(Database &db);

// What a saved purchase brought in and still keeps (less what went back to the supplier),
// per item: base units at the cost per base unit of each line; a returned line's at the
// cost an edit derives for what is left of it, so that an unchanged edit keeps the cost.
QHash<QString, QList<BoughtQuantity>> keptGoods(Database &db, qint64 number);

// Marks the saved purchase with the status ("Diedit" or "Dibatalkan") only when it is still
// a current version, and writes its reversal document with that status; returns the
// reversal's number. Throws PurchaseError when the purchase is missing or already replaced
// or cancelled. Joins the caller's transaction.
qint64 reversePurchase(Database &db, const PurchaseContext &ctx, qint64 number,
                       const QString &status);

// Cancels a saved purchase in one transaction: its reversal ("Dibatalkan"), and its serial
// numbers that no sale or transfer holds retired. Returns the reversal's number.
qint64 cancelPurchase(Database &db, const PurchaseContext &ctx, qint64 number);

// Records the supplier's tax-invoice number of a purchase of any status; throws PurchaseError
// when the purchase is missing or the number is longer than its column.
void setTaxInvoiceNumber(Database &db, const PurchaseContext &ctx, qint64 number,
                         const QString &taxInvoice);
