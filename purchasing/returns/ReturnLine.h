#pragma once

#include "Money.h"
#include "PurchaseContext.h"
#include "PurchaseLine.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// One line of a sale or purchase as a return offers it: a grid row of its own, so the same
// item on two lines stays two lines.
struct ReturnLine {
    qint64 sourceId = 0; // tjual_d.id or tbeli_d.id
    int position = 0;    // the line's place in its document, part of its central key
    QString kodebrg;
    QString namabrg;
    QString unit;     // the line's unit
    QString baseUnit; // the item's first unit
    QString keterangan;
    Money jumlah; // still returnable, in the line's unit
    Money price;  // a sale: the final unit price; a purchase: the cost of one line unit
    Money hargabeli; // a sale: the cost of one line unit
    Money ppn;       // a sale: VAT percent of the line
    Money kali = 1;
    Money direturn; // returned by this document, in the line's unit
};

// The refusal of a return, or nothing: a quantity below 0 or above what is left on its
// line, or nothing returned at all.
std::optional<QString> returnRefusal(const QList<ReturnLine> &lines);

// The helpers both returns write with, inside the caller's transaction.

// The next number of the return table, read with a lock; the table's key refuses a number
// another station took meanwhile.
qint64 nextReturnNumber(Database &db, const QString &table);

// What is still returnable on the document line, read with a lock; throws PurchaseError when
// the line is not of the document or the quantity is more than that.
Money lockReturnable(Database &db, const QString &lineTable, const QString &documentColumn,
                     qint64 document, const ReturnLine &line);

// Moves the item's stock by the change (a stock item only) and queues its central copy;
// returns the stock after it, 0 for a non-stock or removed item.
Money moveReturnStock(Database &db, const PurchaseContext &ctx, const QString &code,
                      Money change, StockTarget target);

// The stock value after the return, in its header; local only.
void snapshotReturnStock(Database &db, const QString &table, qint64 number);
