#include "BackupRestore.h"
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ReadBack.h"
#include "RemoteQueue.h"
#include "RestoredQueue.h"
#include "RestoredSchema.h"
#include "SentRecord.h"
#include "SourceId.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;

class BranchSyncSender : public CashStation {
protected:
    bool queued(const QString &idtrx)
    {
        return db().scalar(u"select count(*) from tantrian where idtrx=:i"_qs, {{u":i"_qs, idtrx}})
                   .toInt()
               > 0;
    }
    qlonglong centralCash(const QString &user)
    {
        return endpoint()
            .central()
            .scalar(u"select count(*) from tsawal where userid=:u"_qs,
                    {{u":u"_qs, Branch + u'-' + user}})
            .toLongLong();
    }
    // A copy of the queue as a copy of the database holds it: under SQLite the file, under
    // MariaDB its rows and its counter.
    struct QueueCopy {
        QString file;
        QList<QVariantList> rows;
        qint64 counter = 0;
    };
    QueueCopy copyQueue(const QString &file)
    {
        QueueCopy copy{file, {}, highestQueueId(db())};
        if (GetParam() == Protocol::Sqlite) {
            EXPECT_EQ(copySqliteDatabase(db(), file), QString());
            return copy;
        }
        QSqlQuery q = db().exec(u"select id,idtrx,teks,sumber from tantrian order by id"_qs);
        while (q.next())
            copy.rows.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        return copy;
    }
    // Puts the copy back over the drained queue, as by hand.
    void putBack(const QueueCopy &copy)
    {
        if (GetParam() == Protocol::Sqlite) {
            db().close();
            ASSERT_TRUE(QFile::remove(localSettings().database));
            ASSERT_TRUE(QFile::copy(copy.file, localSettings().database));
            db().open(localSettings());
            return;
        }
        for (const QVariantList &row : copy.rows)
            db().execute(
                u"insert into tantrian(id,idtrx,teks,sumber) values(:i,:x,:t,:s)"_qs,
                {{u":i"_qs, row[0]}, {u":x"_qs, row[1]}, {u":t"_qs, row[2]}, {u":s"_qs, row[3]}});
        db().execDirect(u"alter table tantrian auto_increment="_qs
                        + QString::number(copy.counter + 1));
    }
    bool held(const QString &idtrx)
    {
        return db().scalar(
                       u"select count(*) from tantrian where idtrx=:i and ditolak is not null"_qs,
                       {{u":i"_qs, idtrx}})
                   .toInt()
               > 0;
    }
};

