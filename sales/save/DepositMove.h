#pragma once

#include "StockPosting.h"

// The member's deposit balance as stored (tmember.email).
Money depositBalance(const StockContext &ctx, const QString &memberId);

// One deposit movement of the member inside the caller's transaction: the balance moves
// relatively, the history row carries the balance read back, and both copies of the row
// carry the same ket. Returns the balance after the movement.
Money moveDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                  Money in, Money out, const QString &ket);
