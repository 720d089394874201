#pragma once

#include "StockPosting.h"

#include <QString>

#include <optional>

struct PackBreakResult {
    int breaks = 0;                 // packs broken open
    std::optional<QString> stopped; // why the chain of packs was left unfinished
};

// Opens one larger pack (kodemaster) when the item has run out (stock below 1), and goes
// on with that pack's own larger pack while it has run out too. All in one transaction:
// stock moves relatively, each central copy carries the stock read back, and every break
// leaves a tpecahbarang record. A chain of packs that leads back to an item already
// broken into stops with a message before breaking it.
PackBreakResult breakPacks(const StockContext &ctx, const QString &code);
