#include "DbError.h"
#include "ReadBack.h"
#include "RemoteQueue.h"
#include "SentRecord.h"
#include "StationThread.h"
#include "SyncStation.h"
#include "Transaction.h"
#include "UHTTPGet.h"

#include <QSqlQuery>

namespace {

using RemoteQueue = SyncStation;

struct QueueRow {
    qlonglong id;
    QString idtrx;
    QString teks;
};

QList<QueueRow> queueRows(Database &db)
{
    QList<QueueRow> rows;
    QSqlQuery q = db.exec(u"select id,idtrx,teks from tantrian order by id"_qs);
    while (q.next())
        rows << QueueRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return rows;
}

TEST(QueueIdText, PadsToTenDigitsAndNeverCuts)
{
    const std::pair<qint64, const char *> cases[] = {{1, "0000000001"},
                                                     {125, "0000000125"},
                                                     {9999999999, "9999999999"},
                                                     {12345678901, "12345678901"}};
    for (const auto &[number, text] : cases)
        EXPECT_EQ(queueIdText(number), QString::fromLatin1(text)) << number;
}

TEST(SyncRequestUrl, CarriesTheStatementAsStandardBase64)
{
    // ">>>?" encodes to "Pj4+Pw==": "+" and "=" padding, no line breaks.
    EXPECT_EQ(syncRequestUrl(u"http://p/s.php?query="_qs, u">>>?"_qs, u"exec"_qs, u"0000000007"_qs),
              u"http://p/s.php?query=Pj4+Pw==&request=exec&idtrx=0000000007"_qs);
}

// What each reply means for the row that was sent with id 0000000007.
TEST(SendOutcome, ByKindOfReply)
{
    using enum SendOutcome;
    const QString Id = u"0000000007"_qs;
    const auto reply = [&](const QString &text) { return u"IDTRX = "_qs + Id + u" => "_qs + text; };
    const struct {
        const char *name;
        QString reply;
        int status;
        bool sentBefore;
        SendOutcome outcome;
    } cases[] = {
        {"ran", reply(u"Execution successfully"_qs), 200, false, Delivered},
        {"ran, but a server error", reply(u"Execution successfully"_qs), 500, false, Transient},
        {"no reply", {}, 0, true, Transient},
        {"another id", u"IDTRX = 0000000008 => Execution successfully"_qs, 200, false, Transient},
        {"deadlock", reply(u"Execution failed: ERROR 1213: Deadlock"_qs), 200, false, Transient},
        {"gone away", reply(u"Execution failed: ERROR 2006: gone"_qs), 200, true, Transient},
        {"duplicate, sent before", reply(u"Execution failed: ERROR 1062: Dup"_qs), 200, true,
         Delivered},
        {"duplicate, first send", reply(u"Execution failed: ERROR 1062: Dup"_qs), 200, false,
         Refused},
        {"syntax", reply(u"Execution failed: ERROR 1064: syntax"_qs), 200, true, Refused},
        {"no error number", reply(u"Execution failed: Duplicate entry"_qs), 200, true, Refused},
        {"a number that is not one", reply(u"Execution failed: ERRORS 1213"_qs), 200, false,
         Refused},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sendOutcome(c.reply, c.status, Id, c.sentBefore), c.outcome) << c.name;
}

TEST_P(RemoteQueue, TheFirstRowOfAnEmptyQueueIsOne)
{
    EXPECT_EQ(station().NextQueueId(), u"0000000001"_qs);
    station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    ASSERT_EQ(queueRows(db()).size(), 1);
    EXPECT_EQ(queueRows(db()).first().idtrx, u"0000000001"_qs);
}

TEST_P(RemoteQueue, TheRowHoldsTheWholeRequestForItsOwnId)
{
    // Quotes, a backslash and non-ASCII text travel inside the Base64 unchanged.
    const QString statement =
        u"update tmember set namamember='Ani ''Bu'' \\ Rp 5.000 é' where idmember='B01-7'"_qs;
    station().QueueRemoteSql(statement);
    const QueueRow row = queueRows(db()).first();
    EXPECT_EQ(row.idtrx, queueIdText(row.id));
    EXPECT_EQ(row.teks, station().BaseUrl + QString::fromLatin1(statement.toUtf8().toBase64())
                            + u"&request=exec&idtrx="_qs + row.idtrx);
    EXPECT_EQ(requestStatement(row.teks), statement);
}

TEST_P(RemoteQueue, NextQueueIdFollowsTheLastIdWhateverTheIdtrxValues)
{
    db().execute(u"insert into tantrian(id,idtrx,teks) values(124,'0000000003','x')"_qs);
    EXPECT_EQ(station().NextQueueId(), u"0000000125"_qs);
}

TEST_P(RemoteQueue, IdsAreNotUsedAgainAfterTheQueueDrains)
{
    for (int i = 0; i < 3; ++i)
        station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    db().execute(u"delete from tantrian"_qs);
    station().QueueRemoteSql(u"delete from tsawal where id=2"_qs);
    EXPECT_EQ(queueRows(db()).first().idtrx, u"0000000004"_qs);
}

TEST_P(RemoteQueue, ARolledBackWriteLeavesNoRow)
{
    createLocalTables({u"tsawal"_qs});
    {
        Transaction t(db());
        db().execute(u"insert into tsawal(userid,sawal) values('kasir1',5000)"_qs);
        station().QueueRemoteSql(
            u"insert into tsawal(userid,sawal,kodecabang) values('B01-kasir1','5000','B01')"_qs);
    }
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(count(u"select count(*) from tsawal"_qs), 0);
}

TEST_P(RemoteQueue, AFailedQueueRowUndoesTheCallersWrite)
{
    createLocalTables({u"tsawal"_qs});
    db().execDirect(u"drop table tantrian"_qs);
    try {
        Transaction t(db());
        db().execute(u"insert into tsawal(userid,sawal) values('kasir1',5000)"_qs);
        station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
        t.commit();
        FAIL() << "the write was kept without its queue row";
    } catch (const DbError &) {
    }
    EXPECT_EQ(count(u"select count(*) from tsawal"_qs), 0);
}

// A request no web server would take is refused at the save, which is undone whole; the
// longest one that fits is queued.
TEST_P(RemoteQueue, AnOversizedRequestIsRefusedAtTheSave)
{
    createLocalTables({u"tsawal"_qs});
    const auto save = [&](int textLength) {
        Transaction t(db());
        db().execute(u"insert into tsawal(userid,sawal) values('kasir1',5000)"_qs);
        station().QueueRemoteSql(u"update tmember set alamat='"_qs + QString(textLength, u'a')
                                 + u"' where idmember='B01-7'"_qs);
        t.commit();
    };
    // Base64 takes 4 bytes for 3; the rest of the request is under 100 bytes.
    EXPECT_NO_THROW(save(5000));
    try {
        save(5300);
        FAIL() << "an oversized request was queued";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Data terlalu panjang"_qs))
            << e.message().toStdString();
    }
    EXPECT_EQ(count(u"select count(*) from tsawal"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 1);
    const QString kept = db().scalar(u"select teks from tantrian"_qs).toString();
    EXPECT_LE(percentEncodeUrl(kept).size(), MaxRequestBytes);
}

TEST_P(RemoteQueue, NothingIsQueuedWithSyncOff)
{
    station().OnlineSync = false;
    station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
}

// The counter a copy put back is told by is the highest id the queue has given, read as the
// table holds it now (no server's statistics cache): an empty queue that gave ids does not
// read as 0, nor as what an earlier read found.
TEST_P(RemoteQueue, TheCounterIsTheHighestIdGivenAlsoWhenTheQueueIsEmpty)
{
    EXPECT_EQ(highestQueueId(db()), 0);
    for (int i = 0; i < 3; ++i)
        station().QueueRemoteSql(u"delete from tsawal"_qs);
    db().execute(u"delete from tantrian"_qs);
    EXPECT_EQ(highestQueueId(db()), 3);
    station().QueueRemoteSql(u"delete from tsawal"_qs);
    EXPECT_EQ(highestQueueId(db()), 4);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RemoteQueue);

// An SQLite file takes one writer at a time, so only a MySQL database is shared this way.
using SharedQueue = SyncStation;

// Two stations on one MySQL database, each queueing inside its own open transaction: the second
// waits for the first's commit, so they draw different ids in the order they commit, and no
// sender passes a row whose transaction is still open.
TEST_P(SharedQueue, TwoStationsDrawIdsInTheOrderTheyCommit)
{
    ConnectionSettings settings = TestDatabase::mysqlServer();
    settings.database = db().handle().databaseName();
    Database watcher(u"watcher"_qs);
    watcher.open(settings);
    const QString baseUrl = station().BaseUrl;
    station().QueueRemoteSql(u"delete from tsawal where id=0"_qs);
    QString theirId;
    {
        Transaction mine(db());
        station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
        StationThread theirs(settings, [&](Database &other) {
            theirId = queueRemoteSql(other, baseUrl, u"delete from tsawal where id=2"_qs);
        });
        awaitLockWait(watcher, theirs.connectionId());
        mine.commit();
        theirs.join();
        EXPECT_EQ(theirs.failure().toStdString(), "");
    }
    const QList<QueueRow> rows = queueRows(db());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].idtrx, theirId);
    EXPECT_EQ(requestStatement(rows[2].teks).toStdString(), "delete from tsawal where id=2");
}

INSTANTIATE_TEST_SUITE_P(, SharedQueue, ::testing::Values(Protocol::MySql), protocolName);

} // namespace
