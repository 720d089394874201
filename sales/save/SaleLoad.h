#pragma once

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
    QList<SaleLine> lines;
    QStringList serials; // "serial=item code"
};

// The sale with its lines as they were sold (price, unit, contents, discounts, note, shop
// or warehouse), each line's starting stock counting what the sale took, and its serials;
// nothing when no sale has the number. A line whose item was deleted refuses the load
// (DocumentRefused) rather than being dropped.
std::optional<SaleForEdit> loadSaleForEdit(const StockContext &ctx, qint64 number);
