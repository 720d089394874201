#pragma once

#include "CollectionWrites.h"
#include "SaleDocument.h" // DepositMethod

#include <QList>

// What the cashier pays now on one of the member's sales.
struct SettlementLine {
    qint64 number = 0;
    Money amount;
};

// A member's sales settled together.
struct Settlement {
    QString memberId;
    QString memberName;
    QDate paidOn;
    QString method; // "TUNAI", "SALDO", ...
    Money discount;
    QList<SettlementLine> lines; // lines of 0 are left out
};

struct SavedSettlement {
    qint64 id = 0; // the collection
    QList<PaidSale> sales;
    qint64 expenseId = 0; // the discount's tpengeluaran row, 0 when none
    Money depositAfter;   // with "SALDO": the member's deposit after it
};

// Sum of the amounts to pay, before the discount.
Money settlementTotal(const Settlement &settlement);

// Settles the member's sales in one transaction: each sale is read again under a lock
// and raised by its amount (see paySale) with its payment line and record; a discount is
// booked as the expense "Diskon Pelunasan"; with "SALDO" the member's deposit, read under
// a lock, falls by the amount less the discount with a history row. Every row carries the
// collection id. Throws DocumentRefused with nothing written for a negative amount or
// discount, nothing to pay, a discount above the amount, a sale of another member, an
// overpayment or a deposit that is short.
SavedSettlement settleSales(const StockContext &ctx, const Settlement &settlement);
