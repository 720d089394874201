#pragma once

#include "Database.h"

#include <QProcess>
#include <QTemporaryDir>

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
    // The server itself, with no database chosen.
    ConnectionSettings server() const;

private:
    bool launch();

    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
    bool m_made = false;
};
