#include "Clock.h"
#include "RemoteCommands.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;
constexpr qsizetype OneMiB = 1024 * 1024;

const QString ShortAddFive = u"update tsawal set sawal=sawal+5 where userid='k1'"_qs;

// A statement of exactly `bytes` that sets k1's opening cash to `value`.
QString commandOfSize(const QString &value, qsizetype bytes)
{
    const QString head = u"update tsawal set sawal="_qs + value + u" where userid='k1' and '"_qs;
    const QString tail = u"'<>''"_qs;
    return head + QString(bytes - head.size() - tail.size(), u'x') + tail;
}

class LargeCommands : public CashStation {
protected:
    void SetUp() override
    {
        CashStation::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            reset();
    }
    void reset()
    {
        db().execute(u"delete from tantrian"_qs);
        db().execute(u"delete from tsawal"_qs);
        db().execute(u"insert into tsawal(userid,sawal) values('k1',100)"_qs);
        endpoint().central().execute(u"delete from tperintah"_qs);
        station().PollRefusedReason.clear();
        m_polled = endpoint().reads().size();
    }
    qlonglong cash() { return count(u"select sawal from tsawal where userid='k1'"_qs); }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
    void poll(BranchSync &sync)
    {
        const int before = replies();
        sync.Timer6Timer();
        ASSERT_TRUE(waitForReplies(before + 1, Patient.pollTimeoutMs));
    }
    // How many commands each poll since reset() asked for.
    QStringList pollLimits()
    {
        QStringList limits;
        for (const QString &sql : endpoint().reads().sliced(m_polled))
            limits << sql.section(u' ', -1);
        return limits;
    }
    // Polls this station asked, each logged with its URL.
    qsizetype pollsAsked() const { return log().filter(u"&request=open&"_qs).size(); }
    bool logged(const QString &part) const
    {
        return std::any_of(log().begin(), log().end(),
                           [&](const QString &l) { return l.contains(part); });
    }

    qsizetype m_polled = 0;
};

// The log, on screen as the main window shows it, takes a command of the largest size as an
// excerpt: the window thread never stops for long while the command comes and is applied. The
// longest stop is held against the same command's work done here first without the link or the
// log, in the same run (0.1-0.2 s; the stop is about as long): a command logged whole held the
// thread for 10 s and more. The reply is made before the clock runs, as the endpoint shares the
// thread.
TEST_P(LargeCommands, ACommandOfTheLargestSizeIsAppliedWithoutHoldingTheWindow)
{
    const QByteArray command = commandOfSize(u"sawal+5"_qs, ReplyCap::Command).toUtf8();
    const QString reply = u"IDTRX = 9876543210 => [{\"perintah\":\""_qs
                          + QString::fromLatin1(command.toBase64()) + u"\",\"id\":\"7\"}]"_qs;
    QElapsedTimer alone;
    alone.start();
    for (const QString &line : pollReplyLines(pollReplyText(QString::fromUtf8(reply.toUtf8())))) {
        if (!isCommandLine(line))
            continue;
        const CommandRead read = readCommandLine(line);
        ASSERT_TRUE(read.command);
        Transaction transaction(db());
        db().execDirect(read.command->sql);
        transaction.commit();
    }
    const qint64 appliedAlone = alone.elapsed();
    ASSERT_EQ(cash(), 105);

    endpoint().misbehave({Fault::Canned, reply});
    auto sync = makeSync(Patient);
    QPlainTextEdit memo;
    memo.setMaximumBlockCount(2000);
    QObject::connect(sync.get(), &BranchSync::logLine, &memo, &QPlainTextEdit::appendPlainText);
    memo.show();
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    int ticked = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceTick.restart());
        ++ticked;
    });
    sinceTick.start();
    ticks.start(10);
    poll(*sync);
    // The tick that ends the pause of the command's work.
    const int appliedAt = ticked;
    ASSERT_TRUE(waitFor([&] { return ticked > appliedAt; }));
    ticks.stop();

    EXPECT_EQ(cash(), 110);
    EXPECT_LT(longestPause, 10 * std::max<qint64>(appliedAlone, 1))
        << "alone the command took " << appliedAlone << " ms";
    qsizetype longestLine = 0;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        longestLine = std::max(longestLine, qsizetype(block.length()));
    EXPECT_LT(longestLine, 1000);
    EXPECT_TRUE(logged(u"… (3.145.728 byte)"_qs)) << "the command's size";
}