// What the sender makes of each kind of reply to the first of two queued rows, and that
// a row still waiting goes through when it is sent again. Only the replies held back on
// purpose meet a deadline.
TEST_P(BranchSyncSender, RepliesAndTheirEffect)
{
    const QString Second = u"<second>"_qs;
    struct ReplyCase {
        const char *name;
        CentralEndpoint::Behaviour behaviour;
        bool leftQueue; // the row ran centrally and left the queue
        bool held;      // the queue stands at it
        bool waiting;   // the sender still holds it, and Timer5 sends it again
        SyncTimings timings = Patient;
    } cases[] = {
        {"acknowledged", {Fault::None}, true, false, false},
        {"acknowledged late but in time", {Fault::Late, {}, 150}, true, false, false},
        {"reply for another id", {Fault::OtherId, Second}, false, false, true},
        {"empty: no answer in time", {Fault::Hang}, false, false, true, ShortDeadline},
        {"empty: answer after the time-out",
         {Fault::Late, {}, PastTheDeadlineMs},
         false,
         false,
         true,
         ShortDeadline},
        {"error page", {Fault::ErrorPage}, false, false, true},
        {"proxy text", {Fault::Canned, u"<html>Access denied</html>"_qs}, false, false, true},
        {"deadlock", {Fault::Failed, u"1213"_qs}, false, false, true},
        {"lock wait", {Fault::Failed, u"1205"_qs}, false, false, true},
        {"too many connections", {Fault::Failed, u"1040"_qs}, false, false, true},
        {"cannot connect", {Fault::Failed, u"2002"_qs}, false, false, true},
        {"server gone", {Fault::Failed, u"2006"_qs}, false, false, true},
        {"connection lost", {Fault::Failed, u"2013"_qs}, false, false, true},
        {"refused without an error number", {Fault::Reject}, false, true, false},
        {"no such table", {Fault::Failed, u"1146"_qs}, false, true, false},
        {"duplicate key on the first send", {Fault::Failed, u"1062"_qs}, false, true, false},
    };
    int user = 0;
    for (ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from tantrian"_qs);
        const QString firstUser = u"k"_qs + QString::number(++user);
        const QString first = queueCash(firstUser, 1000);
        const QString second = queueCash(u"k"_qs + QString::number(++user), 2000);
        if (c.behaviour.text == Second)
            c.behaviour.text = second;
        endpoint().misbehave(c.behaviour);
        auto sync = makeSync(c.timings);
        const int before = replies();
        sync->Timer3Timer();
        ASSERT_TRUE(waitForReplies(before + 1));

        EXPECT_EQ(!queued(first), c.leftQueue);
        EXPECT_EQ(held(first), c.held);
        EXPECT_TRUE(queued(second)) << "a row that was never sent left the queue";
        EXPECT_EQ(sync->SyncBusy, c.waiting);
        EXPECT_EQ(sync->PendingUrl.isEmpty(), !c.waiting);
        EXPECT_EQ(sync->Timer5->isActive(), c.waiting) << "no retry is due";
        if (!c.waiting)
            continue;
        sync->Timer5Timer();
        ASSERT_TRUE(waitForReplies(before + 2));
        EXPECT_FALSE(queued(first));
        EXPECT_FALSE(sync->SyncBusy);
        EXPECT_EQ(centralCash(firstUser), 1) << "the row ran centrally more or less than once";
    }
}

// Each failed try doubles the pause before the next, up to the cap.
TEST_P(BranchSyncSender, ThePauseBeforeATryGrowsUpToTheCap)
{
    queueCash(u"k1"_qs, 1000);
    for (int i = 0; i < 4; ++i)
        endpoint().misbehave({Fault::Failed, u"1213"_qs});
    auto sync = makeSync();
    sync->Timer3Timer(); // Timer5 makes the tries that follow
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    QStringList pauses;
    for (const QString &line : log()) {
        if (line.startsWith(u"Belum terkirim"_qs))
            pauses << line.section(u' ', 5, 5);
    }
    EXPECT_EQ(pauses, (QStringList{u"0.06"_qs, u"0.12"_qs, u"0.24"_qs, u"0.24"_qs}));
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
}

// Ticks while the first row's request is out send nothing next to it, and it goes once.
TEST_P(BranchSyncSender, OneRequestAtATimeAndNoDuplicateSends)
{
    queueCash(u"k1"_qs, 1000);
    queueCash(u"k2"_qs, 2000);
    endpoint().misbehave({Fault::Late, {}, 250});
    auto sync = makeSync(); // the late reply is never a failed try
    sync->Timer3Timer();
    for (int tick = 0; tick < 5 && replies() == 0; ++tick) {
        sync->Timer3Timer();
        sync->Timer5Timer();
        settle(20);
    }
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 1; }));
    EXPECT_EQ(endpoint().received().size(), 1);
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
}

TEST_P(BranchSyncSender, AWriteWhoseAcknowledgementWasLostRunsOnce)
{
    queueCash(u"k1"_qs, 1000);
    endpoint().misbehave({Fault::RunThenHang});
    auto sync = makeSync(ShortDeadline); // the lost acknowledgement ends at the deadline
    sync->Timer3Timer();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_TRUE(sync->SyncBusy);
    sync->Timer5Timer();
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
    EXPECT_EQ(endpoint().executedWrites(), 1);
}

