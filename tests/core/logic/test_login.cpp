/*
 * Tests login, password change and the opening-cash lookup against a schema database, each run
 * under both protocols. LoginTest seeds one user with a hashed password. Its queue callback
 * collects every statement meant for the central copy in queued, so a test can check what would be
 * sent and that no plain password is in it. Users stored the old way (AES-encrypted under MySQL,
 * plain under SQLite) drive the one-time upgrade to an argon2id hash. Other cases check that a
 * throwing central copy undoes the change, that user writes are refused at once while a purge
 * holds the SQLite writer, and that opening cash matches only the given user's row on the given
 * day.
 */
#include "DbError.h"
#include "LockWaitWatch.h"
#include "Login.h"
#include "PasswordHash.h"
#include "SchemaDatabase.h"
#include "Transaction.h"
#include "UserAccounts.h"
#include "WriterHeld.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Users with hashed passwords, and a queue that records the central copies.
class LoginTest : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        // The base setup may skip the test or fail before a database exists, so no user is added
        // then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stored value is already a hash, so logging in as kasir1 never triggers an upgrade or
        // a queued statement.
        addUser(u"kasir1"_qs, u"Kasir Satu"_qs, hashPassword(u"Kas1r!"_qs), u"3"_qs);
    }

    void addUser(const QString &id, const QString &name, const QString &password,
                 const QString &level)
    {
        db().execute(
            u"insert into tuser(userid,username,password,userlevel) values(:i,:n,:p,:l)"_qs,
            {{u":i"_qs, id}, {u":n"_qs, name}, {u":p"_qs, password}, {u":l"_qs, level}});
    }

    // A user whose password an older program stored: encrypted under its own id with
    // "mysql" (in the byte column those databases had), plain with "sqlite-3".
    void addOldFormUser(const QString &id, const QString &password)
    {
        if (protocol() == Protocol::MySql) {
            // AES_ENCRYPT returns raw bytes, so the column is made binary first. The key is the
            // user id itself, bound again under a second name.
            db().execDirect(u"alter table tuser modify password varbinary(255)"_qs);
            db().execute(u"insert into tuser(userid,username,password,userlevel) "
                         "values(:i,'Lama',AES_ENCRYPT(:p,:i2),'2')"_qs,
                         {{u":i"_qs, id}, {u":p"_qs, password}, {u":i2"_qs, id}});
        } else {
            // Under SQLite the old program kept the password as plain text, so it goes in
            // unchanged.
            addUser(id, u"Lama"_qs, password, u"2"_qs);
        }
    }

    QString storedPassword(const QString &id)
    {
        return db()
            .scalar(u"select password from tuser where userid=:i"_qs, {{u":i"_qs, id}})
            .toString();
    }

    // B01 ends up as a prefix on the user id in the queued statement; the upgrade test expects
    // 'B01-lama'.
    LoginResult login(const QString &id, const QString &password)
    {
        return checkLogin(db(), id, password, u"B01"_qs, queue);
    }

    QStringList queued;
    // Captures this, so queued fills for the current test only.
    CentralCopy queue = [this](const QString &sql) { queued.append(sql); };
};

TEST_P(LoginTest, TypedIdAndPasswordAgainstTheUsersTable)
{
    struct Case {
        const char *name;
        QString id;
        QString password;
        LoginOutcome outcome;
    } cases[] = {
        {"correct", u"kasir1"_qs, u"Kas1r!"_qs, LoginOutcome::Accepted},
        {"admin of a new database", u"admin"_qs, AdminPassword, LoginOutcome::Accepted},
        {"empty password never looked up", u"kasir1"_qs, u""_qs, LoginOutcome::NoPassword},
        {"empty id", u""_qs, u"x"_qs, LoginOutcome::UnknownUser},
        {"unknown id", u"kasir9"_qs, u"Kas1r!"_qs, LoginOutcome::UnknownUser},
        {"wrong password", u"kasir1"_qs, u"kas1r!"_qs, LoginOutcome::WrongPassword},
        {"trailing blank typed", u"kasir1"_qs, u"Kas1r! "_qs, LoginOutcome::WrongPassword},
        {"prefix of the password", u"kasir1"_qs, u"Kas"_qs, LoginOutcome::WrongPassword},
        {"the stored hash typed", u"kasir1"_qs, storedPassword(u"kasir1"_qs),
         LoginOutcome::WrongPassword},
        {"quote injection", u"x' or '1'='1"_qs, u"x"_qs, LoginOutcome::UnknownUser},
        {"backslash injection", u"kasir1\\' or 1=1 -- "_qs, u"x"_qs, LoginOutcome::UnknownUser},
        {"comment injection", u"kasir1'#"_qs, u"x"_qs, LoginOutcome::UnknownUser},
        {"lone backslash", u"\\"_qs, u"x"_qs, LoginOutcome::UnknownUser},
        {"injection as password", u"kasir1"_qs, u"' or '1'='1"_qs, LoginOutcome::WrongPassword},
        // User ids compare exactly under both protocols.
        {"id in upper case", u"ADMIN"_qs, AdminPassword, LoginOutcome::UnknownUser},
        {"id with a trailing blank", u"admin "_qs, AdminPassword, LoginOutcome::UnknownUser},
        {"id in mixed case", u"Kasir1"_qs, u"Kas1r!"_qs, LoginOutcome::UnknownUser},
    };
    // Besides the outcome, each case checks that the user record is filled only when the login is
    // Accepted.
    for (const Case &c : cases) {
        const LoginResult r = login(c.id, c.password);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        if (c.outcome == LoginOutcome::Accepted)
            EXPECT_FALSE(r.user.userId.isEmpty()) << c.name;
        else
            EXPECT_TRUE(r.user.userId.isEmpty()) << c.name;
    }
    const LoginResult kasir = login(u"kasir1"_qs, u"Kas1r!"_qs);
    EXPECT_EQ(kasir.user.userName, u"Kasir Satu"_qs);
    EXPECT_EQ(kasir.user.userLevel, u"3"_qs);
    // kasir1 already holds a hash, so an accepted login must not queue a rewrite.
    EXPECT_TRUE(queued.isEmpty()) << "a hashed password is never rewritten";
}

