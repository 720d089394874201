#include "RemoteQueue.h"
#include "SyncStation.h"
#include "Transaction.h"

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
    bool logged(const QString &start) const
    {
        return std::any_of(log().begin(), log().end(),
                           [&](const QString &l) { return l.startsWith(start); });
    }
};

// What the sender makes of each kind of reply to the first of two queued rows, and that
// a row still waiting goes through when it is sent again.
TEST_P(BranchSyncSender, RepliesAndTheirEffect)
{
    const QString Second = u"<second>"_qs;
    struct ReplyCase {
        const char *name;
        CentralEndpoint::Behaviour behaviour;
        bool acknowledged; // the row left the queue
        bool waiting;      // the sender still waits for it, and Timer5 sends it again
    } cases[] = {
        {"acknowledged", {Fault::None}, true, false},
        {"acknowledged late but in time", {Fault::Late, {}, 150}, true, false},
        {"reply for another id", {Fault::OtherId, Second}, false, true},
        {"empty: no answer in time", {Fault::Hang}, false, true},
        {"empty: answer after the time-out", {Fault::Late, {}, 800}, false, true},
        {"error page", {Fault::ErrorPage}, false, true},
        {"proxy text", {Fault::Canned, u"<html>Access denied</html>"_qs}, false, true},
        {"rejected by the central database", {Fault::Reject}, false, false},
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
        auto sync = makeSync();
        const int before = replies();
        sync->Timer3Timer();
        ASSERT_TRUE(waitForReplies(before + 1));

        EXPECT_EQ(!queued(first), c.acknowledged);
        EXPECT_TRUE(queued(second)) << "a row that was never sent left the queue";
        EXPECT_EQ(sync->SyncBusy, c.waiting);
        EXPECT_EQ(sync->PendingUrl.isEmpty(), !c.waiting);
        if (!c.waiting)
            continue;
        sync->Timer5Timer();
        ASSERT_TRUE(waitForReplies(before + 2));
        EXPECT_FALSE(queued(first));
        EXPECT_FALSE(sync->SyncBusy);
        EXPECT_EQ(centralCash(firstUser), 1) << "the row ran centrally more or less than once";
    }
}

TEST_P(BranchSyncSender, OneRequestAtATimeAndNoDuplicateSends)
{
    queueCash(u"k1"_qs, 1000);
    queueCash(u"k2"_qs, 2000);
    endpoint().misbehave({Fault::Late, {}, 250});
    auto sync = makeSync();
    sync->Timer3Timer();
    for (int tick = 0; tick < 5; ++tick) {
        sync->Timer3Timer();
        sync->Timer5Timer();
        settle(20);
    }
    EXPECT_EQ(endpoint().received().size(), 1);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(endpoint().received().size(), 1);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 1);
}

TEST_P(BranchSyncSender, AWriteWhoseAcknowledgementWasLostRunsOnce)
{
    queueCash(u"k1"_qs, 1000);
    endpoint().misbehave({Fault::RunThenHang});
    auto sync = makeSync();
    sync->Timer3Timer();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_TRUE(sync->SyncBusy);
    sync->Timer5Timer();
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
    EXPECT_EQ(endpoint().executedWrites(), 1);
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

// A statement the central database cannot run stays queued and is tried again, is
// reported, and the rows behind it still go.
TEST_P(BranchSyncSender, ARejectedWriteStaysQueuedWithoutBlockingTheRowsBehind)
{
    station().QueueRemoteSql(u"update tidakada set x=1"_qs);
    queueCash(u"k1"_qs, 1000);
    queueCash(u"k2"_qs, 2000);
    auto sync = makeSync();
    sync->start();
    ASSERT_TRUE(waitFor([&] { return count(u"select count(*) from tantrian"_qs) == 1; }));
    EXPECT_EQ(centralCash(u"k1"_qs), 1);
    EXPECT_EQ(centralCash(u"k2"_qs), 1);
    const auto rejections = [&] {
        return std::count_if(log().begin(), log().end(), [](const QString &l) {
            return l.startsWith(u"Ditolak database pusat");
        });
    };
    ASSERT_TRUE(waitFor([&] { return rejections() >= 2; }))
        << "the rejected row was not tried again";
    EXPECT_EQ(db().scalar(u"select idtrx from tantrian"_qs).toString(), u"0000000001"_qs);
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

// Sending a row above 9543210 sets the MySQL counter back to just above the highest row;
// SQLite runs no such statement.
TEST_P(BranchSyncSender, AHighQueueIdSetsTheCounterBack)
{
    const struct {
        qint64 sentId;
        qint64 nextIdUnderMySql;
    } cases[] = {{9543210, 9543301}, {9543211, 9543212}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sentId);
        db().execute(u"delete from tantrian"_qs);
        for (const qint64 id : {c.sentId, qint64(9543300)}) {
            const QString idtrx = queueIdText(id);
            db().execute(u"insert into tantrian(id,idtrx,teks) values(:id,:idtrx,:teks)"_qs,
                         {{u":id"_qs, id},
                          {u":idtrx"_qs, idtrx},
                          {u":teks"_qs,
                           syncRequestUrl(station().BaseUrl, u"delete from tsawal where id=0"_qs,
                                          u"exec"_qs, idtrx)}});
        }
        db().execute(u"delete from tantrian where id=9543300"_qs);
        auto sync = makeSync();
        const int before = replies();
        sync->Timer3Timer();
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
        const QString next = queueCash(u"k"_qs, 1);
        if (GetParam() == Protocol::MySql)
            EXPECT_EQ(next, queueIdText(c.nextIdUnderMySql));
        else
            EXPECT_GT(next.toLongLong(), 9543300) << "an id was given again";
    }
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

INSTANTIATE_FOR_BOTH_PROTOCOLS(BranchSyncSender);

} // namespace
