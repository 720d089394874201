/*
 * Tests the store-message intake with stub appliers on a database that holds only the
 * applied-message records and the counters. Each TakeOneStoreMessage call takes the first queued
 * message, runs the applier, records the stanza when it is applied and answers the sender. The
 * fixture can restart by building a fresh MainState on the same database, which shows what
 * survives in the records table. Other tests cover repeated stanzas, retries of failed ones,
 * deadlock retries that wait for the next tick, record expiry and how isStoreReply tells this
 * program's replies from store messages.
 */
#include "Clock.h"
#include "DbError.h"
#include "SchemaDatabase.h"
#include "StoreIntake.h"
#include "StoreMessageRefused.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The intake on a database of each protocol that holds the applied messages.
class StoreIntake : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only these two tables exist, so the tests use stub appliers or the CEK message, which
        // needs no other table.
        createSchemaTables(db(), localTarget(GetParam()), {u"tpesanditerapkan"_qs, u"tnomor"_qs});
        restart();
    }
    // The program started again: nothing in memory, the database as it was.
    void restart()
    {
        // The old state is destroyed before the new one is built, so two states never exist at
        // once.
        m_state.reset();
        m_state = std::make_unique<MainState>();
        m_state->CN1.open(settings());
    }

    std::unique_ptr<MainState> m_state;
};

TEST_P(StoreIntake, AcknowledgesWhatWasAppliedAndAnswersTheRestWithTheReason)
{
    MainState &state = *m_state;
    state.IncomingMessages = {{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs},
                              {u"tb#X "_qs, u"toko2@localhost"_qs, u"m2"_qs},
                              {u"eb#Y "_qs, u"toko2@localhost"_qs, u"m3"_qs}};
    QStringList seen;
    // m1 succeeds, m2 is refused with its own reason, and m3 fails with an ordinary exception
    // whose message becomes the reason.
    const StoreMessageApplier apply = [&seen](const MessageStation &, const IncomingMessage &m) {
        seen << m.Id;
        if (m.Id == u"m2")
            throw StoreMessageRefused(u"Pesan tidak lengkap"_qs);
        if (m.Id == u"m3")
            throw std::runtime_error("gagal");
    };
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
    const IntakeStep refused = TakeOneStoreMessage(state, apply);
    EXPECT_EQ(refused.result, IntakeResult::SetAside);
    EXPECT_EQ(refused.message.Text, u"tb#X "_qs);
    EXPECT_EQ(refused.reason, u"Pesan tidak lengkap"_qs);
    const IntakeStep failed = TakeOneStoreMessage(state, apply);
    EXPECT_EQ(failed.result, IntakeResult::SetAside);
    EXPECT_EQ(failed.reason, u"gagal"_qs);
    // The queue is empty now, so nothing is taken.
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Nothing);
    EXPECT_EQ(seen, (QStringList{u"m1"_qs, u"m2"_qs, u"m3"_qs}));
    // An answer is the sender, an equals sign and the queued text with its trailing blank, then
    // telah diproses, or tidak diproses with the reason, hence the two blanks.
    EXPECT_EQ(state.OutgoingMessages,
              (QStringList{u"toko2@localhost=beli#A1#3  telah diproses..."_qs,
                           u"toko2@localhost=tb#X  tidak diproses: Pesan tidak lengkap"_qs,
                           u"toko2@localhost=eb#Y  tidak diproses: gagal"_qs}));
}

