#pragma once

#include "StockPosting.h"

// The member's deposit and points as sales move them, inside the caller's transaction.

struct MemberBalances {
    Money points;
    Money pointMultiple;
    Money deposit;
};

// The member's deposit balance as stored (tmember.email).
Money depositBalance(const StockContext &ctx, const QString &memberId);

// One deposit movement of the member: the balance moves relatively, the history row
// carries the balance read back, and both copies of the row carry the same ket. Gives
// the balance after it.
Money moveDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                  Money in, Money out, const QString &ket);

// Reads the member's points, spend per point and deposit back and queues them to the
// central member row, so the central copy holds what the relative moves left here.
MemberBalances copyMemberBalances(const StockContext &ctx, const QString &memberId);
