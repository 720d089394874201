#pragma once

#include "StockPosting.h"

#include <QString>

#include <optional>

struct PackBreakResult {
    int breaks = 0;                 // packs broken open, the larger ones of the chain included
    std::optional<QString> stopped; // why the chain of packs was left unfinished
};

// Opens one larger pack (kodemaster) when the item has run out (stock below 1), and goes
// on with that pack's own larger pack while it has run out too. All in one transaction:
// stock moves relatively, each central copy carries the stock read back, and every break
// leaves a tpecahbarang record with both stocks after it. A chain of packs that leads back
// to an item already broken into stops with a message before breaking it.
PackBreakResult breakPacks(const StockContext &ctx, const QString &code);

// The save's break: when the base units sold exceed the item's stock, opens as many of
// its larger packs as the base units need (a quotient's fraction of 0.0001 or less does
// not count), then goes on up the chain as breakPacks does.
PackBreakResult breakPacksToSell(const StockContext &ctx, const QString &code, Money baseUnits);
