#pragma once

#include "Money.h"
#include "SheetImport.h"
#include "SqlGridModel.h"

#include <QString>
#include <QStringList>

#include <optional>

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

// The grid query of one courier's rates, as numbered lines: the select, the district
// (1), city (2) and postal-code (3) search lines and the order line.
QStringList rateQueryLines(const QString &courier);
// The grid columns of one courier's rates: id, city, district, postal code, three rates.
QList<GridColumn> rateGridColumns(const QString &courier);

// A search of the rate grids: the query line its text fills and the column it searches.
struct RateSearch {
    int line;
    QString column;
};
// City, district, postal code.
const QList<RateSearch> &rateSearches();

// A typed rate as whole rupiah: its digits only, 0 when it has none.
Money rateFromText(const QString &typed);

// The refusal naming the first of city, district and postal code left empty; the rates may
// stay empty.
std::optional<QString> incompleteRate(const RateEntry &entry);

// The rate table lives in the local database only: nothing is queued centrally.
void insertRate(Database &db, const QString &courier, const RateEntry &entry);
void updateRate(Database &db, const QString &id, const RateEntry &entry);
void deleteRate(Database &db, const QString &id);
// Removes every rate of one courier ("POS" or "JNE").
void clearCourierRates(Database &db, const QString &courier);

// A row of a rate sheet for the courier: columns 1 city, 2 district, 3 postal code, 4 to 6
// the three rates (whole rupiah; an empty cell is 0). A row with a city is inserted, with
// no duplicate check; the sheet ends after the first row without a postal code (POS) or
// without a city (JNE).
RowOutcome importRateRow(Database &db, const QString &courier, const Workbook &book, int row);
