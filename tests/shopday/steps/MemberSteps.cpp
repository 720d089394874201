/*
 * Changes members' loyalty points and deposits through the library calls, then moves the expected
 * figure for each member by the same amount.
 */
#include "ShopDay.h"

#include "Clock.h"
#include "MemberLoyalty.h"

namespace {

QString exchange(Day &day)
{
    const QString member = day.any(shop::Members);
    const Money held = day.books.points.value(member);
    // A member holding less than one point is skipped.
    if (held < Money(1))
        return {};
    // Takes between 1 and the whole points held. With 10 held, below(10) gives 0 to 9, so the step
    // exchanges 1 to 10 points.
    const Money points = 1 + day.below(int(held.toWhole()));
    exchangePoints(day.context(), member, points, 100, Clock::today());
    Effect e;
    e.points[member] -= points;
    day.books.apply(e);
    return QStringLiteral("exchange %1 points of %2").arg(points.toSqlText(), member);
}

QString deposit(Day &day)
{
    const QString member = day.any(shop::Members);
    const Money held = day.books.deposit.value(member);
    Money amount = Money::fromWhole(1000 * (1 + day.below(100)));
    // On 30% of draws, and only when there is a balance, the step withdraws at most what is held.
    // This step therefore never takes the books' deposit below zero.
    if (day.chance(30) && held > Money())
        amount = -std::min(amount, held);
    changeDeposit(day.context(), member, member, amount);
    Effect e;
    e.deposit[member] += amount;
    day.books.apply(e);
    return QStringLiteral("deposit of %1 %2").arg(member, amount.toSqlText());
}

} // namespace

Steps memberSteps()
{
    return {
        {"exchange points", 2, exchange},
        {"change deposit", 2, deposit},
    };
}
