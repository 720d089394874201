#pragma once

#include "XlsxExport.h"

class SqlGridModel;

// The "Export To Excel" sheet of a grid: the title, every declared column's title, and one
// row per grid row with each field's plain value (amounts as exact decimals, dates as dates).
GridSheet sheetOf(const QString &title, const SqlGridModel &grid);
