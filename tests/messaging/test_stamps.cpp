/*
 * Checks that StampToLocalTime reads delay stamps with Z or a numeric offset, surrounding blanks
 * and milliseconds into local time, and gives the current time for anything it cannot read.
 */
#include "uxmpp.h"

TEST(DelayStamps, ReadInLocalTime)
{
    // 03:00 UTC equals 10:00 local only in a zone seven hours ahead of UTC, so these cases assume
    // the process runs in such a zone.
    const QDateTime tenAtJakarta(QDate(2026, 12, 14), QTime(10, 0));
    const std::vector<std::pair<const char *, QDateTime>> cases = {
        {"2026-12-14T03:00:00Z", tenAtJakarta},
        {" 2026-12-14T05:00:00+02:00 ", tenAtJakarta},
        {"2026-12-13T23:30:00-03:30", tenAtJakarta},
        {"2026-12-14T03:00:00.250Z", tenAtJakarta.addMSecs(250)},
    };
    for (const auto &[stamp, expected] : cases)
        EXPECT_EQ(StampToLocalTime(QString::fromLatin1(stamp)), expected) << stamp;
}

TEST(DelayStamps, AFaultyStampIsTheCurrentTime)
{
    for (const char *stamp : {"", "20261214T030000Z", "2026-02-30T03:00:00Z", "kemarin"}) {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime read = StampToLocalTime(QString::fromLatin1(stamp));
        EXPECT_TRUE(read >= before && read <= QDateTime::currentDateTime()) << stamp;
    }
}
