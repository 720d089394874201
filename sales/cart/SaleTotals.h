#pragma once

#include "SaleLine.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The whole part of a point quotient, plus 1 when its fraction is above the threshold.
Money roundPoints(Money value, Money threshold);

// Total, net unit price and cost of one row from its price, quantity and discounts.
void computeRow(SaleLine &line);

// Cuts the row to the stock when the shop forbids selling without stock: the quantity in
// base units may not exceed the stock read at the scan. Items of the categories that keep
// no stock are never cut. Gives the message when the row was cut, and recomputes it.
std::optional<QString> applyStockGuard(SaleLine &line, bool forbidSaleWithoutStock);

// What the totals need besides the rows.
struct TotalsInput {
    QString memberId;
    Money pointMultiple; // the member's spend per point
    Money startPoints;   // "Poin Awal"
    int promoItemCount = 0;
    Money discount;
    Money shipping;
    Money paid;
    Money donation;
    // Shop options.
    int pointSystem = 0;               // 0 per member, 1 by item status
    int pointCondition = 0;            // 0 any promo row, 1 every promo item, 2 no condition
    int pointSource = 0;               // 0 all items, 1 promo items only
    int pointItems = 0;                // one point per this many rows; 0 none
    Money pointValue;                  // rupiah of one point
    QMap<QString, QString> pointRates; // spend per point by item status
    int vatPercent = 0;                // global VAT on top of the rows' own
};

struct SaleTotals {
    Money saleValue;
    Money costValue;
    qint64 weight = 0; // grams
    Money itemQuantity;
    QMap<QString, Money> statusTotals;
    Money salePoints; // earned by the cart, item points included
    Money itemPoints;
    Money vatAmount;
    Money amountDue;
    Money remainder;
    Money totalPoints; // held before the sale and earned by it

    Money salePointsValue(Money pointValue) const { return salePoints * pointValue; }
};

// Every total of the cart, rebuilt from the rows (each recomputed first).
SaleTotals computeTotals(QList<SaleLine> &lines, const TotalsInput &in);

// The two 20-character lines of the pole display: the row's quantity, name and total, then
// the amount due right-aligned.
QString poleText(const QString &quantity, const QString &name, const QString &rowTotal,
                 const QString &amountDueCaption);
