#pragma once

#include "SheetCells.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

// The rows after the data of a few report exports: after gapRows empty rows, one text
// per row in the given column.
struct ClosingLines {
    int gapRows = 0;
    int column = 0;
    QStringList texts;
};

// What a grid export writes on the one sheet "My Worksheet": the title in row 0,
// column 2; the column titles in row titleRow (2, or 1 where a window says so) from
// column 0; one row per data row below them, each cell as sheetCell() has it; then the
// closing lines.
struct GridSheet {
    QString title;
    QStringList columns;
    QList<QVariantList> rows;
    int titleRow = 2;
    ClosingLines closing;
    // Where set, the data rows instead of `rows`: row r of madeRows made as it is written,
    // from plain values the function holds, so that a grid's rows are not copied twice and
    // the writer may run on a thread of its own.
    qsizetype madeRows = 0;
    std::function<QVariantList(qsizetype row)> makeRow = {};

    qsizetype rowCount() const { return makeRow ? madeRows : rows.size(); }
    QVariantList row(qsizetype r) const { return makeRow ? makeRow(r) : rows[r]; }
};

// Told how many data rows are written of how many; false stops the writing.
using SheetProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the workbook, replacing the file only once it is complete: a failure or a stop
// leaves nothing behind and an older file of that name as it was. Returns false with the
// reason of a failure in error (left alone when progress stopped it).
bool writeGridXlsx(const QString &path, const GridSheet &sheet, QString *error = nullptr,
                   const SheetProgress &progress = {});

// A save dialog for workbooks ("Excel 2007 File", .xlsx) that offers the last file it
// returned, as a dialog kept by a window does. shared() is the one all browsers share.
class XlsxSaveDialog {
public:
    // The chosen file with ".xlsx" added when it has no suffix; empty when cancelled.
    // presetName, when given, is offered in the last folder used.
    QString ask(const QString &presetName = {});
    static XlsxSaveDialog &shared();

private:
    QString m_lastPath;
};

// What the user is told once an export is written: that it was, and where.
QString exportedTo(const QString &path);

// The "Export To Excel" of the window holding `from`: asks for the file and writes the sheet
// beside the window, its progress in the window's strip; cancelling the dialog or "Batal"
// writes nothing, a failure is shown, a written file is named. True when it was written.
bool exportGridToXlsx(QWidget *from, const GridSheet &sheet,
                      XlsxSaveDialog &dialog = XlsxSaveDialog::shared(),
                      const QString &presetName = {});
