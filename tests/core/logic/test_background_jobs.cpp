/*
 * Checks payMonthlyDeposit against a schema database under each protocol. It credits the
 * configured amount once, on the configured day, to the members added here. Each credit gets a
 * history row with the day, the amount and the user, and the paid day is stored in topsi. The
 * tests also cover the settings that make the payout not due, and a failure partway that leaves no
 * credit or stored day so that a later run pays.
 */
#include "BackgroundJobs.h"
#include "DbError.h"
#include "Money.h"
#include "SchemaDatabase.h"

#include <gtest/gtest.h>

namespace {

class DepositPayout : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped())
            return;
        // A member's balance is kept in the email column, which balance() reads back as Money.
        addMember(u"M1"_qs, u"Ani"_qs, 5000);
        addMember(u"M2"_qs, u"O'Brien"_qs, 0);
        // This update gives member '1' a balance of 100, so a later 100 shows the payout left it
        // alone.
        db().execute(u"update tmember set email=100 where idmember='1'"_qs);
    }
    void addMember(const QString &id, const QString &name, int balance)
    {
        db().execute(u"insert into tmember (idmember, namamember, email) values (:i, :n, :e)"_qs,
                     {{u":i"_qs, id}, {u":n"_qs, name}, {u":e"_qs, balance}});
    }
    Money balance(const QString &id)
    {
        return Money::fromVariant(
            db().scalar(u"select email from tmember where idmember=:i"_qs, {{u":i"_qs, id}}));
    }
    int historyRows() { return db().scalar(u"select count(*) from thistorydep"_qs).toInt(); }
    // The defaults are text: day "14" matches now's date, and the amount is 25000.
    PayoutSettings settings(const char *day = "14", const char *amount = "25000")
    {
        PayoutSettings s;
        s.autoPayout = true;
        s.payoutDay = QString::fromLatin1(day);
        s.amount = QString::fromLatin1(amount);
        s.userId = u"kasir"_qs;
        return s;
    }
    const QDateTime now{QDate(2026, 12, 14), QTime(9, 30, 15)};
};

TEST_P(DepositPayout, CreditsEveryMemberButTheWalkInOncePerDay)
{
    // M1 goes from 5000 to 30000 and M2 from 0 to 25000. That makes two history rows, with none
    // for '1'.
    EXPECT_EQ(payMonthlyDeposit(db(), settings(), now), PayoutResult::Paid);
    EXPECT_EQ(balance(u"M1"_qs), Money(30000));
    EXPECT_EQ(balance(u"M2"_qs), Money(25000));
    EXPECT_EQ(balance(u"1"_qs), Money(100));
    EXPECT_EQ(historyRows(), 2);
    EXPECT_EQ(db().scalar(u"select count(*) from thistorydep where idmember='1'"_qs).toInt(), 0);

    QSqlQuery q = db().exec(u"select tgl, nominal, userid from thistorydep where idmember='M2'"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(db().dialect().readDate(q.value(0)), now.date());
    EXPECT_EQ(Money::fromVariant(q.value(1)), Money(25000));
    EXPECT_EQ(q.value(2).toString(), u"kasir"_qs);

    // A second tick, a restart or a second station the same day pays nothing.
    EXPECT_EQ(payMonthlyDeposit(db(), settings(), now.addSecs(60)), PayoutResult::AlreadyPaid);
    EXPECT_EQ(balance(u"M1"_qs), Money(30000));
    EXPECT_EQ(historyRows(), 2);
    // The paid day is stored as dd/MM/yyyy text under the key 'dicairkan'.
    EXPECT_EQ(db().scalar(u"select isi from topsi where ket='dicairkan'"_qs).toString(),
              u"14/12/2026"_qs);
}

TEST_P(DepositPayout, PaysOnlyOnItsDayWithAnAmountAndSwitchedOn)
{
    // The cases include day 30 in a February of 28 days, an amount of "0" and an amount with no
    // digits, and none of them pays.
    struct Case {
        const char *name;
        PayoutSettings settings;
        QDate day;
    } cases[] = {
        {"other day", settings("15"), QDate(2026, 12, 14)},
        {"day 30 in February", settings("30"), QDate(2026, 2, 28)},
        {"amount 0", settings("14", "0"), QDate(2026, 12, 14)},
        {"amount without digits", settings("14", "nol"), QDate(2026, 12, 14)},
        {"switched off",
         [&] {
             auto s = settings();
             s.autoPayout = false;
             return s;
         }(),
         QDate(2026, 12, 14)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(payMonthlyDeposit(db(), c.settings, QDateTime(c.day, QTime(10, 0))),
                  PayoutResult::NotDue)
            << c.name;
    }
    EXPECT_EQ(balance(u"M1"_qs), Money(5000));
    EXPECT_EQ(historyRows(), 0);
}

TEST_P(DepositPayout, AnInterruptedPayoutLeavesNothingAndRetries)
{
    // With the history table renamed, the payout throws partway through.
    db().execDirect(u"alter table thistorydep rename to thistorydep_gone"_qs);
    EXPECT_THROW(payMonthlyDeposit(db(), settings(), now), DbError);
    EXPECT_EQ(balance(u"M1"_qs), Money(5000));
    // Neither the credit to M1 nor the stored day survives the failure.
    EXPECT_FALSE(db().scalar(u"select isi from topsi where ket='dicairkan'"_qs).isValid());

    db().execDirect(u"alter table thistorydep_gone rename to thistorydep"_qs);
    // Once the table is back, the same day still pays.
    EXPECT_EQ(payMonthlyDeposit(db(), settings(), now), PayoutResult::Paid);
    EXPECT_EQ(balance(u"M1"_qs), Money(30000));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DepositPayout);

} // namespace
