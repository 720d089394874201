#include "StoreIntake.h"

TEST(StoreIntake, AcknowledgesOnlyWhatWasApplied)
{
    MainState state;
    state.IncomingMessages = {{u"beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m1"_qs},
                              {u"tb#X "_qs, u"toko2@localhost"_qs, u"m2"_qs},
                              {u"eb#Y "_qs, u"toko2@localhost"_qs, u"m3"_qs}};
    QStringList seen;
    const StoreMessageApplier apply = [&seen](const IncomingMessage &m) {
        seen << m.Id;
        if (m.Id == u"m3")
            throw std::runtime_error("gagal");
        return m.Id == u"m1";
    };
    EXPECT_EQ(TakeOneStoreMessage(state, apply), IntakeResult::Applied);
    EXPECT_EQ(TakeOneStoreMessage(state, apply), IntakeResult::SetAside);
    EXPECT_EQ(TakeOneStoreMessage(state, apply), IntakeResult::SetAside);
    EXPECT_EQ(TakeOneStoreMessage(state, apply), IntakeResult::Nothing);
    EXPECT_EQ(seen, (QStringList{u"m1"_qs, u"m2"_qs, u"m3"_qs}));
    EXPECT_EQ(state.OutgoingMessages,
              QStringList{u"toko2@localhost=beli#A1#3  telah diproses..."_qs});
}

TEST(StoreIntake, RecognisesAcknowledgements)
{
    EXPECT_TRUE(isAcknowledgement(u"beli#A1#3  telah diproses..."_qs));
    EXPECT_FALSE(isAcknowledgement(u"beli#A1#3"_qs));
}

TEST(StoreIntake, AnswersTheSendersCheck)
{
    MainState state;
    state.IncomingMessages = {{u"CEK "_qs, u"toko2@localhost"_qs, u"m1"_qs}};
    EXPECT_EQ(TakeOneStoreMessage(state), IntakeResult::Applied);
    EXPECT_EQ(state.OutgoingMessages, QStringList{u"toko2@localhost=CEK  telah diproses..."_qs});
}
