#pragma once

#include "SqlGridModel.h"
#include "XlsxExport.h"

#include <optional>

class QWidget;

// A grid field's value as a template prints it: amounts and quantities as exact decimal
// text, dates as dates, texts as they are.
QVariant reportValue(const QVariant &value, CellFormat format);
// The same value for a workbook: amounts and quantities as numbers, so that sums work.
QVariant sheetValue(const QVariant &value, CellFormat format);

// The "Export To Excel" sheet of a grid: the title, every declared column's title, one row
// per grid row with each field's sheet value, then the closing lines.
GridSheet sheetOf(const QString &title, const SqlGridModel &grid, ClosingLines closing = {});
// The same sheet with a paged grid's rows read beside the window holding `from`, with
// "Menyiapkan data, mohon tunggu...", "Batal" and Esc (makeFromRowsBeside); a grid holding
// every row shares them at once. Of these of the grid's columns, every declared one when none
// are given. Nothing when the user stopped the read or it failed (the error shown), so that
// nothing is written.
std::optional<GridSheet> sheetOfBeside(QWidget *from, const QString &title,
                                       const SqlGridModel &grid, ClosingLines closing = {},
                                       QList<GridColumn> columns = {});
