#pragma once

#include "FirstScreen.h"

// The walks that read a profit page's rows a batch at a time: each batch holds the whole
// rows of its sales or items, in the page's order, so the next one starts after the last
// row shown (batchesAfter).

// "and a.nojual in (...)": the period's next `rows` current sales by number that have a line
// among `lines` (the lines `a` with their joins, from "from" to their conditions) and meet
// `condition` over the sales `t`; walked as amongDocuments walks.
QString amongSales(int periodLine, PeriodForm form, const Dialect &dialect, int rows,
                   bool afterLast, const QString &lines, const QString &condition = {});

// " in (...)": the next `rows` item codes (after the code bound to AfterRow, or from the
// first one) that have a line among `lines`, given as for amongSales.
QString amongItems(const QString &lines, int rows, bool afterLast);

// The same over a batch of the codes of the items sold (soldItemCodes with a batch): a
// year's items read from the summary, not from its lines.
ReportQuery amongSoldItems(const ReportQuery &codes);
