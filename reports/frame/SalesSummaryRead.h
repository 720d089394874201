#pragma once

#include "ReportFilters.h"

#include <optional>

// The current sales' lines of a period summed per item, read from the sales summary
// (SalesSummary.h) for the whole days inside the period and from the lines for its first
// and last days. The rows of a derived table, not yet grouped: kodebrg, jml, rtr, jumlah,
// totalnilai, nilaijual, nilaibeli, laba, lastid, jmlsat (the kept quantity in the lines' own
// units), baris (the number of lines); an item has up to three rows (perItem
// false: one row without item for the inside days, from the day totals). Nothing when the
// period has no day inside it (a day or two): the lines are read anyway.
// The placeholders are named after the prefix, so that one statement reads several periods.
// `items`, " in (...)" over item codes, keeps every part to those items: no database carries
// a condition into the grouped union from outside it.
std::optional<ReportQuery> summedSalesParts(const ReportPeriod &period, const Dialect &dialect,
                                            const QString &prefix = u"s"_qs, bool perItem = true,
                                            const QString &items = {});

// The codes of the items with current lines in the period, each once: the summary's codes of
// the inside days, read on its item-ordered index (MariaDB steps from code to code for each
// code's first day), and the codes of the first and last days' lines. Nothing where
// summedSalesParts gives nothing.
std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect);
