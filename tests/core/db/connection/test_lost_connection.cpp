#include "BackgroundGuard.h"
#include "BesideWork.h"
#include "DbError.h"
#include "SaveRun.h"
#include "SyncStation.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString LostCause =
    u"Koneksi ke server database terputus: server mati atau dijalankan ulang, jaringan "
    "terputus, atau koneksi dihentikan di server. Langkah ini dibatalkan; ulangi setelah server "
    "berjalan lagi."_qs;

// A connection to a database of the shared test server whose session the test ends from
// another, as a server going away ends it; what the connection tells its watcher is kept.
class LostConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        VERDAN_SKIP_WITHOUT_MARIADB();
        m_database = std::make_unique<TestDatabase>(Protocol::MySql);
        db().setConnectionWatch([this](bool connected) { told << connected; });
        db().execDirect(u"create table t (id int primary key, name varchar(20))"_qs);
        db().execDirect(u"create table tnomor (nojual int)"_qs);
        db().execute(u"insert into tnomor values(0)"_qs);
    }
    void TearDown() override { m_database.reset(); }

    Database &db() { return m_database->db(); }
    qint64 session() { return db().scalar(u"select connection_id()"_qs).toLongLong(); }
    // Ends the session from another connection, as the server's going away would.
    static void kill(qint64 session)
    {
        Database admin(u"killer"_qs);
        admin.open(TestDatabase::mysqlServer());
        admin.execDirect(u"kill "_qs + QString::number(session));
    }
    void killOwnSession() { kill(session()); }
    qlonglong rows() { return db().scalar(u"select count(*) from t"_qs).toLongLong(); }
    // The failure of the step, which must be the connection's loss: the cause in Indonesian
    // first, the library's own text after it.
    static DbError lostAt(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const DbError &e) {
            return e;
        }
        ADD_FAILURE() << "the step met no lost connection";
        return DbError(QString());
    }

    QList<bool> told;

private:
    std::unique_ptr<TestDatabase> m_database;
};