TEST_P(LoginTest, AnOldStoredPasswordIsAcceptedOnceThenReplacedByItsHash)
{
    // Blanks around an old stored password never counted.
    addOldFormUser(u"lama"_qs, u"  Lama-pw \t"_qs);
    // Kept so the test can show that a failed attempt leaves the old stored form untouched.
    const QString before = storedPassword(u"lama"_qs);

    EXPECT_EQ(login(u"lama"_qs, u"Lama"_qs).outcome, LoginOutcome::WrongPassword);
    EXPECT_EQ(storedPassword(u"lama"_qs), before);

    // The stored value is compared without its surrounding blanks, so the bare "Lama-pw" matches
    // the padded old value.
    const LoginResult first = login(u"lama"_qs, u"Lama-pw"_qs);
    ASSERT_EQ(first.outcome, LoginOutcome::Accepted);
    EXPECT_TRUE(first.upgradeProblem.isEmpty()) << first.upgradeProblem.toStdString();
    const QString hash = storedPassword(u"lama"_qs);
    EXPECT_TRUE(hash.startsWith(u"$argon2id$"_qs)) << hash.toStdString();
    EXPECT_TRUE(verifyPassword(hash, u"Lama-pw"_qs));
    // Exactly one statement goes to the central copy. It carries the new hash and never the plain
    // password.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0],
              u"update tuser set password='"_qs + hash + u"' where userid ='B01-lama'"_qs);
    EXPECT_FALSE(queued[0].contains(u"Lama-pw"_qs));

    // From now on the hash decides, and it is not rewritten again.
    EXPECT_EQ(login(u"lama"_qs, u"Lama-pw"_qs).outcome, LoginOutcome::Accepted);
    // The hash was made from the trimmed password, so typing the old blanks now fails.
    EXPECT_EQ(login(u"lama"_qs, u"  Lama-pw \t"_qs).outcome, LoginOutcome::WrongPassword);
    EXPECT_EQ(storedPassword(u"lama"_qs), hash);
    EXPECT_EQ(queued.size(), 1);
}

TEST_P(LoginTest, AColumnTooShortForAHashKeepsTheOldPassword)
{
    // Only MySQL enforces the varbinary length this test depends on.
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite columns have no length";
    addOldFormUser(u"lama"_qs, u"Lama-pw"_qs);
    db().execute(u"delete from tuser where userid<>'lama'"_qs); // their hashes would not fit
    // At 32 bytes the column is too short for an argon2id hash.
    db().execDirect(u"alter table tuser modify password varbinary(32)"_qs);
    const QString before = storedPassword(u"lama"_qs);

    const LoginResult r = login(u"lama"_qs, u"Lama-pw"_qs);
    // The upgrade fails, but the login is still Accepted. upgradeProblem reports why, and the old
    // value and the empty queue show that nothing was half-written.
    EXPECT_EQ(r.outcome, LoginOutcome::Accepted);
    EXPECT_FALSE(r.upgradeProblem.isEmpty());
    EXPECT_EQ(storedPassword(u"lama"_qs), before);
    EXPECT_TRUE(queued.isEmpty());
    // A later login with the same password still succeeds against the kept old form.
    EXPECT_EQ(login(u"lama"_qs, u"Lama-pw"_qs).outcome, LoginOutcome::Accepted);
}

