/*
 * Tests what happens to the queue of statements bound for central (the tantrian table) when
 * central refuses a row. The first refused row can be held in place, released, or dropped; rows
 * set aside in tantriangagal can be sent again or dropped; and the queue can be counted. Rows
 * enter through QueueRemoteSql, and the tests read ids back from tantrian by min or max. Each
 * drop, resend or hold then writes its action and reason to tantriangagal, where only rows without
 * an action still count as open.
 */
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ReadBack.h"
#include "SyncStation.h"

namespace {

using FailedRows = SyncStation;

// A fixed moment passed to each hold, drop and resend, so the stored times can be compared with it
// exactly.
const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30));

// The queue stands at a refused row: it keeps its place; sent again it loses the refusal;
// dropped it leaves the queue for the record of who dropped it. A refusal again (a retry)
// is not news.
TEST_P(FailedRows, HoldReleaseAndDrop)
{
    station().QueueRemoteSql(u"update tidakada set x='a'"_qs);
    station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    // The lowest id is the front of the queue, the row a refusal holds; the delete queued after it
    // has to stay behind it.
    const qint64 first = db().scalar(u"select min(id) from tantrian"_qs).toLongLong();
    EXPECT_FALSE(heldQueueRow(db()));
    EXPECT_TRUE(holdQueueRow(db(), first, u"IDTRX = 0000000001 => ERROR 1146"_qs, Now));
    EXPECT_FALSE(holdQueueRow(db(), first, u"IDTRX = 0000000001 => ERROR 1146"_qs, Now));
    const std::optional<FailedRow> held = heldQueueRow(db());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->id, first);
    EXPECT_EQ(held->statement, u"update tidakada set x='a'"_qs);
    EXPECT_EQ(held->when, Now);
    // The held row still counts as waiting, so the count stays at 2 while the queue stands at it.
    EXPECT_EQ(queueState(db()).waiting, 2);
    EXPECT_TRUE(queueState(db()).held);

    // Release clears the hold and keeps the row queued; that is why the drop just after it throws.
    releaseHeldRow(db(), first);
    EXPECT_FALSE(heldQueueRow(db()));
    EXPECT_FALSE(queueState(db()).held);
    EXPECT_THROW(dropHeldRow(db(), first, false, u"admin"_qs, Now), DbError) << "dropped unheld";

    // Told it never ran, the user's yes does not drop a row a try since may have run.
    holdQueueRow(db(), first, u"ditolak"_qs, Now, true);
    // Passing false as the fourth argument means the user has not accepted that the row may have
    // run, so the drop throws and the row stays queued.
    try {
        dropHeldRow(db(), first, false, u"admin"_qs, Now);
        ADD_FAILURE() << "dropped on an answer about the row before its try";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(u"baru saja dicoba kirim lagi"_qs));
    }
    EXPECT_TRUE(heldRowMayHaveRun(db(), first));
    EXPECT_EQ(queueState(db()).waiting, 2);
    // Passing true accepts it: only the front row leaves the queue, and one record holding the
    // action and the hold's reason is written.
    dropHeldRow(db(), first, true, u"admin"_qs, Now);
    EXPECT_EQ(queuedStatements(db()), QStringList{u"delete from tsawal where id=1"_qs});
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal"_qs), QStringList{u"buang"_qs});
    EXPECT_EQ(column(db(), u"select alasan from tantriangagal"_qs), QStringList{u"ditolak"_qs});
    EXPECT_TRUE(openFailedRows(db()).isEmpty());
}

// Pending Records: the rows waiting, whether the queue stands at a refused first row, and the
// rows a restore brought back.
TEST_P(FailedRows, QueueStateCountsTheQueue)
{
    // A refused row is held through holdQueueRow; a restored row has dipulihkan set directly, as a
    // restore would leave it.
    struct Row {
        bool refused;
        bool restored;
    };
    struct Case {
        const char *name;
        QList<Row> rows;
        QueueState expected;
    };
    // Expected values are {waiting, held, restored}; e.g. "held and restored" queues two rows, the
    // first refused and restored, giving 2 waiting, held, and 1 restored.
    const Case cases[] = {
        {"empty", {}, {0, false, 0}},
        {"waiting", {{false, false}, {false, false}}, {2, false, 0}},
        {"first held", {{true, false}, {false, false}, {false, false}}, {3, true, 0}},
        {"restored among new", {{false, true}, {false, true}, {false, false}}, {3, false, 2}},
        {"held and restored", {{true, true}, {false, false}}, {2, true, 1}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty queue, so no row of an earlier case is counted.
        db().execute(u"delete from tantrian"_qs);
        for (const Row &row : c.rows) {
            station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
            const qint64 id = db().scalar(u"select max(id) from tantrian"_qs).toLongLong();
            if (row.refused)
                holdQueueRow(db(), id, u"ditolak"_qs, Now);
            if (row.restored)
                db().execute(u"update tantrian set dipulihkan=1 where id=:id"_qs,
                             {{u":id"_qs, id}});
        }
        const QueueState state = queueState(db());
        EXPECT_EQ(state.waiting, c.expected.waiting) << c.name;
        EXPECT_EQ(state.held, c.expected.held) << c.name;
        EXPECT_EQ(state.restored, c.expected.restored) << c.name;
    }
}

// Rows an earlier version set aside: sent again at the end of the queue or dropped, once.
TEST_P(FailedRows, RowsSetAsideBeforeResendAndDrop)
{
    // The two records are written straight into tantriangagal with teks as a sync request URL;
    // openFailedRows reads the statement back out of that URL.
    for (const QString &statement :
         {u"update tidakada set x='a'"_qs, u"update tidakada set x='b'"_qs})
        db().execute(
            u"insert into tantriangagal(idtrx,teks,alasan,tgl) values('0000000001',:t,'ERROR 1146',:d)"_qs,
            {{u":t"_qs, syncRequestUrl(station().BaseUrl, statement, u"exec"_qs, u"0000000001"_qs)},
             {u":d"_qs, db().dialect().dateTime(Now)}});
    // One row already queued shows that the resend goes to the end of the queue, not to its front.
    station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    const QList<FailedRow> failed = openFailedRows(db());
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].statement, u"update tidakada set x='a'"_qs);
    EXPECT_EQ(failed[0].when, Now);
    EXPECT_FALSE(failed[0].held);

    resendFailedRow(db(), station().BaseUrl, station().RunSource, failed[0].id, u"admin"_qs, Now);
    EXPECT_EQ(queuedStatements(db()),
              (QStringList{u"delete from tsawal where id=1"_qs, u"update tidakada set x='a'"_qs}));
    dropFailedRow(db(), failed[1].id, u"admin"_qs, Now);
    EXPECT_TRUE(openFailedRows(db()).isEmpty());
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal order by id"_qs),
              (QStringList{u"kirim ulang"_qs, u"buang"_qs}));
    // Each record takes one action only: a second one on either throws and adds nothing to the
    // queue, which stays at 2.
    EXPECT_THROW(dropFailedRow(db(), failed[0].id, u"admin"_qs, Now), DbError);
    EXPECT_THROW(resendFailedRow(db(), station().BaseUrl, station().RunSource, failed[1].id,
                                 u"admin"_qs, Now),
                 DbError);
    EXPECT_EQ(queuedStatements(db()).size(), 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(FailedRows);

} // namespace
