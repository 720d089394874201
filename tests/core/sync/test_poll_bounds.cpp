#include "SyncStation.h"

#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;

// The command poll has the queue sender's bounds: its reply is read past interim replies, cut
// at the one deadline from the start to its last byte and at the size cap, and the queue goes
// on beside it.
class PollBounds : public CashStation {
protected:
    qlonglong cash() { return count(u"select sawal from tsawal where userid='k1'"_qs); }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
    void poll(BranchSync &sync)
    {
        const int before = replies();
        sync.Timer6Timer();
        ASSERT_TRUE(waitForReplies(before + 1));
    }
};

// A command waits centrally and a row in the queue; the poll goes first and meets the reply
// of the case. One cut leaves the command unapplied, the row goes all the same, and the next
// poll, asking for the first command alone, brings it. The user is told of no single cut.
TEST_P(PollBounds, ThePollsReplyEndsAtItsDeadlineAndCapAndTheQueueGoesOn)
{
    const struct {
        const char *name;
        CentralEndpoint::Behaviour reply;
        bool applied; // by the first poll
    } cases[] = {
        {"interim replies first", {Fault::Interim}, true},
        {"interim replies first, a byte at a time", {Fault::Interim, {}, 1}, true},
        // Some 200 bytes: the whole reply would take about 40 s.
        {"a byte at a time past the deadline", {Fault::Trickled, {}, 200}, false},
        {"without end", {Fault::Endless}, false},
    };
    SyncTimings timings = Patient; // the cut replies end at a deadline of seconds
    timings.transferTimeoutMs = timings.pollTimeoutMs = 8000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from tsawal"_qs);
        db().execute(u"insert into tsawal(userid,sawal) values('k1',100)"_qs);
        endpoint().central().execute(u"delete from tperintah"_qs);
        endpoint().addCommand(Branch, u"update tsawal set sawal=sawal+5 where userid='k1'"_qs);
        const qsizetype received = endpoint().received().size();
        const qsizetype alone = log().filter(u"perintah pertama diambil sendiri"_qs).size();
        endpoint().misbehave(c.reply);
        queueCash(u"k2"_qs, 10);
        auto sync = makeSync(timings);
        const int before = replies();
        sync->Timer6Timer();
        sync->Timer3->start();
        // The poll's reply and the row's, and the queue empty.
        ASSERT_TRUE(waitFor([&] { return replies() >= before + 2 && queueLength() == 0; }))
            << log().join(u'\n').toStdString();
        EXPECT_EQ(cash(), c.applied ? 105 : 100);
        ASSERT_GT(endpoint().received().size(), received + 1);
        EXPECT_EQ(endpoint().received().at(received).request, u"open"_qs);
        EXPECT_EQ(endpoint().received().at(received + 1).request, u"exec"_qs);
        EXPECT_TRUE(station().PollRefusedReason.isEmpty());
        EXPECT_EQ(log().filter(u"perintah pertama diambil sendiri"_qs).size() - alone,
                  c.applied ? 0 : 1);

        poll(*sync);
        EXPECT_EQ(endpoint().reads().last().endsWith(u"limit 1"_qs), !c.applied);
        EXPECT_EQ(cash(), 105);
        EXPECT_TRUE(station().PollRefusedReason.isEmpty());
        // The command's deletion goes before the next case's fault is set.
        ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }));
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PollBounds);

} // namespace
