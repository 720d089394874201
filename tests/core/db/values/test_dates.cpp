/*
 * Checks four things: the Unix time conversions, pinning the test clock, date columns on both
 * protocols, and amount binding. The conversions treat the local wall-clock time as if it had no
 * zone offset. The date columns must round-trip and compare in their stored form. Amounts must
 * reach SQL with a "." even while an Indonesian default locale is set.
 */
#include "Clock.h"
#include "Money.h"
#include "TestDatabase.h"
#include "UnixTime.h"

#include <gtest/gtest.h>

namespace {

// Fields left out are zero, so at(1970, 1, 1) is the epoch in wall-clock terms.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST(UnixTime, LocalWallClockWithoutZoneShift)
{
    struct Case {
        QDateTime local;
        qint64 seconds;
    } cases[] = {
        {at(1970, 1, 1), 0},
        {at(1970, 1, 2), 86400},
        {at(1969, 12, 31, 23), -3600},
        {at(2026, 12, 14, 7, 30), 1797233400},
        {at(2040, 1, 1), 2208988800}, // past 2038: no wrap
        {at(1970, 1, 1, 0, 0, 0, 500), 0},
        {at(1970, 1, 1, 0, 0, 1, 500), 2},
        {at(1970, 1, 1, 0, 0, 0, 501), 1},
    };
    // A day is 86400 seconds with no zone offset. Milliseconds round to the nearest second with
    // halves to even: 0.500 gives 0, 1.500 gives 2 and 0.501 gives 1.
    for (const auto &c : cases) {
        EXPECT_EQ(toUnixTime(c.local), c.seconds) << c.local.toString().toStdString();
    }
    // fromUnixTime gives back the same wall-clock time for whole seconds, negative ones included.
    EXPECT_EQ(fromUnixTime(86400), at(1970, 1, 2));
    EXPECT_EQ(fromUnixTime(1797233400), at(2026, 12, 14, 7, 30));
    EXPECT_EQ(fromUnixTime(-3600), at(1969, 12, 31, 23));
}

TEST(ClockForTests, CanBePinned)
{
    // Pinned one second before midnight on the last day of February, today() must still report
    // that day.
    Clock::setFixed(at(2026, 2, 28, 23, 59, 59));
    EXPECT_EQ(Clock::today(), QDate(2026, 2, 28));
    Clock::reset();
    // After reset, now() follows the real clock; two seconds of slack cover the gap between the
    // two reads.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 2);
}

// Dates go in and come back the same under both protocols, and comparisons work on
// the stored form.
class DateColumns : public BothProtocols {};

TEST_P(DateColumns, RoundTripAndCompare)
{
    // MySQL gets real date and datetime columns, the other protocol plain integers; the dialect
    // converts values in both directions.
    const bool mysql = protocol() == Protocol::MySql;
    db().execDirect(mysql ? u"create table d (id int, tgl date, idx datetime)"_qs
                          : u"create table d (id int, tgl integer, idx integer)"_qs);
    const auto &dialect = db().dialect();
    const QDateTime stamp = at(2026, 12, 14, 21, 5, 9);
    db().execute(
        u"insert into d values (1, :d, :t)"_qs,
        {{u":d"_qs, dialect.date(QDate(2026, 12, 14))}, {u":t"_qs, dialect.dateTime(stamp)}});
    db().execute(u"insert into d values (2, :d, :t)"_qs,
                 {{u":d"_qs, dialect.date(QDate(2026, 12, 15))},
                  {u":t"_qs, dialect.dateTime(stamp.addDays(1))}});

    QSqlQuery q = db().exec(u"select tgl, idx from d where id=1"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(dialect.readDate(q.value(0)), QDate(2026, 12, 14));
    EXPECT_EQ(dialect.readDateTime(q.value(1)), stamp);

    // Bounds are bound through the dialect, so the comparison runs on the stored form; only row 1
    // (the 14th) is inside, and the 15th is not.
    const QVariant count = db().scalar(u"select count(*) from d where tgl between :a and :b"_qs,
                                       {{u":a"_qs, dialect.date(QDate(2026, 12, 1))},
                                        {u":b"_qs, dialect.date(QDate(2026, 12, 14))}});
    EXPECT_EQ(count.toInt(), 1);
}

// Amounts bound while an Indonesian format is the default still reach SQL with ".".
TEST_P(DateColumns, AmountsIgnoreTheLocale)
{
    // The Indonesian format uses "," as its decimal mark, which a bound amount must not pick up.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    db().execDirect(u"create table m (v decimal(19,4))"_qs);
    const Money value = *Money::parse(u"1234567.8912");
    db().execute(u"insert into m values (:v)"_qs, {{u":v"_qs, value.toVariant()}});
    const Money back = Money::fromVariant(db().scalar(u"select v from m"_qs));
    // Doubling in SQL shows the database read the bound value as a number, not as text.
    const Money doubled = Money::fromVariant(db().scalar(u"select v*2 from m"_qs));
    // Sets the default back so later tests see English formatting.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(back, value);
    EXPECT_EQ(doubled, value + value);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DateColumns);

} // namespace