// The station's own server ending its connections under the sender (a restart, the sessions
// killed) costs the sender a turn: it takes the connection up again at a later one, and every
// row reaches central once.
TEST_P(BranchSyncSender, ALostLocalConnectionCostsATurnNeverARowTwice)
{
    if (GetParam() != Protocol::MySql)
        GTEST_SKIP() << "a file has no server to lose";
    constexpr int Rows = 30;
    for (int n = 1; n <= Rows; ++n)
        queueCash(u"k"_qs + QString::number(n), n);
    Database admin(u"killer"_qs);
    admin.open(TestDatabase::mysqlServer());
    const auto killLocalSessions = [&] {
        const QStringList sessions =
            column(admin, u"select id from information_schema.processlist where db=:d"_qs,
                   {{u":d"_qs, localSettings().database}});
        for (const QString &session : sessions) {
            try {
                admin.execDirect(u"kill "_qs + session);
            } catch (const DbError &) {
                // ended meanwhile
            }
        }
    };
    auto sync = makeSync();
    sync->start();
    for (int delivered = 5; delivered < Rows; delivered += 5) {
        ASSERT_TRUE(waitFor([&] { return endpoint().executedWrites() >= delivered; }));
        killLocalSessions();
    }
    ASSERT_TRUE(waitFor([&] { return endpoint().executedWrites() >= Rows; }));
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    EXPECT_EQ(centralCount(u"select count(*) from tsawal"_qs), Rows);
    EXPECT_EQ(centralCount(u"select count(distinct userid) from tsawal"_qs), Rows);
    EXPECT_EQ(endpoint().executedWrites(), Rows);
}

TEST_P(BranchSyncSender, RefusedConnectionsLeaveTheRowUntilTheEndpointIsBack)
{
    queueCash(u"k1"_qs, 1000);
    endpoint().stop();
    auto sync = makeSync();
    sync->Timer3Timer();
    ASSERT_TRUE(waitForReplies(1));
    sync->Timer5Timer();
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_TRUE(sync->SyncBusy);
    endpoint().restart();
    sync->Timer5Timer();
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
}

// An acknowledgement that comes while a window's transaction is open waits for the next tick.
TEST_P(BranchSyncSender, TheAcknowledgedRowIsDeletedOnlyOutsideOtherTransactions)
{
    queueCash(u"k1"_qs, 1000);
    auto sync = makeSync();
    {
        Transaction window(db());
        sync->Timer3Timer();
        EXPECT_TRUE(endpoint().received().isEmpty()) << "sent from inside a window's transaction";
    }
    sync->Timer3Timer();
    {
        Transaction window(db());
        db().execute(u"insert into tsawal(userid,sawal) values('kasir1',1)"_qs);
        ASSERT_TRUE(waitForReplies(1));
        EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 1);
        window.commit();
    }
    EXPECT_TRUE(sync->SyncBusy);
    sync->Timer5Timer();
    settle(50);
    EXPECT_EQ(endpoint().received().size(), 1) << "an acknowledged row was sent again";
    sync->Timer3Timer();
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_FALSE(sync->SyncBusy);
    EXPECT_EQ(count(u"select count(*) from tsawal"_qs), 1);
}

// A row whose "already sent" mark cannot be written is not sent, and is taken again once
// the mark can be written.
TEST_P(BranchSyncSender, ARowIsSentOnlyOnceItIsMarkedSent)
{
    queueCash(u"k1"_qs, 1000);
    if (GetParam() == Protocol::MySql)
        db().execDirect(u"create trigger tolak before update on tantrian for each row "
                        "signal sqlstate '45000' set message_text='ditolak'"_qs);
    else
        db().execDirect(u"create trigger tolak before update on tantrian "
                        "begin select raise(abort,'ditolak'); end"_qs);
    auto sync = makeSync();
    sync->Timer3Timer();
    EXPECT_FALSE(sync->SyncBusy);
    EXPECT_TRUE(endpoint().received().isEmpty());
    db().execDirect(u"drop trigger tolak"_qs);
    sync->Timer3Timer();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
}

TEST_P(BranchSyncSender, NothingIsSentOfflineOrWithoutADatabase)
{
    queueCash(u"k1"_qs, 1000);
    auto sync = makeSync();
    station().InternetOnline = false;
    sync->Timer3Timer();
    station().InternetOnline = true;
    station().DbReady = false;
    sync->Timer3Timer();
    settle(50);
    EXPECT_TRUE(endpoint().received().isEmpty());
    EXPECT_FALSE(sync->SyncBusy);
}

