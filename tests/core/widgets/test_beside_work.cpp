#include "BesideWork.h"
#include "DbError.h"
#include "TestDatabase.h"

#include <QThread>
#include <QTimer>

namespace {

class BesideWork : public BothProtocols {};

TEST_P(BesideWork, ReadsCommittedRowsOnAConnectionOfItsOwnInAnotherThread)
{
    db().execute(u"create table tcatatan (isi varchar(20))"_qs);
    db().execute(u"insert into tcatatan values ('satu'), ('dua')"_qs);
    QString seenOn;
    QThread *seenIn = nullptr;
    qint64 rows = 0;
    readBeside(db(), [&](Database &own) {
        seenOn = own.connectionName();
        seenIn = QThread::currentThread();
        rows = own.scalar(u"select count(*) from tcatatan"_qs).toLongLong();
    });
    EXPECT_EQ(rows, 2);
    EXPECT_NE(seenOn, db().connectionName());
    EXPECT_NE(seenIn, QThread::currentThread());
}

TEST_P(BesideWork, AFailingStatementIsThrownToTheCaller)
{
    EXPECT_THROW(readBeside(db(),
                            [](Database &own) { own.exec(u"select * from tidakada"_qs); }),
                 DbError);
}

TEST_P(BesideWork, TheEventLoopRunsWhileTheWorkRuns)
{
    int ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&ticks] { ++ticks; });
    painter.start(10);
    readBeside(db(), [](Database &) { QThread::msleep(300); });
    EXPECT_GT(ticks, 5) << "timers and painting go on during a long read";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BesideWork);

} // namespace
