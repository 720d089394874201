#pragma once

#include <QtGlobal>

struct StockContext;

// Undoes a logged pack split in one transaction: the item gives back the units it gained,
// the pack item gets its packs back (both relatively, whatever happened in between), and
// the log row is deleted, here and centrally. Throws DocumentRefused when the row is gone.
void undoPackSplit(const StockContext &ctx, qint64 id);
