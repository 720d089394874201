#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// How a grid value goes into a workbook cell. Every cell shows the value's plain text;
// numbers and dates are stored as such (so that sums and date sorting work) with a
// number format that shows exactly that text, and anything the sheet could not show the
// same way is stored as text.
struct SheetCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text;      // what the cell shows
    double number = 0; // Number
    QDateTime when;    // Date (a date alone has midnight)
    QString format;    // Number and Date: the number format
};

// The plain text of a value: amounts without grouping ("1500", "1000.5"), dates in the
// short date form of the locale, empty for null. A Money value may be given as is.
QString gridCellText(const QVariant &value);

SheetCell sheetCell(const QVariant &value);

// The sheet's number format for a Qt date or time format; nothing when the sheet would
// show it differently (names of days and months follow the reader's language there).
std::optional<QString> sheetDateFormat(const QString &qtFormat);