TEST_P(BranchSyncSender, ProgressRunsWhileARequestIsOut)
{
    queueCash(u"k1"_qs, 1000);
    endpoint().misbehave({Fault::Late, {}, 200});
    auto sync = makeSync();
    sync->Timer3Timer();
    ASSERT_TRUE(waitFor([&] { return sync->SyncProgress >= 5; }));
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_FALSE(sync->Timer4->isActive());
    const int stopped = sync->SyncProgress;
    settle(30);
    EXPECT_EQ(sync->SyncProgress, stopped);
}

// The unsent rows a restore brought back wait for the level-1 choice. Sent, each goes under
// the source id it was queued with, so the endpoint skips the one the old database delivered
// after the backup and runs the rest once; dropped, they never go. Rows queued since the
// restore follow under the new source either way.
TEST_P(BranchSyncSender, RowsARestoreBroughtBackWaitForTheChoice)
{
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "sent" : "dropped");
        db().execute(u"delete from tantrian"_qs);
        db().execute(u"delete from tantriangagal"_qs);
        endpoint().central().execute(u"delete from tsawal"_qs);
        const QString before = send ? u"a"_qs : u"b"_qs;
        const QString old = renewSourceId(db()); // the backup's source
        const QString delivered = queueCash(before + u"1"_qs, 1000);
        queueCash(before + u"2"_qs, 2000);
        // The old database sent the first one after the backup was made.
        endpoint().central().execute(
            u"insert into tendpoint_done(cabang,sumber,idtrx) values(:c,:s,:i)"_qs,
            {{u":c"_qs, Branch}, {u":s"_qs, old}, {u":i"_qs, delivered}});
        endpoint().central().execute(
            u"insert into tsawal(userid,sawal,kodecabang) values(:u,1000,:c)"_qs,
            {{u":u"_qs, Branch + u'-' + before + u"1"_qs}, {u":c"_qs, Branch}});
        ASSERT_EQ(holdRestoredQueue(db()), 2);
        queueCash(before + u"3"_qs, 3000);
        const int received = int(endpoint().received().size());

        auto sync = makeSync();
        sync->Timer3->start();
        settle(50);
        EXPECT_EQ(endpoint().received().size(), received) << "sent before the choice";
        EXPECT_EQ(queueState(db()).restored, 2);
        if (send)
            sendRestoredQueue(db());
        else
            EXPECT_EQ(dropRestoredQueue(db(), u"admin"_qs, Clock::now()), 2);
        ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));

        QStringList sources;
        for (const CentralEndpoint::Received &r : endpoint().received().mid(received))
            sources << (r.sumber == old ? u"old"_qs : r.sumber == Source ? u"new"_qs : r.sumber);
        EXPECT_EQ(sources,
                  send ? (QStringList{u"old"_qs, u"old"_qs, u"new"_qs}) : QStringList{u"new"_qs});
        for (const QString &user : {u"1"_qs, u"2"_qs, u"3"_qs})
            EXPECT_EQ(centralCash(before + user), send || user != u"2"_qs ? 1 : 0)
                << user.toStdString();
        EXPECT_EQ(count(u"select count(*) from tantriangagal where tindakan='buang'"_qs),
                  send ? 0 : 2);
    }
}

// An earlier copy of the database put back by hand (under SQLite the exit backup's file,
// under MariaDB a dump loaded by other tools) gives again queue ids already sent under its
// source id. At start-up it is taken for what it is: its unsent rows are held under the old
// source for the choice, and new writes go under a new one, so an endpoint that skips
// repeats runs every one of them.
TEST_P(BranchSyncSender, ACopyPutBackSendsItsNewWritesUnderANewSource)
{
    renewSourceId(db());
    station().SourceId = readSourceId(db());
    const QString old = station().SourceId;
    queueCash(u"a1"_qs, 1000);
    queueCash(u"a2"_qs, 2000);
    const QTemporaryDir copyFolder;
    const QueueCopy copy = copyQueue(copyFolder.filePath(u"salinan.db"_qs));
    queueCash(u"a3"_qs, 3000);
    {
        auto sync = makeSync();
        sync->Timer3->start();
        ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    }
    EXPECT_FALSE(takeOverCopiedBackDatabase(db(), station().WorkFolder)) << "the live database";

    putBack(copy);
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<CopyTakenOver> taken =
        takeOverCopiedBackDatabase(db(), station().WorkFolder);
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->held, 2);
    station().SourceId = readSourceId(db());
    EXPECT_NE(station().SourceId, old);
    EXPECT_EQ(column(db(), u"select sumber from tantrian where dipulihkan=1"_qs),
              (QStringList{old, old}));
    queueCash(u"n1"_qs, 4000);
    queueCash(u"n2"_qs, 5000);

    auto sync = makeSync();
    sync->Timer3->start();
    settle(50);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 4) << "sent before the choice";
    sendRestoredQueue(db());
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    for (const QString &user : {u"a1"_qs, u"a2"_qs, u"a3"_qs, u"n1"_qs, u"n2"_qs})
        EXPECT_EQ(centralCash(user), 1) << user.toStdString();
}

