#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ReadBack.h"
#include "SyncStation.h"

namespace {

using FailedRows = SyncStation;

const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30));

// A refused row leaves the queue whole; sent again it takes a new id at the end of the
// queue; each failed row is acted on once, and keeps who did what.
TEST_P(FailedRows, MoveResendAndDrop)
{
    station().QueueRemoteSql(u"update tidakada set x='a'"_qs);
    station().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
    station().QueueRemoteSql(u"update tidakada set x='b'"_qs);
    const qint64 first = db().scalar(u"select min(id) from tantrian"_qs).toLongLong();
    moveToFailedRows(db(), first, u"IDTRX = 0000000001 => ERROR 1146"_qs, Now);
    moveToFailedRows(db(), first + 2, u"ditolak"_qs, Now);
    EXPECT_EQ(queuedStatements(db()), QStringList{u"delete from tsawal where id=1"_qs});

    const QList<FailedRow> failed = openFailedRows(db());
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].idtrx, queueIdText(first));
    EXPECT_EQ(failed[0].statement, u"update tidakada set x='a'"_qs);
    EXPECT_EQ(failed[0].reason, u"IDTRX = 0000000001 => ERROR 1146"_qs);
    EXPECT_EQ(failed[0].when, Now);

    const QString resent = resendFailedRow(db(), station().BaseUrl, failed[0].id, u"admin"_qs, Now);
    EXPECT_GT(resent.toLongLong(), first + 2);
    EXPECT_EQ(queuedStatements(db()),
              (QStringList{u"delete from tsawal where id=1"_qs, u"update tidakada set x='a'"_qs}));
    dropFailedRow(db(), failed[1].id, u"admin"_qs, Now);
    EXPECT_TRUE(openFailedRows(db()).isEmpty());
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal order by id"_qs),
              (QStringList{u"kirim ulang"_qs, u"buang"_qs}));
    EXPECT_EQ(column(db(), u"select userid from tantriangagal order by id"_qs),
              (QStringList{u"admin"_qs, u"admin"_qs}));

    EXPECT_THROW(dropFailedRow(db(), failed[0].id, u"admin"_qs, Now), DbError);
    EXPECT_THROW(resendFailedRow(db(), station().BaseUrl, failed[1].id, u"admin"_qs, Now), DbError);
    EXPECT_EQ(queuedStatements(db()).size(), 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(FailedRows);

} // namespace
