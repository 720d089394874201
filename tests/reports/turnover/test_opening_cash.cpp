/*
 * Checks parsing of the typed opening cash amount, and that saving it marks the user as having
 * opening cash for that day only. The fixture captures the SQL meant for the central copy. One
 * test shows that a copy which throws leaves no local row.
 */
#include "Login.h"
#include "SchemaDatabase.h"
#include "usawal.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(OpeningCashAmount, WholeRupiahGroupedAsTheLocaleGroups)
{
    // Amounts are whole rupiah with comma grouping. Empty is 0, 99,999,999,999 is the largest
    // accepted, and one more digit group is too large.
    EXPECT_EQ(openingCashAmount(u"250,000"_qs).value, Money(250000));
    EXPECT_EQ(openingCashAmount(u""_qs).value, Money(0));
    EXPECT_EQ(openingCashAmount(u"99,999,999,999"_qs).value, Money::fromWhole(99999999999));
    EXPECT_EQ(openingCashAmount(u"100,000,000,000"_qs).problem, NumberProblem::TooLarge);
    // A group of two digits is not a number, and a minus sign is refused as negative.
    EXPECT_EQ(openingCashAmount(u"25,00"_qs).problem, NumberProblem::NotANumber);
    EXPECT_EQ(openingCashAmount(u"-5"_qs).problem, NumberProblem::Negative);
}

class OpeningCash : public SchemaDatabase {
protected:
    QStringList queued;
    CentralCopy queue = [this](const QString &sql) { queued.append(sql); };
};

TEST_P(OpeningCash, TheSavedRowCountsForTheDayAndIsCopiedCentrally)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(7, 45, 10));
    EXPECT_FALSE(hasOpeningCash(db(), u"o'neil"_qs, now.date()));
    const qint64 id =
        addOpeningBalance(db(), {u"o'neil"_qs, Money(250000), now.date()}, now, u"B01"_qs, queue);

    EXPECT_TRUE(hasOpeningCash(db(), u"o'neil"_qs, now.date()));
    EXPECT_FALSE(hasOpeningCash(db(), u"o'neil"_qs, now.date().addDays(1)));
    QSqlQuery q = db().exec(u"select userid,sawal,tgl,tgledit from tsawal"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"o'neil"_qs);
    EXPECT_EQ(Money::fromVariant(q.value(1)), Money(250000));
    EXPECT_EQ(db().dialect().readDate(q.value(2)), now.date());
    // Both stored dates are read through the dialect, so the same check holds under both
    // protocols.
    EXPECT_EQ(db().dialect().readDateTime(q.value(3)), now);
    EXPECT_FALSE(q.next());
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0], u"insert into tsawal(id,tgl,tgledit,userid,sawal,kodecabang) values('B01-"_qs
                             + QString::number(id)
                             + u"','2026/12/14','2026/12/14 07:45:10','B01-o''neil','250000','B01')"_qs);
}

TEST_P(OpeningCash, AFailingCentralCopyLeavesNoRow)
{
    const CentralCopy failing = [](const QString &) { throw std::runtime_error("penuh"); };
    const QDateTime now = QDateTime::currentDateTime();
    // The thrown error reaches the caller, and the count below shows the local insert was not
    // kept.
    EXPECT_THROW(addOpeningBalance(db(), {u"kasir1"_qs, Money(1), now.date()}, now, u"B01"_qs,
                                   failing),
                 std::runtime_error);
    EXPECT_EQ(db().scalar(u"select count(*) from tsawal"_qs).toInt(), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(OpeningCash);

} // namespace
