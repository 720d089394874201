#include "Clock.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QSet>

namespace {

using Fault = CentralEndpoint::Fault;

class SyncEndToEnd : public CashStation {
protected:
    // One opening-cash save as the login window makes it: the local row and its central
    // copy in one transaction. Every seventh save fails before its commit.
    void save(int n)
    {
        const QString user =
            u"kasir-"_qs + QString::number(n) + (n % 5 == 0 ? u"'\\x"_qs : QString());
        Transaction t(db());
        db().execute(u"insert into tsawal(tgl,tgledit,userid,sawal) values(:t,:e,:u,:s)"_qs,
                     {{u":t"_qs, db().dialect().date(Clock::today())},
                      {u":e"_qs, db().dialect().dateTime(Clock::now())},
                      {u":u"_qs, user},
                      {u":s"_qs, n}});
        queueCash(user, n);
        if (n % 7 == 0)
            return;
        t.commit();
        m_written << Branch + u'-' + user;
    }
    QStringList centralUsers()
    {
        return column(endpoint().central(), u"select userid from tsawal order by id"_qs);
    }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }

    QStringList m_written;
};

// A few hundred saves while the sender runs, the endpoint failing in every way it can and
// stopped part-way: the central database ends with exactly the branch's rows, once each.
TEST_P(SyncEndToEnd, EveryCommittedWriteArrivesOnce)
{
    endpoint().addCommand(Branch, u"update tsawal set sawal=sawal+1000 where userid='kasir-1'"_qs);
    for (const Fault fault : {Fault::Hang, Fault::RunThenHang, Fault::ErrorPage})
        endpoint().misbehave({fault});
    endpoint().misbehave({Fault::Failed, u"1213"_qs});
    endpoint().misbehave({Fault::Late, {}, PastTheDeadlineMs});
    endpoint().misbehave({Fault::Late, {}, 100});
    endpoint().misbehave({Fault::OtherId});

    auto sync = makeSync(ShortDeadline); // the replies held back end at the deadline
    sync->start();
    constexpr int Saves = 350;
    for (int n = 1; n <= Saves; ++n) {
        save(n);
        if (n % 25 == 0)
            settle(5);
        if (n == 150) {
            ASSERT_TRUE(waitFor([&] { return endpoint().executedWrites() >= 60; }));
            endpoint().stop();
            const int before = replies();
            ASSERT_TRUE(waitForReplies(before + 2));
            endpoint().restart();
            endpoint().misbehave({Fault::Hang});
            endpoint().misbehave({Fault::RunThenHang});
        }
    }
    ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }))
        << queueLength() << " rows still queued";

    const QStringList central = centralUsers();
    const QSet<QString> arrived(central.begin(), central.end());
    const QSet<QString> written(m_written.begin(), m_written.end());
    EXPECT_EQ(central.size(), arrived.size()) << "a row arrived twice";
    const QStringList lost = (written - arrived).values();
    const QStringList strange = (arrived - written).values();
    EXPECT_TRUE(lost.isEmpty()) << "lost: " << lost.join(u", "_qs).toStdString();
    EXPECT_TRUE(strange.isEmpty()) << "never written: " << strange.join(u", "_qs).toStdString();
    const int polledDeletion = 1;
    EXPECT_EQ(endpoint().executedWrites(), m_written.size() + polledDeletion);
    EXPECT_EQ(centralCount(u"select count(*) from tperintah"_qs), 0);
    EXPECT_EQ(count(u"select sawal from tsawal where userid='kasir-1'"_qs), 1001);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SyncEndToEnd);

} // namespace
