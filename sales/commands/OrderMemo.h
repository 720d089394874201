#pragma once

#include "SaleLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the order memo shows of the shop and the cart.
struct OrderMemo {
    QString company;
    QString info1;
    QString info2;
    int width = 40;   // receipt characters
    QString saleDate; // in the short date format
    QString memberId;
    QString memberName;
    QString address;
    QString city;
    QString phone;
    QList<SaleLine> lines;
    QString saleValue; // "Total Nilai" as shown
    Money shipping;
    QString shippingText; // "Ongkir" as shown
    QString courier;
    QString courierService;
    QString amountDue;  // "Total ++" as shown
    QStringList footer; // the receipt's five footer lines
};

// The memo's lines, ready to copy to a customer: the shop, the member, each row's name and
// "quantity x price = total", the totals (shipping only when charged) and the footer.
QStringList orderMemoLines(const OrderMemo &memo);

// The text of a file of the working folder for the clipboard: its lines, each ended by
// CR LF. Nothing when the file is missing.
std::optional<QString> clipboardFileText(const QString &path);
