#pragma once

#include "ReportFilters.h"

#include <optional>

// The current sales' lines of a period summed per item, read from the sales summary
// (SalesSummary.h) for every day of the period, the first and last whole: its whole months
// from the month rows where they are kept (keepsMonthRows), its other days from the day rows. The
// rows of a derived table: kodebrg, jml, rtr, jumlah, totalnilai, nilaijual, nilaibeli, laba,
// lastid, jmlsat (the kept quantity in the lines' own units), baris (the number of lines); up to
// two rows per item, to be summed per item (perItem false: one row without item, from the day
// totals). Nothing when the period has no day inside it (a day or two): the lines are read anyway.
// The placeholders are named after the prefix, so that one statement reads several periods.
// `items`, " in (...)" over item codes, keeps the rows to those items.
std::optional<ReportQuery> summedSalesParts(const ReportPeriod &period, const Dialect &dialect,
                                            const QString &prefix = u"s"_qs, bool perItem = true,
                                            const QString &items = {});

// Whether an item has a row in the period as summedSalesParts reads it: a condition tested
// once an item on the summary's code indexes, `same` comparing a row's code with the item's
// ("=b.kodebrg"), its placeholders named ":c...". Nothing where summedSalesParts gives
// nothing.
std::optional<ReportQuery> soldInPeriod(const ReportPeriod &period, const Dialect &dialect,
                                        const QString &same);

// A batch of item codes for a page walked by item: the first `rows` in code order, after the
// code bound to AfterRow when afterLast, whose items `c` (the item table) meet `items`
// (" and c...."; an empty text keeps the codes no longer in the item table).
struct SoldCodesBatch {
    ReportQuery items;
    int rows = 0;
    bool afterLast = false;
};

// The codes of the items with current lines in the period, each once: where month rows are
// kept, the codes of the month rows of the months the period touches, read on their narrow
// item index (stepping from code to code for each code's first month); elsewhere the codes of
// the day rows; each kept when it has a row in the period as summedSalesParts reads it.
// With a batch, that batch's codes alone: under MariaDB the grouping itself stops after them.
// Nothing where summedSalesParts gives nothing.
std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect,
                                         const std::optional<SoldCodesBatch> &batch = {});
