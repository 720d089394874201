#pragma once

#include "SheetCells.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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
};

// Writes the workbook, replacing the file; nothing is left behind when it fails.
// Returns false with the reason in error.
bool writeGridXlsx(const QString &path, const GridSheet &sheet, QString *error = nullptr);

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

// The "Export To Excel" of a window: asks for the file and writes the sheet; cancelling
// writes nothing, a failure is shown, a written file is named. True when it was written.
// What the user is told once an export is written: that it was, and where.
QString exportedTo(const QString &path);

bool exportGridToXlsx(const GridSheet &sheet, XlsxSaveDialog &dialog = XlsxSaveDialog::shared(),
                      const QString &presetName = {});
