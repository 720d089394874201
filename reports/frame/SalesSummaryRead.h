#pragma once

#include "ReportFilters.h"

#include <optional>

// The current sales' lines of a period summed per item, read from the sales summary
// (SalesSummary.h) for every day of the period, the first and last whole. The rows of a
// derived table: kodebrg, jml, rtr, jumlah, totalnilai, nilaijual, nilaibeli, laba, lastid,
// jmlsat (the kept quantity in the lines' own units), baris (the number of lines); one row per
// item (perItem false: one row without item, from the day totals). Nothing when the period
// has no day inside it (a day or two): the lines are read anyway.
// The placeholders are named after the prefix, so that one statement reads several periods.
// `items`, " in (...)" over item codes, keeps the rows to those items.
std::optional<ReportQuery> summedSalesParts(const ReportPeriod &period, const Dialect &dialect,
                                            const QString &prefix = u"s"_qs, bool perItem = true,
                                            const QString &items = {});

// The codes of the items with current lines in the period, each once: the summary's codes of
// the period's days, read on its item-ordered index (MariaDB steps from code to code for each
// code's first day). Nothing where summedSalesParts gives nothing.
std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect);
