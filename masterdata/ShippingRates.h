#pragma once

#include "Money.h"

#include <QString>

class Database;

// A row of tongkir as the rates window's edits hold it; the rates as typed.
struct RateEntry {
    QString city;
    QString district;
    QString postalCode;
    QString rate1;
    QString rate2;
    QString rate3;
};

// A typed rate as whole rupiah: its digits only, 0 when it has none.
Money rateFromText(const QString &typed);

// Whether the postal code, city or district is missing; the rates may stay empty.
bool incompleteRate(const RateEntry &entry);

// The rate table lives in the local database only: nothing is queued centrally.
void insertRate(Database &db, const QString &courier, const RateEntry &entry);
void updateRate(Database &db, const QString &id, const RateEntry &entry);
void deleteRate(Database &db, const QString &id);
// Removes every rate of one courier ("POS" or "JNE").
void clearCourierRates(Database &db, const QString &courier);
