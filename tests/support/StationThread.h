#pragma once

#include <QString>

#include <functional>
#include <memory>

class Database;
struct ConnectionSettings;

// Saves of two stations at the same moment on MariaDB, made certain instead of timed: the test
// holds a lock, starts the other station's work on a connection of its own and goes on only
// once that connection waits for a lock (innodb's own view of it).
class StationThread {
public:
    // Runs the work on a new connection in a thread of its own; the text of its failure, if any,
    // is in failure() after join().
    StationThread(const ConnectionSettings &settings, std::function<void(Database &)> work);
    ~StationThread();
    StationThread(const StationThread &) = delete;
    StationThread &operator=(const StationThread &) = delete;

    // The server's id of the station's connection; 0 under SQLite or when it could not connect.
    qint64 connectionId();
    void join();
    const QString &failure() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The server's id of the connection.
qint64 connectionId(Database &db);
// Returns once the connection with the server id waits for a lock, as the watcher sees it.
void awaitLockWait(Database &watcher, qint64 connection);
