#include "DbError.h"
#include "PrivateMariaDb.h"
#include "SilentServer.h"
#include "SyncStation.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString LostCause =
    u"Koneksi ke server database terputus: server mati atau dijalankan ulang, jaringan "
    "terputus, atau koneksi dihentikan di server. Langkah ini dibatalkan; ulangi setelah server "
    "berjalan lagi.\n"_qs;
const QString MayBeKeptCause = u"Koneksi ke server database terputus saat menyimpan: server "
                               "mati atau dijalankan ulang, atau jaringan terputus. Data ini "
                               "mungkin sudah tersimpan: periksa dulu sebelum menyimpan lagi.\n"_qs;
// The bound, and a margin no busy machine needs; a silent server would hold a call as long as
// the test keeps it silent.
constexpr qint64 WithinTheBoundMs = (SilentServerSeconds + 20) * 1000;
constexpr int SilenceMs = 120'000;

// The failure of a step, and how long it waited for it.
struct Failed {
    std::optional<DbError> error;
    qint64 waitedMs = 0;
};

Failed failureOf(const std::function<void()> &step)
{
    Failed failed;
    QElapsedTimer waited;
    waited.start();
    try {
        step();
    } catch (const DbError &e) {
        failed.error = e;
    }
    failed.waitedMs = waited.elapsed();
    return failed;
}

// A database of its own on the server.
ConnectionSettings makeShop(const PrivateMariaDb &server)
{
    Database setup(u"persiapan"_qs);
    setup.open(server.server());
    setup.execDirect(u"create database toko"_qs);
    ConnectionSettings shop = server.server();
    shop.database = u"toko"_qs;
    return shop;
}

// A connection to a database on a server of the test's own, which the test silences or stops.
class SilentServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        VERDAN_SKIP_WITHOUT_MARIADB();
        ASSERT_TRUE(server.made());
        ASSERT_TRUE(server.start());
        db.open(makeShop(server));
        db.execDirect(u"create table t (id int primary key)"_qs);
        // The counter row every transaction takes first.
        db.execDirect(u"create table tnomor (nojual int)"_qs);
        db.execDirect(u"insert into tnomor values (0)"_qs);
    }

    PrivateMariaDb server;
    Database db{u"toko"_qs};
};

// Whatever kind of call waits on a server gone silent fails within the bound as a lost
// connection does, a commit saying the work may be kept; once the server answers again the
// next statement opens the session anew.
TEST_F(SilentServer, ACallWaitingOnItFailsWithinTheBoundAsALostConnection)
{
    std::optional<Transaction> open;
    const struct Case {
        const char *name;
        std::function<void()> before; // while the server still answers
        std::function<void()> step;
        const QString &cause;
    } cases[] = {
        {"prepared", {}, [&] { db.scalar(u"select count(*) from t"_qs); }, LostCause},
        {"kept",
         {},
         [&] {
             db.execPrepared(u"select count(*) from t where id>:n"_qs, {{u":n"_qs, 0}});
         },
         LostCause},
        {"direct", {}, [&] { db.execDirect(u"set @seen = 1"_qs); }, LostCause},
        {"start of a transaction", {}, [&] { open.emplace(db); }, LostCause},
        {"commit",
         [&] {
             open.emplace(db);
             db.execute(u"insert into t values(1)"_qs);
         },
         [&] { open->commit(); }, MayBeKeptCause},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before();
        server.silence(SilenceMs);
        const Failed failed = failureOf(c.step);
        open.reset();
        server.resume();
        ASSERT_TRUE(failed.error) << "the call met no lost connection";
        EXPECT_LT(failed.waitedMs, WithinTheBoundMs);
        EXPECT_TRUE(failed.error->message().startsWith(c.cause))
            << failed.error->message().toStdString();
        EXPECT_TRUE(db.isLost());
        EXPECT_EQ(db.scalar(u"select 2"_qs).toInt(), 2) << "opened again once it answers";
    }
}

// A connection that had been open and lost its server, opened again while the server is still
// stopped or silent, says the lost connection's cause: its address and port were right.
TEST_F(SilentServer, OpeningAgainWhileItIsAwaySaysTheConnectionWasLost)
{
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent" : "stopped");
        db.scalar(u"select 1"_qs);
        if (silent)
            server.silence(SilenceMs);
        else
            server.stop();
        const Failed lost = failureOf([&] { db.scalar(u"select 1"_qs); });
        ASSERT_TRUE(lost.error);
        ASSERT_TRUE(db.isLost());
        const Failed again = failureOf([&] { db.scalar(u"select 1"_qs); });
        ASSERT_TRUE(again.error) << "the server answered meanwhile";
        EXPECT_TRUE(again.error->message().startsWith(LostCause))
            << again.error->message().toStdString();
        EXPECT_FALSE(again.error->message().contains(u"alamat atau port salah"_qs));
        EXPECT_LT(again.waitedMs, WithinTheBoundMs);
        EXPECT_TRUE(db.isLost());
        if (silent)
            server.resume();
        else
            ASSERT_TRUE(server.start());
        EXPECT_EQ(db.scalar(u"select 2"_qs).toInt(), 2);
    }
}

// A till left idle overnight: the server drops a session unused for its wait_timeout, and the
// next statement opens a new one first instead of failing on the dropped one.
TEST(IdleSession, ASessionLeftUnusedPastTheServersWaitTimeoutIsOpenedAnew)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    PrivateMariaDb server;
    ASSERT_TRUE(server.made());
    ASSERT_TRUE(server.start());
    const ConnectionSettings shop = makeShop(server);
    {
        Database admin(u"admin"_qs);
        admin.open(server.server());
        admin.execDirect(u"set global wait_timeout=2"_qs);
    }
    Database db(u"toko"_qs);
    db.open(shop);
    const qint64 session = db.scalar(u"select connection_id()"_qs).toLongLong();
    ASSERT_TRUE(waitUntil(
        [&] {
            Database look(u"pemeriksa"_qs);
            look.open(server.server());
            return !look.scalar(u"select 1 from information_schema.processlist where id=:id"_qs,
                                {{u":id"_qs, session}})
                        .isValid();
        },
        60000))
        << "the server dropped the session";
    EXPECT_EQ(db.scalar(u"select 2"_qs).toInt(), 2);
    EXPECT_FALSE(db.isLost());
}

// A server that answers is never cut, however long its statement runs: a year's report page,
// a purge's statement, a summary's step.
TEST(LiveServer, AStatementLongerThanTheBoundRunsWhole)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    TestDatabase database(Protocol::MySql);
    // sleep() answers 1 when it was cut short.
    EXPECT_EQ(database.db().scalar(u"select sleep(45)"_qs).toInt(), 0);
    EXPECT_FALSE(database.db().isLost());
}

} // namespace
