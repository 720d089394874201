#pragma once

#include "Database.h"

#include <QElapsedTimer>

#include <atomic>
#include <functional>
#include <memory>

// Whether the MariaDB session waits for a lock, as the watcher's server lists it: its
// transaction for a row's, or the session for a table's. The server renews its list of
// transactions only when its last read is 0.1 s old: a watcher reads it less often.
bool waitsForLock(Database &watcher, qint64 session);

// Returns once the MariaDB server has purged what the transactions committed before the call
// left in its indexes (the entries of rows deleted or changed): a locking scan then meets the
// live entries alone, as it does whenever the server's purge has kept up. Nothing under SQLite.
void awaitServerPurge(Database &db);

// Tells when a connection waits for a lock another one holds, so a test goes on once the wait
// has begun, however slow the machine: under MariaDB the server lists the session's
// transaction as waiting for a lock, or the session as waiting for a table's lock; under
// SQLite the connection's busy handler is called, and waits on as the program's time-out does.
class LockWaitWatch {
public:
    // Opens the watching connection under MariaDB, in the thread that waits for the wait.
    explicit LockWaitWatch(const ConnectionSettings &settings);
    ~LockWaitWatch();
    LockWaitWatch(const LockWaitWatch &) = delete;
    LockWaitWatch &operator=(const LockWaitWatch &) = delete;

    // In the waiting connection's own thread, before its statements.
    void watch(Database &waiting);
    // Whether the watched connection waits now (MariaDB) or has waited (SQLite).
    bool waiting();
    // Returns once the watched connection waits: false when `ended` holds first (its work
    // ended without waiting) or a busy machine's bound passes.
    bool untilWaiting(const std::function<bool()> &ended);

private:
    static int onBusy(void *watch, int tries);

    std::unique_ptr<Database> m_server;
    std::atomic<qint64> m_session{0};
    std::atomic<bool> m_busy{false};
    QElapsedTimer m_busyFor; // the waiting thread's alone
};
