#pragma once

#include "Money.h"

#include <QString>

struct StockContext;

// A chain of packs (kodemaster) is followed this deep at most.
inline constexpr int MaxPackLevels = 10;

// Packs needed to cover missing base units when one pack gives yield: the whole part of
// the quotient, one more when its fraction exceeds 0.0001.
qint64 packsFor(Money missing, Money yield);

// The item's stock in base units together with what its chain of larger packs can supply
// by breaking whole packs; a chain that loops back or runs deeper than MaxPackLevels ends
// there. An item that does not exist has 0.
Money availableStock(const StockContext &ctx, const QString &code);

// Inside the caller's transaction: when needed base units exceed the item's stock, breaks
// as many packs of its larger item as the shortfall needs, then refills that pack item the
// same way should it have gone below zero, up the chain (cycle and depth guarded). Stocks
// move relatively; every break is logged in tpecahbarang with the stocks after it and the
// central copies. Returns the packs broken for the item itself.
qint64 breakPacksFor(const StockContext &ctx, const QString &code, Money needed);
