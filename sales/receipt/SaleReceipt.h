#pragma once

#include "SaleDocument.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MainState;

// The shop's receipt settings: width, head and foot texts, and the optional lines.
struct ReceiptLayout {
    int width = 40;
    QString company;
    QString info1;
    QString info2;
    QStringList footer;
    bool printAddress = false;
    bool printNik = false;
    bool printBill = false;
    bool printDiscount = false;
    bool printLineNumbers = false;
    bool printPoints = false;
    int vatPercent = 0;
    bool categoryVat = false; // a PPN column: some category has its own VAT

    static ReceiptLayout of(const MainState &state, bool categoryVat);
};

// One printed line of the sale.
struct ReceiptItem {
    QString code;
    QString name;
    QString note;
    QString unit;
    Money quantity;
    Money price;
    Money discountTotal;
    Money discountPercent;
    Money vatPercent;
    Money total;
};

// Everything a receipt shows, taken at the commit or read back from the database; the
// receipt never reads a window.
struct ReceiptSale {
    bool reprint = false; // read back from the database: the stored figures only
    qint64 number = 0;
    QString cashier;
    QString dateText;
    QDate saleDay; // the invoice template's sale date
    QString memberId;
    QString memberName;
    QString alias;
    QString address;
    QString city;
    QString nik;
    QString paymentType;
    QString dueText;
    QDate dueDay; // the invoice template's due date
    Money bill; // the member's open receivable before the sale
    QList<ReceiptItem> items;
    QStringList serials; // "serial=item code"
    Money saleValue;
    Money vat;
    Money shipping;
    Money donation;
    Money discount;
    Money amountDue;
    QList<PaymentLine> payments;
    Money depositAfter;
    Money remainder;
    Money lineDiscounts;
    Money points;
    Money totalPoints;
    Money changeDeposit;
};

// The figures line of an item: quantity, unit, price, discount and VAT (as the layout
// prints them) and total, right-aligned to the width; without the unit when too long.
QString itemFigures(const ReceiptLayout &layout, const ReceiptItem &item);
// A rule of "-" across the width.
QString receiptRule(int width);
// A label and its value right-aligned in 11 characters, the pair right-aligned to the width.
QString receiptPair(int width, const QString &label, const QString &value);

// The receipt's text lines for "Dot Matrix", "Thermal" and the WA message.
QStringList receiptLines(const ReceiptLayout &layout, const ReceiptSale &sale);

// The lines as one raw text: control characters that a cashier's text could carry are
// dropped, five blank lines feed the paper past the tear bar.
QString rawReceiptText(const QStringList &lines);
// The lines with the five blank lines that feed a dot-matrix printer's paper.
QStringList withPaperFeed(const QStringList &lines);

// The outbox message: each line trimmed and without control characters, followed by "<>".
QString outboxText(const QStringList &lines);