// Whatever kind of statement meets the loss fails with its cause and is not run again; the
// next statement opens the connection anew, with the session settings and the kept
// statements of an opening.
TEST_F(LostConnection, TheStatementThatMetItFailsAndTheNextOpensTheSessionAgain)
{
    const QString keptCount = u"select count(*) from t where id>:n"_qs;
    const Binds anyId{{u":n"_qs, 0}};
    const struct Case {
        const char *name;
        std::function<void(Database &)> step;
    } cases[] = {
        {"prepared", [](Database &db) { db.execute(u"insert into t values(1,'satu')"_qs); }},
        {"kept", [&](Database &db) { db.execPrepared(keptCount, anyId).finish(); }},
        {"direct", [](Database &db) { db.execDirect(u"insert into t values(1,'satu')"_qs); }},
        {"transaction", [](Database &db) { Transaction t(db); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        db().execPrepared(keptCount, anyId).finish();
        const qint64 before = session();
        const quint64 opening = db().opening();
        kill(before);

        const DbError lost = lostAt([&] { c.step(db()); });
        EXPECT_TRUE(lost.isConnectionLost()) << lost.code().toStdString();
        const QStringList lines = lost.message().split(u'\n');
        EXPECT_EQ(lines.value(0), LostCause);
        EXPECT_FALSE(lines.value(1).isEmpty()) << "the library's text follows";
        EXPECT_TRUE(db().isLost());
        EXPECT_TRUE(db().isOpen()) << "still the station's connection";
        EXPECT_EQ(told, QList<bool>{false});

        EXPECT_EQ(rows(), 0) << "a write that met the loss never runs again";
        EXPECT_FALSE(db().isLost());
        EXPECT_EQ(told, (QList<bool>{false, true}));
        EXPECT_NE(session(), before);
        EXPECT_NE(db().opening(), opening);
        QSqlQuery settings =
            db().exec(u"select @@character_set_client, @@tmp_table_size, @@max_heap_table_size"_qs);
        ASSERT_TRUE(settings.next());
        EXPECT_EQ(settings.value(0).toString(), u"utf8mb4"_qs);
        EXPECT_EQ(settings.value(1).toLongLong(), 268435456);
        EXPECT_EQ(settings.value(2).toLongLong(), 268435456);
        QSqlQuery &kept = db().execPrepared(keptCount, anyId);
        ASSERT_TRUE(kept.next()) << "the kept statement is prepared on the new session";
        EXPECT_EQ(kept.value(0).toInt(), 0);
        kept.finish();
    }
}

// Inside a transaction nothing opens the connection again: every statement fails until the
// guard ends, nothing of the transaction is kept, and a save is not tried again by itself.
TEST_F(LostConnection, ASaveThatMetItIsRolledBackWholeAndCanBeSavedAgainOnce)
{
    {
        Transaction t(db());
        db().execute(u"insert into t values(1,'satu')"_qs);
        const quint64 opening = db().opening();
        killOwnSession();
        EXPECT_TRUE(
            lostAt([&] { db().execute(u"insert into t values(2,'dua')"_qs); }).isConnectionLost());
        for (const auto &step : std::initializer_list<std::function<void()>>{
                 [&] { db().execute(u"insert into t values(3,'tiga')"_qs); },
                 [&] { t.commit(); }}) {
            const DbError stillLost = lostAt(step);
            EXPECT_EQ(stillLost.message(), LostCause);
            EXPECT_FALSE(stillLost.mayHaveCommitted());
        }
        EXPECT_EQ(db().opening(), opening) << "opened again inside the transaction";
    }
    EXPECT_EQ(rows(), 0);

    int runs = 0;
    const auto save = [&] {
        ++runs;
        db().execute(u"insert into t values(:i,'jual')"_qs, {{u":i"_qs, 10 + runs}});
        if (runs == 1)
            killOwnSession();
        db().execute(u"update tnomor set nojual=nojual+1"_qs);
    };
    EXPECT_TRUE(lostAt([&] { runSave(db(), save); }).isConnectionLost());
    EXPECT_EQ(runs, 1) << "a lost connection is no conflict to try again";
    EXPECT_EQ(rows(), 0);
    runSave(db(), save);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db().scalar(u"select nojual from tnomor"_qs).toInt(), 1);
}

// A commit that meets the loss cannot know whether the server kept the work: it says so.
TEST_F(LostConnection, ACommitThatMetItSaysTheWorkMayBeKept)
{
    Transaction t(db());
    db().execute(u"insert into t values(1,'satu')"_qs);
    killOwnSession();
    const DbError lost = lostAt([&] { t.commit(); });
    EXPECT_TRUE(lost.mayHaveCommitted());
    EXPECT_TRUE(lost.message().startsWith(
        u"Koneksi ke server database terputus saat menyimpan: server mati atau dijalankan "
        "ulang, atau jaringan terputus. Data ini mungkin sudah tersimpan: periksa dulu "
        "sebelum menyimpan lagi.\n"_qs))
        << lost.message().toStdString();
}

// A timer never opens the lost connection on the window's thread while the server may be
// away: a try beside the window finds the server, then the timer finds it open again.
TEST_F(LostConnection, TimersFindItOpenAgainOnceTheServerAnswers)
{
    killOwnSession();
    lostAt([&] { rows(); });
    EXPECT_FALSE(queueSqlAllowed(db()));
    EXPECT_TRUE(waitUntil([&] { return backgroundSqlAllowed(db()); }));
    EXPECT_FALSE(db().isLost());
    EXPECT_EQ(told, (QList<bool>{false, true}));
    EXPECT_EQ(rows(), 0);
}

// The readers beside the window keep connections of their own: once the window's connection
// opened again after a loss, the next read opens one anew too.
TEST_F(LostConnection, AReaderBesideTheWindowOpensAgainWithIt)
{
    const auto readerSession = [this] {
        return readValueBeside(nullptr, db(), [](Database &own) {
            return own.scalar(u"select connection_id()"_qs).toLongLong();
        });
    };
    const std::optional<qint64> reader = readerSession();
    ASSERT_TRUE(reader);
    EXPECT_EQ(readerSession(), reader) << "a reader keeps its connection";
    kill(*reader);
    killOwnSession();
    lostAt([&] { rows(); });
    EXPECT_EQ(rows(), 0);
    const std::optional<qint64> again = readerSession();
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *reader);
}

} // namespace
