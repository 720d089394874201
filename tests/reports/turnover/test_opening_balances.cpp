/*
 * Checks the opening-balance rules and storage directly against the schema database, without any
 * window. SetUp adds a user whose id contains an apostrophe, so every path also exercises quoting.
 * Each write passes queue, which records the SQL meant for the central copy instead of sending it,
 * so tests can compare that text. rowOf reads a stored row back as one line: user, amount, ISO day
 * and ISO edit time.
 */
#include "OpeningBalances.h"
#include "SchemaDatabase.h"
#include "TurnoverRows.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class OpeningBalances : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        TurnoverRows(db()).insert(u"tuser"_qs, {{u"userid"_qs, u"o'neil"_qs},
                                                {u"username"_qs, u"O'Neil"_qs},
                                                {u"userlevel"_qs, u"3"_qs}});
    }

    QString rowOf(qint64 id)
    {
        QSqlQuery q = db().exec(u"select userid,sawal,tgl,tgledit from tsawal where id=:id"_qs,
                                {{u":id"_qs, id}});
        if (!q.next())
            return u"<none>"_qs;
        const Dialect &d = db().dialect();
        return QStringList{q.value(0).toString(), Money::fromVariant(q.value(1)).toSqlText(),
                           d.readDate(q.value(2)).toString(Qt::ISODate),
                           d.readDateTime(q.value(3)).toString(Qt::ISODate)}
            .join(u' ');
    }

    QStringList queued;
    CentralCopy queue = [this](const QString &sql) { queued.append(sql); };
    // day is the balance's date and now is the edit stamp one day later, so the two columns cannot
    // be mixed up unnoticed.
    const QDate day{2026, 3, 10};
    const QDateTime now{QDate(2026, 3, 11), QTime(9, 5, 7)};
};

TEST_P(OpeningBalances, TheTabChecksRightUserAndAmount)
{
    struct Case {
        bool mayWrite;
        QString user;
        QString amount;
        QString refusal; // empty: accepted
    };
    // Each refused case breaks one rule. The upper-case O'NEIL is refused, so the user id must
    // match in case. A single space counts as a missing amount.
    const Case cases[] = {
        {false, u"o'neil"_qs, u"100"_qs, u"Anda tidak berhak mengubah Saldo Awal!"_qs},
        {true, QString(), u"100"_qs, u"Data Anda belum lengkap!\nUser ID belum diisi."_qs},
        {true, u"o'neil"_qs, u" "_qs, u"Data Anda belum lengkap!\nSaldo Awal belum diisi."_qs},
        {true, u"hantu"_qs, u"100"_qs, u"User ID hantu tidak terdaftar!"_qs},
        {true, u"O'NEIL"_qs, u"100"_qs, u"User ID O'NEIL tidak terdaftar!"_qs},
        {true, u"o'neil"_qs, u"1,250,000"_qs, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user.toStdString() + " " + c.amount.toStdString());
        const auto checked = checkOpeningBalance(db(), c.mayWrite, c.user, c.amount, day);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<OpeningBalance>(checked));
            EXPECT_EQ(std::get<OpeningBalance>(checked).amount, Money(1250000));
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(checked));
            EXPECT_EQ(std::get<QString>(checked), c.refusal);
        }
    }
    // A decimal comma is not grouping, so 12,5 is refused.
    const auto notANumber = checkOpeningBalance(db(), true, u"o'neil"_qs, u"12,5"_qs, day);
    EXPECT_TRUE(std::holds_alternative<QString>(notANumber));
}

TEST_P(OpeningBalances, AddEditAndDeleteReachTheCentralRowByItsBranchKey)
{
    const qint64 id =
        addOpeningBalance(db(), {u"o'neil"_qs, Money(100000), day}, now, u"B01"_qs, queue);
    const qint64 second =
        addOpeningBalance(db(), {u"admin"_qs, Money(5000), day}, now, u"B01"_qs, queue);
    // Each add gets its own id, which also names the central row as branch plus id.
    EXPECT_NE(id, second);
    EXPECT_EQ(rowOf(id), u"o'neil 100000 2026-03-10 2026-03-11T09:05:07"_qs);
    EXPECT_EQ(openingBalanceTotal(db(), day), Money(105000));
    EXPECT_EQ(openingBalanceTotal(db(), day.addDays(1)), Money(0));

    const QDateTime later = now.addSecs(60);
    ASSERT_TRUE(updateOpeningBalance(db(), id, {u"admin"_qs, Money(7500), day.addDays(-1)}, later,
                                     u"B01"_qs, queue));
    // The update rewrites user, amount, day and edit stamp of its own row only.
    EXPECT_EQ(rowOf(id), u"admin 7500 2026-03-09 2026-03-11T09:06:07"_qs);
    EXPECT_EQ(rowOf(second), u"admin 5000 2026-03-10 2026-03-11T09:05:07"_qs);

    ASSERT_TRUE(deleteOpeningBalance(db(), id, u"B01"_qs, queue));
    EXPECT_EQ(rowOf(id), u"<none>"_qs);
    // Once the row is deleted, both update and delete report false and queue nothing, which keeps
    // the queue at four statements.
    EXPECT_FALSE(
        updateOpeningBalance(db(), id, {u"admin"_qs, Money(1), day}, later, u"B01"_qs, queue));
    EXPECT_FALSE(deleteOpeningBalance(db(), id, u"B01"_qs, queue));

    // The central key joins branch and local id. In the copied SQL the user also takes the branch
    // prefix, and its apostrophe is doubled.
    const QString key = u"'B01-"_qs + QString::number(id) + u'\'';
    // The four statements are two inserts, one update and one delete; the second insert, at index
    // 1, is not checked.
    ASSERT_EQ(queued.size(), 4);
    EXPECT_EQ(queued[0], u"insert into tsawal(id,tgl,tgledit,userid,sawal,kodecabang) values("_qs
                             + key
                             + u",'2026/03/10','2026/03/11 09:05:07','B01-o''neil','100000',"
                               "'B01')"_qs);
    EXPECT_EQ(queued[2], u"update tsawal set sawal='7500',tgl='2026/03/09',"
                         "tgledit='2026/03/11 09:06:07',userid='B01-admin' where id="_qs
                             + key);
    EXPECT_EQ(queued[3], u"delete from tsawal where id="_qs + key);
}

TEST_P(OpeningBalances, TheListShowsOneDay)
{
    // Each amount is its day of the month, so only the two rows on the 10th count, at 10 apiece,
    // for a total of 20.
    for (const QDate &d : {day.addDays(-1), day, day, day.addDays(1)})
        addOpeningBalance(db(), {u"admin"_qs, Money(d.day()), d}, now, u"B01"_qs, queue);
    const OpeningBalanceList list = openingBalanceList(db().dialect(), day);
    QSqlQuery q = db().exec(list.sql, list.binds);
    int rows = 0;
    while (q.next()) {
        ++rows;
        EXPECT_EQ(Money::fromVariant(q.value(4)), Money(10));
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(openingBalanceTotal(db(), day), Money(20));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(OpeningBalances);

} // namespace
