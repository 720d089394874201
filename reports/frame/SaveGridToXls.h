#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A string grid as the report windows fill it: cells[row][column], row 0 the title row.
// Rows shorter than the widest one hold empty cells at their end.
using GridCells = QList<QStringList>;

// Writes the grid as a minimal .xls worksheet: a BOF record, one LABEL record per cell,
// column by column (every row of column 0 first), and an EOF record. Texts are written in
// the worksheet's 8-bit code page (Windows-1252); a character it cannot hold becomes "?".
// The file replaces an older one only once complete. A grid or a cell beyond what the
// format holds, or a file that cannot be written, gives false with the reason in problem.
bool SaveGridToXls(const GridCells &cells, const QString &fileName, QString *problem = nullptr);
