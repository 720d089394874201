/*
 * Keeps one optional pinned moment: now() and today() return it while it is valid, and the system
 * clock otherwise, until reset() clears it.
 */
#include "Clock.h"

namespace {
QDateTime fixedNow;
}

QDateTime Clock::now()
{
    return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setFixed(const QDateTime &localNow)
{
    fixedNow = localNow;
}

void Clock::reset()
{
    fixedNow = QDateTime();
}
