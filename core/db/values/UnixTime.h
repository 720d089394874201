#pragma once

#include <QDateTime>

// Under "sqlite-3" dates are whole seconds since 1970-01-01 00:00 of the local wall clock,
// with no time-zone shift. 64-bit, so dates after 2038 do not wrap.
qint64 toUnixTime(const QDateTime &localWallClock);
QDateTime fromUnixTime(qint64 seconds);
