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

// The reading connection is kept for the next read, which sees what was committed since; a
// reopened window connection (a restart after a restore) gets a new one.
TEST_P(BesideWork, KeepsItsConnectionUntilTheWindowsConnectionIsReopened)
{
    db().execute(u"create table tcatatan (isi varchar(20))"_qs);
    const auto read = [this] {
        std::pair<QString, qint64> seen;
        readBeside(db(), [&seen](Database &own) {
            seen = {own.connectionName(),
                    own.scalar(u"select count(*) from tcatatan"_qs).toLongLong()};
        });
        return seen;
    };
    const auto first = read();
    db().execute(u"insert into tcatatan values ('satu')"_qs);
    const auto second = read();
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(second.second, 1);

    const ConnectionSettings settings = db().settings();
    db().close();
    db().open(settings);
    const auto reopened = read();
    EXPECT_NE(reopened.first, first.first);
    EXPECT_EQ(reopened.second, 1);
}

TEST_P(BesideWork, AFailingStatementIsThrownToTheCaller)
{
    EXPECT_THROW(readBeside(db(),
                            [](Database &own) { own.exec(u"select * from tidakada"_qs); }),
                 DbError);
    // The next read goes on, on a connection opened anew.
    qint64 one = 0;
    readBeside(db(), [&one](Database &own) { one = own.scalar(u"select 1"_qs).toLongLong(); });
    EXPECT_EQ(one, 1);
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
