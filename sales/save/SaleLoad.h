#pragma once

#include "SaleDocument.h"
#include "SaleLine.h"
#include "StockPosting.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

// A saved sale read back into cart rows for an edit.
struct SaleForEdit {
    qint64 number = 0;
    QString memberId;
    QString alias;
    QString paymentType; // "Lunas" or "Tempo"
    QDateTime saleDate;
    QDate dueDate;
    Money shipping;
    Money discount;
    Money donation;
    Money points;      // what the sale earned; the member's points shown exclude them
    Money depositBack; // the deposit the edit gives back: paid with less change kept
    Money changeKept;  // the change the sale put into the member's deposit
    QString courier;
    QString courierService;
    // The sale's own payment lines without the change row: the payment dialog reads
    // amounts by their digits, so a loaded "-5000" change would turn into a payment.
    // Collections are not the sale's own payment.
    QList<PaymentLine> payments;
    QList<SaleLine> lines;
    QStringList serials; // "serial=item code"
};

// The sale with its payments, courier and lines as they were sold (price, cost, unit,
// contents, discounts, note, shop or warehouse), each line's starting stock counting what the sale
// took, and its serials; nothing when no sale has the number. A line whose item was deleted refuses
// the load (DocumentRefused) rather than being dropped.
std::optional<SaleForEdit> loadSaleForEdit(const StockContext &ctx, qint64 number);
