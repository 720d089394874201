/*
 * Converts local wall-clock times to whole seconds and back by treating them as UTC, so no zone
 * offset or daylight shift enters the count.
 */
#include "UnixTime.h"

qint64 toUnixTime(const QDateTime &localWallClock)
{
    const QDateTime asUtc(localWallClock.date(), localWallClock.time(), Qt::UTC);
    const qint64 ms = asUtc.toMSecsSinceEpoch();
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    // Floors toward negative infinity, so rest stays within 0..999 for times before 1970.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // Exactly half a second rounds to the even neighbour.
    if (rest > 500 || (rest == 500 && (seconds % 2) != 0))
        ++seconds;
    return seconds;
}

QDateTime fromUnixTime(qint64 seconds)
{
    const QDateTime asUtc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return QDateTime(asUtc.date(), asUtc.time());
}
