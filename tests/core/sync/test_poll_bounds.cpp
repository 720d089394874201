#include "SyncStation.h"

#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;

// The command poll has the queue sender's bounds: its reply is read past interim replies, cut
// at the one deadline from the start to its last byte and at the size cap, and the queue goes
// on after it.
class PollBounds : public CashStation {
protected:
    qlonglong cash() { return count(u"select sawal from tsawal where userid='k1'"_qs); }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
    void poll(BranchSync &sync)
    {
        const int before = replies();
        sync.Timer6Timer();
        ASSERT_TRUE(waitForReplies(before + 1, 30000));
    }
};

// A command waits centrally and a row in the queue; the poll goes first and meets the reply
// of the case. One cut leaves the command unapplied, the row goes after the poll ended, and the
// next poll brings the command. Only a reply past the cap is shown to the user.
TEST_P(PollBounds, ThePollsReplyEndsAtItsDeadlineAndCapAndTheQueueGoesOn)
{
    const struct {
        const char *name;
        CentralEndpoint::Behaviour reply;
        bool applied; // by the first poll
        bool tooLong;
    } cases[] = {
        {"interim replies first", {Fault::Interim}, true, false},
        {"interim replies first, a byte at a time", {Fault::Interim, {}, 1}, true, false},
        // Some 200 bytes: the whole reply would take about 40 s.
        {"a byte at a time past the deadline", {Fault::Trickled, {}, 200}, false, false},
        {"without end", {Fault::Endless}, false, true},
    };
    // Asked again it would be as large: the user is told that a command must be made smaller.
    const QString refused = u"Perintah pusat terlalu besar: balasannya lebih dari 10 MB, sedangkan "
                            "perintah dijalankan sampai 3 MB"_qs;
    SyncTimings timings = Fast;
    timings.transferTimeoutMs = 8000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from tsawal"_qs);
        db().execute(u"insert into tsawal(userid,sawal) values('k1',100)"_qs);
        endpoint().central().execute(u"delete from tperintah"_qs);
        endpoint().addCommand(Branch, u"update tsawal set sawal=sawal+5 where userid='k1'"_qs);
        const qsizetype received = endpoint().received().size();
        endpoint().misbehave(c.reply);
        queueCash(u"k2"_qs, 10);
        auto sync = makeSync(timings);
        sync->Timer6Timer();
        sync->Timer3->start();
        ASSERT_TRUE(waitFor([&] { return queueLength() == 0; }, 30000))
            << log().join(u'\n').toStdString();
        EXPECT_EQ(cash(), c.applied ? 105 : 100);
        ASSERT_GT(endpoint().received().size(), received + 1);
        EXPECT_EQ(endpoint().received().at(received).request, u"open"_qs);
        EXPECT_EQ(endpoint().received().at(received + 1).request, u"exec"_qs)
            << "the row did not wait for the poll";
        EXPECT_EQ(station().PollRefusedReason.startsWith(refused), c.tooLong);
        EXPECT_EQ(log().filter(refused).size(), c.tooLong ? 1 : 0);

        poll(*sync);
        EXPECT_EQ(cash(), 105);
        EXPECT_TRUE(station().PollRefusedReason.isEmpty());
        // The command's deletion goes before the next case's fault is set.
        ASSERT_TRUE(waitFor([&] { return queueLength() == 0; }, 30000));
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PollBounds);

} // namespace
