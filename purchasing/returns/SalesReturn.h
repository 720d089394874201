#pragma once

#include "ReturnLine.h"

#include <QDate>
#include <QDateTime>

// Goods a customer brings back against a saved sale.

// The partner is the member; the lines are every line, those of removed items too.
struct SaleForReturn : DocumentForReturn {
    qint64 nojual = 0;
    Money nilaiongkir;
    Money nilaidonasi;
};

// The sale with what is still returnable on each line, or nothing when there is no current
// sale of that number (a replaced or cancelled one is not found).
std::optional<SaleForReturn> loadSaleForReturn(Database &db, qint64 nojual);

// A line's value with its VAT: whole rupiah (a half to the even neighbour) when it has VAT.
Money withLineVat(Money value, Money ppn);

struct SalesReturnValues {
    Money remaining; // what stays sold, with VAT
    Money returned;  // with VAT
    Money cost;
};
SalesReturnValues salesReturnValues(const ReturnLine &line);

struct SalesReturnTotals {
    Money remaining;
    Money returned;
    Money cost;
    Money quantity;   // still returnable, summed
    Money withExtras; // "Total ++": remaining with shipping and donation
    Money balance;    // paid less "Total ++"
    QString paymentType;
};
// Summed over every row.
SalesReturnTotals salesReturnTotals(const QList<ReturnLine> &lines, Money shipping, Money donation,
                                    Money paid);

struct SalesReturnDocument {
    qint64 nojual = 0;
    QDateTime tglreturn;
    QString paymentType;
    QList<ReturnLine> lines;
};

// Saves the return in one transaction: the number, the header, the sale's value and lines
// lowered and marked by what is returned, the goods back in stock, the return lines, the
// stock-value snapshot and every central copy. The quantities are checked against the sale
// lines read with a lock. Returns the number; throws PurchaseError with nothing written.
qint64 saveSalesReturn(Database &db, const PurchaseContext &ctx, const SalesReturnDocument &doc);