TEST_P(StoreIntake, AStanzaDeliveredAgainIsAppliedOnceButIdenticalTextsAreSeparateMessages)
{
    MainState &state = *m_state;
    const QString sender = u"toko2@localhost"_qs;
    // A sender that numbers its ids anew on each connection sends m1 again with a new text.
    state.IncomingMessages = {
        {u"beli#A1#3 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, sender, u"m2"_qs},
        {u"beli#A1#3 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, u"toko3@localhost"_qs, u"m1"_qs},
        {u"beli#A1#5 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, sender, QString()},
        {u"beli#A1#3 "_qs, sender, QString()}};
    int applied = 0;
    const StoreMessageApplier apply = [&applied](const MessageStation &, const IncomingMessage &) {
        ++applied;
    };
    // A repeat needs the same sender, id and text. m1 again from toko2 is Repeated, but m1 from
    // toko3, m1 with a new text and both messages without an id are each applied.
    const std::vector<IntakeResult> expected = {
        IntakeResult::Applied, IntakeResult::Applied, IntakeResult::Repeated, IntakeResult::Applied,
        IntakeResult::Applied, IntakeResult::Applied, IntakeResult::Applied};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TakeOneStoreMessage(state, apply).result, expected[i]) << "message " << i;
    // Six of the seven reach the applier; only the repeat is skipped.
    EXPECT_EQ(applied, 6);
    // The sender may have missed the first answer, so a repeat is answered again.
    EXPECT_EQ(state.OutgoingMessages.size(), 7);
}

TEST_P(StoreIntake, AStanzaThatFailedIsTriedAgainWhenDeliveredAgain)
{
    MainState &state = *m_state;
    const IncomingMessage message{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs};
    state.IncomingMessages = {message, message};
    bool fail = true;
    const StoreMessageApplier apply = [&fail](const MessageStation &, const IncomingMessage &) {
        if (fail)
            throw StoreMessageRefused(u"Kode Barang : A1 tidak ditemukan!"_qs);
    };
    // A refused stanza leaves no record, so its redelivery is not a repeat.
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::SetAside);
    fail = false;
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
}

// A message that other stations' saves kept from being written, every try, is no refusal: it is
// not answered and stays first in the queue, and the next tick applies it.
TEST_P(StoreIntake, AMessageRolledBackForOtherStationsWaitsForTheNextTick)
{
    MainState &state = *m_state;
    const IncomingMessage first{u"opname#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs};
    const IncomingMessage second{u"CEK "_qs, u"toko2@localhost"_qs, u"m2"_qs};
    state.IncomingMessages = {first, second};
    int tries = 0;
    bool busy = true;
    const StoreMessageApplier apply = [&](const MessageStation &, const IncomingMessage &) {
        ++tries;
        if (busy)
            throw DbError(u"Deadlock found"_qs, {}, u"1213"_qs);
    };
    const IntakeStep later = TakeOneStoreMessage(state, apply);
    EXPECT_EQ(later.result, IntakeResult::Later);
    EXPECT_EQ(later.reason, u"Deadlock found"_qs);
    // One call tries the applier five times before returning Later with the error's text.
    EXPECT_EQ(tries, 5);
    // The message stays first with m2 behind it, and no answer goes out.
    EXPECT_EQ(state.IncomingMessages.size(), 2);
    EXPECT_EQ(state.IncomingMessages.first().Id, u"m1"_qs);
    EXPECT_EQ(state.OutgoingMessages, QStringList());
    busy = false;
    // The next call applies it, and only then is it acknowledged.
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
    EXPECT_EQ(state.OutgoingMessages,
              QStringList{u"toko2@localhost="_qs + acknowledgementOf(first.Text)});
}

TEST(StoreReplies, AreToldByTheIdsThisProgramGivesThem)
{
    // Ids shaped like ans00001-k3x9 mark a reply whatever the text. Ids like msg00001-k3x9 mark
    // one only when the text is an acknowledgement or refusal. Any other id, whether with an extra
    // part, a prefix or a shorter number, never does.
    const QString acknowledgement = acknowledgementOf(u"beli#A1#3 "_qs);
    const QString refusal = refusalOf(u"beli#A1#3 "_qs, u"Jenis pesan tidak dikenal"_qs);
    // A text that merely contains the refusal words is no refusal.
    const struct {
        const char *id;
        QString text;
        bool reply;
    } cases[] = {
        {"ans00001-k3x9", acknowledgement, true},
        {"ans00002-k3x9", u"opname#A1#2"_qs, true}, // an answer whatever its text
        {"msg00001-k3x9", acknowledgement, true},  // a station on the older version
        {"msg00001-k3x9", refusal, true},
        {"msg00001-k3x9", refusalOf(QString(), u"Pesan tidak lengkap"_qs), true},
        {"msg00001-k3x9", u"beli#A1#3 "_qs, false},
        {"msg00001-k3x9", u"tb#X1#SABUN TIDAK DIPROSES#1000"_qs, false},
        // A message whose id this program did not make: a store message, whatever its text.
        {"purple1a2b3c", acknowledgement, false},
        {"", refusal, false},
        {"ans00001-k3x9-lain", acknowledgement, false},
        {"msg1-k3x9", acknowledgement, false},
        {"xans00001-k3x9", acknowledgement, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isStoreReply(QString::fromLatin1(c.id), c.text), c.reply)
            << c.id << " " << c.text.toStdString();
}

TEST_P(StoreIntake, AnswersTheSendersCheck)
{
    MainState &state = *m_state;
    state.IncomingMessages = {{u"CEK "_qs, u"toko2@localhost"_qs, u"m1"_qs}};
    // Without a stub, the intake's own handling applies CEK and acknowledges it.
    EXPECT_EQ(TakeOneStoreMessage(state).result, IntakeResult::Applied);
    EXPECT_EQ(state.OutgoingMessages, QStringList{u"toko2@localhost=CEK  telah diproses..."_qs});
}

TEST_P(StoreIntake, AStanzaAppliedBeforeARestartIsNotAppliedAgain)
{
    const IncomingMessage message{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs};
    int applied = 0;
    const StoreMessageApplier apply = [&applied](const MessageStation &, const IncomingMessage &) {
        ++applied;
    };
    m_state->IncomingMessages = {message};
    EXPECT_EQ(TakeOneStoreMessage(*m_state, apply).result, IntakeResult::Applied);
    // The record of m1 outlives the restart in the database, so the same stanza is a repeat.
    restart();
    m_state->IncomingMessages = {message};
    EXPECT_EQ(TakeOneStoreMessage(*m_state, apply).result, IntakeResult::Repeated);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(m_state->OutgoingMessages,
              QStringList{u"toko2@localhost=beli#A1#3  telah diproses..."_qs});
}

// What a refused message wrote is taken back with the record of it, so it is tried again.
TEST_P(StoreIntake, ARecordOfAMessageIsWrittenWithWhatItApplied)
{
    const IncomingMessage message{u"tb#X "_qs, u"toko2@localhost"_qs, u"m1"_qs};
    m_state->IncomingMessages = {message, message};
    bool fail = true;
    const StoreMessageApplier apply = [&](const MessageStation &, const IncomingMessage &) {
        // Writes a row of its own to the records table within the intake's work before failing.
        m_state->CN1.execute(
            u"insert into tpesanditerapkan(pengirim,idpesan,teks) values('x','y','z')"_qs);
        if (fail)
            throw StoreMessageRefused(u"Pesan tidak lengkap"_qs);
    };
    EXPECT_EQ(TakeOneStoreMessage(*m_state, apply).result, IntakeResult::SetAside);
    // The refusal undid the stub's row along with any record of the message.
    EXPECT_EQ(m_state->CN1.scalar(u"select count(*) from tpesanditerapkan"_qs).toInt(), 0);
    fail = false;
    EXPECT_EQ(TakeOneStoreMessage(*m_state, apply).result, IntakeResult::Applied);
    // The stub's row plus the message's record.
    EXPECT_EQ(m_state->CN1.scalar(u"select count(*) from tpesanditerapkan"_qs).toInt(), 2);
}

// Records older than the kept days go when the next message is applied.
TEST_P(StoreIntake, RecordsAreKeptForABoundedTime)
{
    const Dialect &d = db().dialect();
    // One record is 31 days old and one 29 days old, either side of the kept time.
    db().execute(u"insert into tpesanditerapkan(pengirim,idpesan,teks,tgl) values"
                 "('toko2@localhost','lama','beli#A1#3 ',:old),('toko2@localhost','baru','beli#A1#3 ',:new)"_qs,
                 {{u":old"_qs, d.dateTime(Clock::now().addDays(-31))},
                  {u":new"_qs, d.dateTime(Clock::now().addDays(-29))}});
    m_state->IncomingMessages = {{u"CEK "_qs, u"toko2@localhost"_qs, u"m1"_qs}};
    // Applying any message, here CEK, triggers the clean-up.
    EXPECT_EQ(TakeOneStoreMessage(*m_state).result, IntakeResult::Applied);
    EXPECT_EQ(m_state->CN1.scalar(u"select count(*) from tpesanditerapkan where idpesan='lama'"_qs)
                  .toInt(),
              0);
    EXPECT_EQ(m_state->CN1.scalar(u"select count(*) from tpesanditerapkan where idpesan='baru'"_qs)
                  .toInt(),
              1);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StoreIntake);

} // namespace
