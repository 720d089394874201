#pragma once

#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <optional>

// The stock card: every stock movement of one item in a period, one row per document
// line with the stock stored on that line, in the order the documents were saved.
struct StockCardQuery {
    QString sql;
    Binds binds;
};

StockCardQuery stockCardQuery(const QString &code, const ReportPeriod &period,
                              const Dialect &dialect);
QList<GridColumn> stockCardColumns();