// Two commands that pass the poll's cap together: the first, within the largest size, is
// fetched alone and applied. The second then comes alone; only one past the cap by itself
// waits, and the user is told why.
TEST_P(LargeCommands, ACommandWithinTheSizeIsAppliedWhateverFollowsIt)
{
    const struct {
        const char *name;
        QString first;
        QString second;
        qlonglong cash; // 100 before
        bool refused;
        QStringList limits;
    } cases[] = {
        {"a short command before one of 8 MiB",
         ShortAddFive,
         commandOfSize(u"sawal*2"_qs, 8 * OneMiB),
         105,
         true,
         {u"2"_qs, u"1"_qs, u"2"_qs, u"1"_qs}},
        {"one of 3 MiB before one of 4.5 MiB",
         commandOfSize(u"sawal+5"_qs, 3 * OneMiB),
         commandOfSize(u"sawal*2"_qs, 9 * OneMiB / 2),
         210,
         false,
         {u"2"_qs, u"1"_qs, u"2"_qs, u"2"_qs}},
    };
    const QString refused =
        u"Perintah pusat terlalu besar: balasannya lebih dari 4.701.328 byte"_qs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        endpoint().addCommand(Branch, c.first);
        endpoint().addCommand(Branch, c.second);
        auto sync = makeSync(Patient);
        for (int n = 0; n < 4; ++n)
            poll(*sync);
        EXPECT_EQ(cash(), c.cash);
        EXPECT_EQ(station().PollRefusedReason.startsWith(refused), c.refused)
            << station().PollRefusedReason.toStdString();
        EXPECT_EQ(pollLimits(), c.limits);
    }
}

// The poll's deadline lets a command of the largest size come over the slowest link the poll
// is made for (here sped up: its time on the link shortened alike, its 10 s for the connection
// and central's work kept whole), however short the writes' deadline; the sales go on beside
// it meanwhile.
TEST_P(LargeCommands, ACommandOfTheLargestSizeComesOverTheSlowestLinkBesideTheSales)
{
    constexpr int Faster = 16;
    endpoint().addCommand(Branch, commandOfSize(u"sawal+5"_qs, ReplyCap::Command));
    endpoint().misbehave(CentralEndpoint::Behaviour::throttled(SlowLinkBytesPerSecond * Faster));
    SyncTimings timings = ShortDeadline;
    timings.pollTimeoutMs = pollDeadlineOver(SlowLinkBytesPerSecond * Faster);
    auto sync = makeSync(timings);
    sync->Timer6Timer();
    sync->Timer3->start();
    queueCash(u"k2"_qs, 10);
    ASSERT_TRUE(waitFor([&] { return queueLength() == 0; })) << "the sale waited";
    EXPECT_EQ(cash(), 100) << "the poll was over before the sale went";

    ASSERT_TRUE(waitFor([&] { return cash() != 100; })) << log().join(u'\n').toStdString();
    EXPECT_EQ(cash(), 105);
    EXPECT_TRUE(station().PollRefusedReason.isEmpty());
}

