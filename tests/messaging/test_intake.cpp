#include "StoreIntake.h"
#include "StoreMessageRefused.h"

#include <gtest/gtest.h>

TEST(StoreIntake, AcknowledgesWhatWasAppliedAndAnswersTheRestWithTheReason)
{
    MainState state;
    state.IncomingMessages = {{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs},
                              {u"tb#X "_qs, u"toko2@localhost"_qs, u"m2"_qs},
                              {u"eb#Y "_qs, u"toko2@localhost"_qs, u"m3"_qs}};
    QStringList seen;
    const StoreMessageApplier apply = [&seen](const IncomingMessage &m) {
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
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Nothing);
    EXPECT_EQ(seen, (QStringList{u"m1"_qs, u"m2"_qs, u"m3"_qs}));
    EXPECT_EQ(state.OutgoingMessages,
              (QStringList{u"toko2@localhost=beli#A1#3  telah diproses..."_qs,
                           u"toko2@localhost=tb#X  tidak diproses: Pesan tidak lengkap"_qs,
                           u"toko2@localhost=eb#Y  tidak diproses: gagal"_qs}));
}

TEST(StoreIntake, AStanzaDeliveredAgainIsAppliedOnceButIdenticalTextsAreSeparateMessages)
{
    MainState state;
    const QString sender = u"toko2@localhost"_qs;
    // A sender that numbers its ids anew on each connection sends m1 again with a new text.
    state.IncomingMessages = {
        {u"beli#A1#3 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, sender, u"m2"_qs},
        {u"beli#A1#3 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, u"toko3@localhost"_qs, u"m1"_qs},
        {u"beli#A1#5 "_qs, sender, u"m1"_qs}, {u"beli#A1#3 "_qs, sender, QString()},
        {u"beli#A1#3 "_qs, sender, QString()}};
    int applied = 0;
    const StoreMessageApplier apply = [&applied](const IncomingMessage &) { ++applied; };
    const std::vector<IntakeResult> expected = {
        IntakeResult::Applied, IntakeResult::Applied, IntakeResult::Repeated, IntakeResult::Applied,
        IntakeResult::Applied, IntakeResult::Applied, IntakeResult::Applied};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TakeOneStoreMessage(state, apply).result, expected[i]) << "message " << i;
    EXPECT_EQ(applied, 6);
    // The sender may have missed the first answer, so a repeat is answered again.
    EXPECT_EQ(state.OutgoingMessages.size(), 7);
}

TEST(StoreIntake, AStanzaThatFailedIsTriedAgainWhenDeliveredAgain)
{
    MainState state;
    const IncomingMessage message{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs};
    state.IncomingMessages = {message, message};
    bool fail = true;
    const StoreMessageApplier apply = [&fail](const IncomingMessage &) {
        if (fail)
            throw StoreMessageRefused(u"Kode Barang : A1 tidak ditemukan!"_qs);
    };
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::SetAside);
    fail = false;
    EXPECT_EQ(TakeOneStoreMessage(state, apply).result, IntakeResult::Applied);
}

TEST(StoreIntake, RecognisesAnswersAsNoStoreMessages)
{
    EXPECT_TRUE(isStoreReply(acknowledgementOf(u"beli#A1#3 "_qs)));
    EXPECT_TRUE(isStoreReply(refusalOf(u"beli#A1#3 "_qs, u"Jenis pesan tidak dikenal"_qs)));
    EXPECT_TRUE(isStoreReply(refusalOf(QString(), u"Pesan tidak lengkap"_qs)));
    EXPECT_FALSE(isStoreReply(u"beli#A1#3"_qs));
    EXPECT_FALSE(isStoreReply(u"tb#X1#SABUN TIDAK DIPROSES#1000"_qs));
}

TEST(StoreIntake, AnswersTheSendersCheck)
{
    MainState state;
    state.IncomingMessages = {{u"CEK "_qs, u"toko2@localhost"_qs, u"m1"_qs}};
    EXPECT_EQ(TakeOneStoreMessage(state).result, IntakeResult::Applied);
    EXPECT_EQ(state.OutgoingMessages, QStringList{u"toko2@localhost=CEK  telah diproses..."_qs});
}
