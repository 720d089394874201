#pragma once

#include "Database.h"

#include <QProcess>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <thread>

// A MariaDB server of one test's own, in a temporary folder, for a test that stops or restarts
// its server: the shared test server stays up for the tests running beside it. Root logs in
// from 127.0.0.1 without a password. Stopped when it goes.
class PrivateMariaDb {
public:
    // Makes the data folder; the server is not started yet.
    PrivateMariaDb();
    ~PrivateMariaDb();
    PrivateMariaDb(const PrivateMariaDb &) = delete;
    PrivateMariaDb &operator=(const PrivateMariaDb &) = delete;

    // Whether the data folder was made; the test's failure says why when not.
    bool made() const { return m_made; }
    // Starts the server on its port and waits until it answers; false, with the reason added
    // to the test's failures, when it does not.
    bool start();
    // Shuts the server down cleanly, as a shop's server is for its updates, and waits until
    // it has gone.
    void stop();
    // Stops the server's process (SIGSTOP) as a server goes silent when its PC loses power or
    // a cable is pulled: the kernel still takes connections and acknowledges what is sent,
    // but nothing answers, nor is any connection closed. It goes on (SIGCONT) after longestMs
    // from a thread of its own, whatever the test's thread is doing then, or at resume().
    void silence(int longestMs);
    // A silenced server goes on now; nothing when it is not silenced.
    void resume();
    // The server itself, with no database chosen.
    ConnectionSettings server() const;

private:
    bool launch();

    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
    bool m_made = false;
    std::thread m_resumer;
    std::mutex m_resumeLock;
    std::condition_variable m_resumeNow;
    bool m_resuming = false;
};