// A poll broken off at its cap or its deadline asks next for the first command alone; when
// that one too is broken off, the user is told why, until a poll comes whole.
TEST_P(LargeCommands, ADroppedPollAsksForTheFirstCommandAloneThenSaysWhy)
{
    const struct {
        const char *name;
        CentralEndpoint::Behaviour reply;
        int pollTimeoutMs;
        QString reason;
    } cases[] = {
        {"past the cap",
         {Fault::Endless},
         30000,
         u"Perintah pusat terlalu besar: balasannya lebih dari 4.701.328 byte"_qs},
        {"past the deadline",
         {Fault::Trickled, {}, 200},
         ShortDeadline.pollTimeoutMs,
         u"Perintah pusat tidak selesai diambil dalam 3 detik: koneksi ke pusat terlalu lambat"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        endpoint().addCommand(Branch, ShortAddFive);
        endpoint().misbehave(c.reply);
        endpoint().misbehave(c.reply);
        SyncTimings timings = Patient;
        timings.transferTimeoutMs = timings.pollTimeoutMs = c.pollTimeoutMs;
        auto sync = makeSync(timings);

        poll(*sync);
        EXPECT_TRUE(station().PollRefusedReason.isEmpty());
        EXPECT_TRUE(logged(u", perintah pertama diambil sendiri"_qs));
        poll(*sync);
        EXPECT_TRUE(station().PollRefusedReason.startsWith(c.reason))
            << station().PollRefusedReason.toStdString();
        EXPECT_TRUE(station().PollRefusedReason.contains(u"Pengambilan berikutnya pukul "_qs));
        EXPECT_TRUE(logged(c.reason));
        EXPECT_EQ(cash(), 100);
        // The next poll waits out its pause: a tick before it asks nothing.
        const qsizetype asked = pollsAsked();
        sync->Timer6Timer();
        EXPECT_EQ(pollsAsked(), asked);

        const int before = replies();
        ASSERT_TRUE(waitFor([&] {
            sync->Timer6Timer();
            return pollsAsked() > asked;
        }));
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(cash(), 105);
        EXPECT_TRUE(station().PollRefusedReason.isEmpty());
        // Applied, the polls go at every tick again.
        poll(*sync);
        EXPECT_EQ(pollLimits(), (QStringList{u"2"_qs, u"1"_qs, u"1"_qs, u"2"_qs}));
    }
}

// While the first command alone cannot come, each cut doubles the pause before the next poll,
// up to the cap, as the sender's tries; once a reply is applied, a later cut starts afresh.
TEST_P(LargeCommands, PollsThatCannotArriveSpaceOutUntilAReplyIsApplied)
{
    endpoint().addCommand(Branch, ShortAddFive);
    const CentralEndpoint::Behaviour cut{Fault::Trickled, {}, 200};
    for (int n = 0; n < 5; ++n)
        endpoint().misbehave(cut);
    endpoint().misbehave({});
    endpoint().misbehave(cut);
    endpoint().misbehave(cut);
    auto sync = makeSync(ShortDeadline); // the cut polls end at the deadline
    const auto pauses = [this] {
        QStringList seconds;
        for (const QString &line : log()) {
            if (line.contains(u"Pengambilan berikutnya pukul"_qs))
                seconds << line.section(u"(jeda "_qs, 1).section(u' ', 0, 0);
        }
        return seconds;
    };
    sync->Timer6->start();
    ASSERT_TRUE(waitFor([&] { return pauses().size() == 5; })) << log().join(u'\n').toStdString();
    sync->Timer6->stop();
    EXPECT_EQ(pauses(), (QStringList{u"0.1"_qs, u"0.2"_qs, u"0.24"_qs, u"0.24"_qs, u"0.1"_qs}));
    // A poll after the last cut may have gone before the timer stopped.
    EXPECT_EQ(pollLimits().first(8), (QStringList{u"2"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs,
                                                  u"1"_qs, u"2"_qs, u"1"_qs}));
    EXPECT_EQ(cash(), 105);
}

// A reply that declares more than the poll's cap is refused at its header, however slow the
// link, and the user is told the command is too large, not that the link is slow; the first
// command alone may take no more than one of the largest size.
TEST_P(LargeCommands, ACommandPastTheCapIsToldByItsDeclaredSize)
{
    endpoint().addCommand(Branch, commandOfSize(u"sawal*2"_qs, 8 * OneMiB));
    endpoint().misbehave(CentralEndpoint::Behaviour::throttled(SlowLinkBytesPerSecond));
    endpoint().misbehave(CentralEndpoint::Behaviour::throttled(SlowLinkBytesPerSecond));
    auto sync = makeSync(Patient);
    poll(*sync);
    EXPECT_TRUE(
        logged(u"Balasan perintah pusat lebih dari 10 MB, perintah pertama diambil sendiri"_qs))
        << log().join(u'\n').toStdString();
    poll(*sync);
    EXPECT_TRUE(station().PollRefusedReason.startsWith(
        u"Perintah pusat terlalu besar: balasannya lebih dari 4.701.328 byte, sedangkan perintah "
        "dijalankan sampai 3 MB."_qs))
        << station().PollRefusedReason.toStdString();
    EXPECT_EQ(pollLimits(), (QStringList{u"2"_qs, u"1"_qs}));
    EXPECT_EQ(cash(), 100);
}

// A reply in chunks declares no length: the first command alone, past the largest size, is cut
// as its bytes pass that size's reply, over the slowest link (sped up as above, its deadline
// alike), and told too large, not taken to the deadline and told a slow link.
TEST_P(LargeCommands, AChunkedReplyPastTheSizeIsCutAtTheCapNotAtTheDeadline)
{
    constexpr int Faster = 16;
    endpoint().addCommand(Branch, commandOfSize(u"sawal*2"_qs, 8 * OneMiB));
    endpoint().misbehave({Fault::Endless});
    endpoint().misbehave(
        CentralEndpoint::Behaviour::throttled(SlowLinkBytesPerSecond * Faster, true));
    SyncTimings timings = Patient;
    timings.transferTimeoutMs = timings.pollTimeoutMs =
        pollDeadlineOver(SlowLinkBytesPerSecond * Faster);
    auto sync = makeSync(timings);
    poll(*sync);
    EXPECT_TRUE(logged(u", perintah pertama diambil sendiri"_qs));
    poll(*sync);
    EXPECT_TRUE(station().PollRefusedReason.startsWith(
        u"Perintah pusat terlalu besar: balasannya lebih dari 4.701.328 byte"_qs))
        << station().PollRefusedReason.toStdString();
    EXPECT_EQ(pollLimits(), (QStringList{u"2"_qs, u"1"_qs}));
    EXPECT_EQ(cash(), 100);
}

// After a cut the user is told when the next poll goes, and it goes then: at the end of its
// pause, not at the first tick after it (the ticks here ten minutes apart).
TEST_P(LargeCommands, TheNextPollGoesAtTheTimeTold)
{
    endpoint().addCommand(Branch, ShortAddFive);
    endpoint().misbehave({Fault::Endless});
    endpoint().misbehave({Fault::Endless});
    SyncTimings timings = Patient;
    timings.pollMs = 600000;
    timings.retryCapMs = 2000; // the pause
    Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)));
    const auto unfix = qScopeGuard([] { Clock::reset(); });
    auto sync = makeSync(timings);
    QElapsedTimer sinceTold;
    qint64 askedAfter = -1;
    QObject::connect(sync.get(), &BranchSync::logLine, [&](const QString &line) {
        if (line.contains(u"Pengambilan berikutnya pukul"_qs))
            sinceTold.start();
        else if (line.contains(u"&request=open&"_qs) && sinceTold.isValid() && askedAfter < 0)
            askedAfter = sinceTold.elapsed();
    });
    sync->start();
    poll(*sync);
    poll(*sync);
    EXPECT_TRUE(station().PollRefusedReason.endsWith(
        u"Pengambilan berikutnya pukul 09:30:02 (jeda 2 detik)"_qs))
        << station().PollRefusedReason.toStdString();
    ASSERT_TRUE(waitFor([&] { return askedAfter >= 0; })) << "no poll before the tick";
    // A second of margin: the timer starts a moment before the user is told.
    EXPECT_GE(askedAfter, 1000) << "the poll went before the time told";
    ASSERT_TRUE(waitFor([&] { return cash() == 105; }));
    EXPECT_TRUE(station().PollRefusedReason.isEmpty());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(LargeCommands);

} // namespace
