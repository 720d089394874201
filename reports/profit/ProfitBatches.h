#pragma once

#include "ReportFilters.h"
#include "ReportWidgets.h"

#include <functional>

// The statements that read a profit page's rows a batch at a time: each batch holds the
// whole rows of its sales or items, in the page's order, so the next one starts after the
// last row shown.

// The first batch is batch(false); the one after a row is batch(true) with that row's `key`
// bound to ":after".
BatchedQuery batchesAfter(const std::function<ReportQuery(bool afterLast)> &batch,
                          const QString &key);

// "and <listed> in (...)": the period's next `rows` current sales by number (after ":after",
// or from the period's first one) that meet `condition` over the sales `w` and have a line
// among `lines` (the lines `a` with their joins, from "from" to their conditions). The period
// is bound to the placeholders of `periodLine`.
QString amongSales(const QString &listed, int periodLine, PeriodForm form, const Dialect &dialect,
                   int rows, bool afterLast, const QString &lines, const QString &condition = {});

// " in (...)": the next `rows` item codes (after ":after", or from the first one) that have
// a line among `lines`, given as for amongSales.
QString amongItems(const QString &lines, int rows, bool afterLast);
