#pragma once

#include "SaleDocument.h"
#include "StockPosting.h"

// What the save leaves for the receipt, the outbox and the total window: values read at
// the commit, so nothing after it reads the window's controls.
struct SavedSale {
    qint64 number = 0;
    QString waNumber;    // "0" for the walk-in member
    Money depositAfter;  // the member's deposit balance after the sale
    Money pointsAfter;   // the member's points after the sale
    Money changeDeposit; // the change put into the deposit
    QString paymentType; // "Lunas" or "Tempo"
};

// Saves the sale in one transaction: for an edit the replaced version's reversal
// (reverseSale, "Diedit") and the new sale as "Editan" with noasal the replaced number; the parked sales it took up (refused when one is
// gone), the number, the serial numbers (refused when one is sold), the header, the
// member's points and deposit with their history, the payment rows and the change row,
// the lines with their stock and pack breaks, the stock-value snapshot and every central
// copy. Amounts and stock move relatively and what is read back goes to the central copy.
// Throws DocumentRefused (or DbError) with nothing written.
SavedSale saveSale(const StockContext &ctx, const SaleDocument &sale);
