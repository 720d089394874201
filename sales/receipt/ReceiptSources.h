#pragma once

#include "ReportData.h"
#include "SaleReceipt.h"
#include "SaleSave.h"

#include <optional>

class Database;

// The receipt of a sale just saved, from the document and what the save read back.
// address holds alamat, kota and nik of the member as stored.
ReceiptSale receiptOfSave(const SaleDocument &sale, const SavedSale &saved,
                          const QStringList &address, Money bill, const QString &cashier,
                          const QDateTime &now);
// alamat, kota and nik of the member.
QStringList memberAddress(Database &db, const QString &memberId);

// A stored sale as the reprint shows it: header, member, lines and payment rows read back;
// the cashier is the one printing. Nothing when no sale has the number.
std::optional<ReceiptSale> readStoredSale(Database &db, qint64 number, const QString &cashier);

// The "Inkjet" templates' data: the one-row source "tjual_m" (the header with the member's
// name, address and phone, total, sisa and tempo: the payment type and due date of a sale
// on credit), the source "tjual_d" and the variables perusahaan, info1 and info2.
ReportData saleReportData(const ReceiptSale &sale, const QString &phone,
                          const ReceiptLayout &layout);

// The receipt message for the outbox, when the number is long enough to be one (ten
// characters or more); written after the sale's commit, without a central copy.
bool queueReceiptMessage(Database &db, qint64 number, const QString &waNumber, const QString &text,
                         const QDateTime &now);
