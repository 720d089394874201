#include "StationThread.h"

#include "BusyMachine.h"
#include "Database.h"
#include "LockWaitWatch.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <thread>

struct StationThread::State {
    std::promise<qint64> connection;
    std::shared_future<qint64> connectionId = connection.get_future().share();
    std::thread thread;
    QString failure;
};

StationThread::StationThread(const ConnectionSettings &settings,
                             std::function<void(Database &)> work)
    : m_state(std::make_unique<State>())
{
    State *state = m_state.get();
    state->thread = std::thread([state, settings, work = std::move(work)] {
        Database db(QStringLiteral("station-%1").arg(quintptr(state)));
        bool connected = false;
        try {
            db.open(settings);
            // SQLite has no server, nor its view of who waits for a lock.
            state->connection.set_value(db.dialect().isMySql() ? ::connectionId(db) : 0);
            connected = true;
            work(db);
        } catch (const std::exception &e) {
            state->failure = QString::fromUtf8(e.what());
            if (!connected)
                state->connection.set_value(0);
        }
    });
}

StationThread::~StationThread()
{
    join();
}

qint64 StationThread::connectionId()
{
    return m_state->connectionId.get();
}

void StationThread::join()
{
    if (m_state->thread.joinable())
        m_state->thread.join();
}

const QString &StationThread::failure() const
{
    return m_state->failure;
}

qint64 connectionId(Database &db)
{
    return db.scalar(QStringLiteral("select connection_id()")).toLongLong();
}

void awaitLockWait(Database &watcher, qint64 connection)
{
    if (connection == 0)
        return; // SQLite, or it could not connect: its failure tells why
    // Bounded only so that a fault shows as a failure rather than a hung run.
    for (const QDeadlineTimer bound(BusyMachineMs); !bound.hasExpired();) {
        if (waitsForLock(watcher, connection))
            return;
        QThread::msleep(150); // see waitsForLock
    }
    ADD_FAILURE() << "the connection never waited for a lock";
}