TEST(PasswordInput, AllThreeFieldsAndTheRepetition)
{
    // An empty field in any of the three positions gives Incomplete.
    EXPECT_EQ(checkPasswordInput(u""_qs, u"b"_qs, u"b"_qs), PasswordInput::Incomplete);
    EXPECT_EQ(checkPasswordInput(u"a"_qs, u""_qs, u"b"_qs), PasswordInput::Incomplete);
    EXPECT_EQ(checkPasswordInput(u"a"_qs, u"b"_qs, u""_qs), PasswordInput::Incomplete);
    // The repetition is compared case-sensitively, so "b" against "B" is NotRepeated.
    EXPECT_EQ(checkPasswordInput(u"a"_qs, u"b"_qs, u"B"_qs), PasswordInput::NotRepeated);
    EXPECT_EQ(checkPasswordInput(u"a"_qs, u"b"_qs, u"b"_qs), PasswordInput::Complete);
}

TEST_P(LoginTest, APasswordChangeNeedsTheWholeOldPassword)
{
    const QString before = storedPassword(u"kasir1"_qs);
    const auto change = [&](const QString &id, const QString &old) {
        return changePassword(db(), id, old, u"Baru#2"_qs, u"B01"_qs, queue);
    };
    // Both a prefix and an extended form of the old password are rejected; the whole password must
    // match.
    EXPECT_EQ(change(u"kasir1"_qs, u"Kas"_qs), PasswordChange::WrongOldPassword);
    EXPECT_EQ(change(u"kasir1"_qs, u"Kas1r!x"_qs), PasswordChange::WrongOldPassword);
    EXPECT_EQ(change(u"kasir9"_qs, u"Kas1r!"_qs), PasswordChange::UnknownUser);
    // None of the rejected attempts wrote locally or queued anything.
    EXPECT_EQ(storedPassword(u"kasir1"_qs), before);
    EXPECT_TRUE(queued.isEmpty());

    // Only a change that succeeds writes a new hash and queues one statement. After it, only the
    // new password logs in.
    EXPECT_EQ(change(u"kasir1"_qs, u"Kas1r!"_qs), PasswordChange::Changed);
    const QString hash = storedPassword(u"kasir1"_qs);
    EXPECT_NE(hash, before);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0],
              u"update tuser set password='"_qs + hash + u"' where userid ='B01-kasir1'"_qs);
    EXPECT_FALSE(queued[0].contains(u"Baru#2"_qs));
    EXPECT_EQ(login(u"kasir1"_qs, u"Baru#2"_qs).outcome, LoginOutcome::Accepted);
    EXPECT_EQ(login(u"kasir1"_qs, u"Kas1r!"_qs).outcome, LoginOutcome::WrongPassword);
}

TEST_P(LoginTest, APasswordChangeAcceptsAnOldStoredPassword)
{
    addOldFormUser(u"lama"_qs, u"Lama-pw"_qs);
    // The old password is checked the same way as at login, so an old-form user can change it.
    EXPECT_EQ(changePassword(db(), u"lama"_qs, u"Lama"_qs, u"Baru"_qs, u"B01"_qs, queue),
              PasswordChange::WrongOldPassword);
    EXPECT_EQ(changePassword(db(), u"lama"_qs, u"Lama-pw"_qs, u"Baru"_qs, u"B01"_qs, queue),
              PasswordChange::Changed);
    EXPECT_TRUE(verifyPassword(storedPassword(u"lama"_qs), u"Baru"_qs));
}

TEST_P(LoginTest, AFailingCentralCopyUndoesThePasswordChange)
{
    const QString before = storedPassword(u"kasir1"_qs);
    const CentralCopy failing = [](const QString &) { throw DbError(u"antrian penuh"_qs); };
    // The DbError from the callback reaches the caller, and the local update does not stay.
    EXPECT_THROW(changePassword(db(), u"kasir1"_qs, u"Kas1r!"_qs, u"Baru"_qs, u"B01"_qs, failing),
                 DbError);
    EXPECT_EQ(storedPassword(u"kasir1"_qs), before);
}

