#include "BesideReaders.h"
#include "BesideWork.h"
#include "BoxMeanwhile.h"
#include "BusyMachine.h"
#include "DbError.h"
#include "StopBeside.h"
#include "TestDatabase.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>

namespace {

class BesideWork : public BothProtocols {};

TEST_P(BesideWork, ReadsCommittedRowsOnAConnectionOfItsOwnInAnotherThread)
{
    db().execute(u"create table tcatatan (isi varchar(20))"_qs);
    db().execute(u"insert into tcatatan values ('satu'), ('dua')"_qs);
    QString seenOn;
    QThread *seenIn = nullptr;
    qint64 rows = 0;
    readBeside(nullptr, db(), [&](Database &own) {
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
        readBeside(nullptr, db(), [&seen](Database &own) {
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
    EXPECT_THROW(readBeside(nullptr, db(),
                            [](Database &own) { own.exec(u"select * from tidakada"_qs); }),
                 DbError);
    // The next read goes on, on a connection opened anew.
    qint64 one = 0;
    readBeside(nullptr, db(), [&one](Database &own) { one = own.scalar(u"select 1"_qs).toLongLong(); });
    EXPECT_EQ(one, 1);
}

TEST_P(BesideWork, TheEventLoopRunsWhileTheWorkRuns)
{
    std::atomic<int> ticks = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, [&ticks] { ++ticks; });
    painter.start(10);
    // The read lasts until the window's timer ticked, so a busy machine slows it rather than
    // fails it; a minute only so that a held event loop shows as a failure.
    readBeside(nullptr, db(), [&ticks](Database &) {
        const QDeadlineTimer deadline(BusyMachineMs);
        while (ticks <= 5 && !deadline.hasExpired())
            QThread::msleep(10);
    });
    EXPECT_GT(ticks, 5) << "timers and painting go on during a long read";
}

// Work asked for while a reader is still busy (a print's rows still coming) goes to another
// reader, not behind it; the busy one closes once its work ends, and the next work goes on
// the reader that was free.
TEST_P(BesideWork, WorkWhileAReaderIsBusyGoesToAnotherThatIsKept)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    const auto busyOn = std::make_shared<QString>();
    std::promise<bool> ended;
    std::future<bool> endedFuture = ended.get_future();
    runBeside(
        db(),
        [released, busyOn](Database &own) {
            *busyOn = own.connectionName();
            released.wait();
        },
        [ended = std::make_shared<std::promise<bool>>(std::move(ended))](
            std::exception_ptr failure) { ended->set_value(!failure); });
    bool releasedYet = false;
    const auto releaseOnce = [&] {
        if (!std::exchange(releasedYet, true))
            release.set_value();
    };
    // Releases the held work should the next one wait behind it after all.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, releaseOnce);
    stuck.start(60000); // a minute: a busy machine's new connection still comes first
    const auto connection = [this] {
        return readValueBeside(nullptr, db(), [](Database &own) { return own.connectionName(); });
    };
    const auto meanwhile = connection();
    EXPECT_EQ(endedFuture.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the read did not wait for the busy reader";
    ASSERT_TRUE(meanwhile);
    EXPECT_NE(*meanwhile, *busyOn);

    releaseOnce();
    while (endedFuture.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QTest::qWait(10);
    EXPECT_TRUE(endedFuture.get());
    EXPECT_TRUE(waitUntilClosed(*busyOn));
    EXPECT_EQ(connection(), meanwhile);
}

// A read the test holds open is stopped at once by "Batal" or Esc, its result dropped; its
// connection closes when it ends, and the next read goes on.
TEST_P(BesideWork, BatalOrEscStopsAHeldReadWhoseConnectionClosesWhenItEnds)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    for (const auto &[name, by] : everyStop()) {
        SCOPED_TRACE(name);
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        const auto seen = std::make_shared<QString>();
        const auto value = std::make_shared<qint64>(0);
        bool whole = true;
        {
            const StopWhenShown stop(by);
            whole = readBeside(field, db(), [released, seen, value](Database &own) {
                *seen = own.connectionName();
                released.wait();
                *value = own.scalar(u"select 7"_qs).toLongLong();
            });
        }
        EXPECT_FALSE(whole);
        EXPECT_TRUE(QSqlDatabase::contains(*seen)) << "the stopped read still runs";
        release.set_value();
        EXPECT_TRUE(waitUntilClosed(*seen));
        EXPECT_EQ(*value, 7) << "it ran to its end, its result dropped";

        const auto next = readValueBeside(field, db(), [](Database &own) {
            return std::make_pair(own.connectionName(), own.scalar(u"select 1"_qs).toLongLong());
        });
        ASSERT_TRUE(next);
        EXPECT_NE(next->first, *seen);
        EXPECT_EQ(next->second, 1);
    }
}

// A message a timer opens during a read (before its progress shows, so the read's hold begins
// under it) is answered, and the read, ended under it, returns.
TEST_P(BesideWork, AMessageOpenedDuringAReadIsAnsweredAndTheReadReturns)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    const BoxMeanwhile box;
    EXPECT_TRUE(readBeside(field, db(), [&box](Database &) { box.waitUntilShown(); }));
    EXPECT_TRUE(box.answered()) << "the key reached the message";
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BesideWork);

} // namespace
