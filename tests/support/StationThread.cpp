#include "StationThread.h"

#include "Database.h"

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
    for (int polls = 0; polls < 200; ++polls) {
        if (watcher
                .scalar(QStringLiteral("select count(*) from information_schema.innodb_trx "
                                       "where trx_mysql_thread_id=:i and trx_state='LOCK WAIT'"),
                        {{QStringLiteral(":i"), connection}})
                .toLongLong()
            > 0)
            return;
        // The server renews its view of the transactions only after a read 0.1 s old.
        QThread::msleep(150);
    }
    ADD_FAILURE() << "the connection never waited for a lock";
}
