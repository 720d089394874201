#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A file that cannot be read as a workbook; the message names the file.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The active sheet of a workbook (.xlsx, .xls or .csv), read whole when opened. A cell gives
// the text of its value, not of its display format: numbers without grouping or exponent
// and without a trailing ".0" ("8991234567890", "2.5"), date-formatted cells as d/m/yyyy,
// formulas their last computed value, empty cells "".
class Workbook {
public:
    // Throws WorkbookError when the file is missing, not a workbook, encrypted or damaged.
    static Workbook open(const QString &path);
    // Rows given directly, row 1 first.
    static Workbook fromRows(QList<QStringList> rows);

    // Row and column count from 1, as a spreadsheet numbers them.
    QString cell(int row, int column) const;
    // The last row that holds anything.
    int rowCount() const { return int(m_rows.size()); }

private:
    QList<QStringList> m_rows;
};

// The text of a numeric cell: plain decimals with "." as decimal point, no exponent.
QString workbookNumberText(double value);
