#pragma once

#include "RowWrite.h"
#include "SaleLine.h"
#include "StockPosting.h"

#include <QList>

// The sale's lines inside its transaction: each row of a quantity other than 0 becomes a
// tjual_d line with its central copy (ids "branch-number-n" in the order written), its
// base units leave the item's stock (and the warehouse part for a "G" row) relatively,
// larger packs are broken open first when the stock is short, and the line keeps the
// stock read back as `sa` (0 for an item of a category that keeps no stock).
void writeSaleLines(const StockContext &ctx, const QList<SaleLine> &lines, qint64 number);

// Lowers the item's stock (and its warehouse part) by the base units, relatively, and gives
// the stock read back; the central copy writes what was read. Negative units put stock back.
Money postSaleStock(const StockContext &ctx, const QString &code, Money units, bool warehouse);

// The priced columns a sale line and a parked line both keep; `disc` is the discount each
// of them stores.
void writePricedColumns(RowWrite &row, const SaleLine &line, Money disc);
