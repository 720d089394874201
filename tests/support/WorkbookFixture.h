#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <variant>

// Test workbooks written with libxlsxwriter, the way a spreadsheet program saves them.
struct FixtureFormula {
    QString formula; // "=A1*2"
    double cached = 0;
};
// A number shown through a display format ("#,##0", "Rp #,##0").
struct FixtureFormatted {
    double value = 0;
    QString format;
};
using FixtureCell =
    std::variant<std::monostate, QString, double, QDate, FixtureFormula, FixtureFormatted>;
using FixtureRow = QList<FixtureCell>;

// Writes the rows from row 1 into the one sheet of a new workbook; dates are shown
// "dd/mm/yyyy". Fails the test when the file cannot be written.
void writeFixtureXlsx(const QString &path, const QList<FixtureRow> &rows);
// Several sheets, the one at index active (from 0) selected as the workbook is saved.
void writeFixtureXlsxSheets(const QString &path, const QList<QList<FixtureRow>> &sheets,
                            int active);

// A row of texts, "" for an empty cell.
FixtureRow textRow(const QStringList &texts);