// While this station's purge keeps the SQLite file's writer on its own connection, the
// password change and a new user are refused at once with the purge's reason: the window's
// thread never waits out the busy time-out, and nothing is written or queued. Under MariaDB
// they are saved beside it.
TEST_P(LoginTest, UserWritesWhileThePurgeHoldsTheSqliteWriterAreRefusedAtOnce)
{
    // The same reason must come back as the DbError message, so the window can show the purge's
    // own text.
    const QString reason = u"Pemotongan data sedang berjalan di komputer ini."_qs;
    const QString before = storedPassword(u"kasir1"_qs);
    const struct {
        const char *name;
        std::function<void()> write;
        std::function<bool()> written;
    } cases[] = {
        {"password change",
         [this] {
             EXPECT_EQ(
                 changePassword(db(), u"kasir1"_qs, u"Kas1r!"_qs, u"Baru#2"_qs, u"B01"_qs, queue),
                 PasswordChange::Changed);
         },
         [&] { return storedPassword(u"kasir1"_qs) != before; }},
        {"new user",
         [this] {
             EXPECT_EQ(::addUser(db(), {u"kasir2"_qs, u"Kasir Dua"_qs, u"Kas2r!"_qs, u"3"_qs},
                                 u"B01"_qs, queue),
                       UserSave::Saved);
         },
         [this] { return !storedPassword(u"kasir2"_qs).isEmpty(); }},
    };
    const bool mysql = protocol() == Protocol::MySql;
    // Records whether the db() connection ever waited on a lock. That is checked after each case.
    LockWaitWatch watch(settings());
    watch.watch(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        queued.clear();
        // A second connection stands in for the purge. It is opened fresh for each case.
        Database purging(u"purging"_qs);
        purging.open(settings());
        {
            // Marks the writer as held under reason for the scope. The purge transaction starts
            // after it and ends before it.
            const SqliteWriterHeld held(purging, reason);
            std::optional<Transaction> purge;
            // Only under SQLite does an open transaction hold the file's single writer. MariaDB
            // has no such lock, so none is taken.
            if (!mysql)
                purge.emplace(purging); // SQLite's one writer, to the purge's end
            try {
                c.write();
                EXPECT_TRUE(mysql) << "written beside the held writer";
            } catch (const DbError &e) {
                EXPECT_FALSE(mysql) << e.what();
                EXPECT_EQ(e.message(), reason);
            }
        }
        // Under SQLite the refusal must come before any busy wait, not after a time-out.
        EXPECT_FALSE(watch.waiting()) << "waited for the held writer";
        // MySQL saves the row and queues one statement. SQLite leaves both the table and the queue
        // untouched.
        EXPECT_EQ(c.written(), mysql);
        EXPECT_EQ(queued.size(), mysql ? 1 : 0);
    }
}

// Opening cash: a row of the user whose day is the given day.
class OpeningCashCheck : public SchemaDatabase {
protected:
    void addRow(const QString &user, const QDateTime &at)
    {
        // The row's day column is written in the dialect's own form, so each protocol stores it
        // the way its schema expects.
        const Dialect &d = db().dialect();
        // "mysql" keeps the day only.
        const QVariant tgl = d.isMySql() ? d.date(at.date()) : d.dateTime(at);
        db().execute(u"insert into tsawal(tgl,tgledit,userid,sawal) values(:t,:t2,:u,100)"_qs,
                     {{u":t"_qs, tgl}, {u":t2"_qs, d.dateTime(at)}, {u":u"_qs, user}});
    }
};

TEST_P(OpeningCashCheck, TodaysRowOfTheUserAlone)
{
    // A fixed date keeps the day boundaries independent of the real clock.
    const QDate today(2026, 12, 14);
    struct Case {
        const char *name;
        QString user;
        QDateTime at; // invalid: no row
        bool found;
    } cases[] = {
        {"no row", u"kasir1"_qs, {}, false},
        {"today at midnight", u"kasir1"_qs, QDateTime(today, QTime(0, 0)), true},
        {"today at noon", u"kasir1"_qs, QDateTime(today, QTime(12, 0)), true},
        {"today's last second", u"kasir1"_qs, QDateTime(today, QTime(23, 59, 59)), true},
        {"yesterday's last second", u"kasir1"_qs, QDateTime(today.addDays(-1), QTime(23, 59, 59)),
         false},
        {"tomorrow at midnight", u"kasir1"_qs, QDateTime(today.addDays(1), QTime(0, 0)), false},
        {"another user today", u"kasir2"_qs, QDateTime(today, QTime(9, 0)), false},
    };
    for (const Case &c : cases) {
        // The table is emptied first, so each case sees at most its own row.
        db().execute(u"delete from tsawal"_qs);
        if (c.at.isValid())
            addRow(c.user, c.at);
        // The lookup always asks for kasir1 on today. Midnight is included and the next midnight
        // is not, so the match covers exactly one calendar day.
        EXPECT_EQ(hasOpeningCash(db(), u"kasir1"_qs, today), c.found) << c.name;
    }
}

// Each fixture runs once per protocol, so every test above checks both MySQL and SQLite behaviour.
INSTANTIATE_FOR_BOTH_PROTOCOLS(LoginTest);
INSTANTIATE_FOR_BOTH_PROTOCOLS(OpeningCashCheck);

} // namespace
