#include "ReadSnapshot.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ReadSnapshotGuard : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        if (IsSkipped())
            return;
        db().execDirect(u"create table t (id integer primary key, nilai integer)"_qs);
        insert(1, 100);
    }
    void insert(int id, int value)
    {
        db().execute(u"insert into t (id, nilai) values (:id, :n)"_qs,
                     {{u":id"_qs, id}, {u":n"_qs, value}});
    }
    static qlonglong count(Database &on)
    {
        return on.scalar(u"select count(*) from t"_qs).toLongLong();
    }
    static qlonglong sum(Database &on)
    {
        return on.scalar(u"select sum(nilai) from t"_qs).toLongLong();
    }
};

// A list's rows and then its sums, read beside the window while a till saves between the two
// reads: both see the state before the save, and the save does not wait for them.
TEST_P(ReadSnapshotGuard, ReadsAgreeWhateverIsSavedBetweenThem)
{
    Database beside(u"beside"_qs);
    beside.open(settings());
    {
        const ReadSnapshot snapshot(beside);
        EXPECT_EQ(count(beside), 1);
        insert(2, 5);
        EXPECT_EQ(count(db()), 2) << "the save went at once";
        EXPECT_EQ(sum(beside), 100);
        EXPECT_EQ(count(beside), 1);
    }
    EXPECT_EQ(sum(beside), 105) << "the next reads see the save";
    // The connection is free for the next snapshot.
    const ReadSnapshot again(beside);
    EXPECT_EQ(count(beside), 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReadSnapshotGuard);

} // namespace