// A copy put back, then a Client station starts first and saves, then the Server starts:
// every write reaches central once. Each run stamps the rows it queues with its own source,
// so the Client's row, under a queue id the copy gives again, is not one the endpoint has
// run; the copy's rows the live database sent after the copy wait for the level-1 choice.
TEST_P(BranchSyncSender, AWriteQueuedAfterACopyWentBackReachesCentralOnce)
{
    const QTemporaryDir copyFolder;
    for (const bool unsentInCopy : {false, true}) {
        SCOPED_TRACE(unsentInCopy ? "the copy holds unsent rows" : "the copy's rows were sent");
        const QString tag = unsentInCopy ? u"u"_qs : u"s"_qs;
        const auto drain = [&] {
            auto sync = makeSync();
            sync->Timer3->start();
            return waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; });
        };
        renewSourceId(db());
        station().SourceId = readSourceId(db());
        station().RunSource = newSourceId(); // the Server's run
        queueCash(tag + u"a1"_qs, 1000);
        queueCash(tag + u"a2"_qs, 2000);
        if (!unsentInCopy) {
            ASSERT_TRUE(drain());
        }
        const QueueCopy copy = copyQueue(copyFolder.filePath(tag + u".db"_qs));
        queueCash(tag + u"a3"_qs, 3000);
        ASSERT_TRUE(drain());
        putBack(copy);
        ASSERT_FALSE(HasFatalFailure());
        station().RunSource = newSourceId(); // a Client starts first
        queueCash(tag + u"c1"_qs, 4000);
        station().RunSource = newSourceId(); // then the Server
        const std::optional<CopyTakenOver> taken =
            takeOverCopiedBackDatabase(db(), station().WorkFolder);
        ASSERT_TRUE(taken);
        ASSERT_EQ(taken->held, unsentInCopy ? 2 : 0);
        station().SourceId = readSourceId(db());
        queueCash(tag + u"n1"_qs, 5000);

        auto sync = makeSync();
        sync->Timer3->start();
        if (unsentInCopy) {
            settle(50);
            EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 4) << "sent before the choice";
            sendRestoredQueue(db());
        }
        ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
        for (const QString &user : {u"a1"_qs, u"a2"_qs, u"a3"_qs, u"c1"_qs, u"n1"_qs})
            EXPECT_EQ(centralCash(tag + user), 1) << user.toStdString();
    }
}

// Rows of a backup made before source ids go under the restored database's new id, so the
// endpoint cannot skip those it ran after the backup: the question says so, and only then.
TEST_P(BranchSyncSender, TheQuestionWarnsOfRestoredRowsWithoutASource)
{
    for (const bool withSource : {true, false}) {
        SCOPED_TRACE(withSource ? "with a source id" : "from before source ids");
        db().execute(u"delete from tantrian"_qs);
        db().execute(u"delete from topsi where ket='sumber'"_qs);
        if (withSource)
            renewSourceId(db());
        queueCash(u"a"_qs, 1000);
        queueCash(u"b"_qs, 2000);
        ASSERT_EQ(holdRestoredQueue(db()), 2);
        const qlonglong unmarked = restoredRowsWithoutSource(db());
        EXPECT_EQ(unmarked, withSource ? 0 : 2);
        EXPECT_EQ(restoredQueueQuestion(2, unmarked).contains(u"2 data di antaranya"_qs),
                  !withSource);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BranchSyncSender);

} // namespace
