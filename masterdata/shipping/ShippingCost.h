#pragma once

#include "Money.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The weight a parcel is charged for, from a weight text in grams (its digits only).
struct ChargedWeight {
    Money kg;                   // grams / 1000, never below 1
    bool raisedToOneKg = false; // a weight under 1 kg: the edit then shows 1000 grams
};
// An empty text counts as 1 kg and is left as it is.
ChargedWeight chargedWeight(const QString &weightText);

// A service of a courier and the tongkir columns (1..3) that price it.
struct CourierService {
    QString name;
    int rateColumn = 1;
    int secondRateColumn = 0; // 0: no second rate shown
    bool flatUpToThreeKg = false;
};
// "POS": Kilat, Ekonomi; "JNE": REG, OKE, YES.
const QList<CourierService> &courierServices(const QString &courier);

// kg x rate; a flat service charges the rate up to 3 kg and the second rate per kg above.
// The cost is rounded to whole rupiah, halves up: 1.25 kg at 9,999 is 12,499.
Money shippingCost(const CourierService &service, Money kg, Money rate, Money secondRate);

// The courier names of the manual tab, kept as comma text in topsi "exp".
QStringList loadCouriers(Database &db);
// Rewrites the list in one transaction.
void storeCouriers(Database &db, const QStringList &couriers);
