#pragma once

#include "Money.h"

#include <QString>

struct StockContext;

// One movement of the member's deposit inside the caller's transaction: the balance moves
// relatively, the history row carries the balance read back, and both copies of the row
// carry the same ket. Gives the balance after the movement.
Money moveDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                  Money in, Money out, const QString &ket);
