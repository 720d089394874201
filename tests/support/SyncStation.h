#pragma once

#include "BranchSync.h"
#include "BusyMachine.h"
#include "CentralEndpoint.h"
#include "MainState.h"
#include "TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Spins the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = BusyMachineMs);

// A branch's Server station for tests: the main state on a fresh local database of the
// parameter's protocol, with online sync on. The central endpoint (and its MariaDB
// database) is made on first use, so queue-only tests do without it.
class SyncStation : public ::testing::TestWithParam<Protocol> {
protected:
    static const QString Branch; // "B01"
    // Pauses short enough for a test, in the order of the real ones, and requests awaited for
    // as long as a busy machine takes: no reply is taken as lost, so every send and reply a
    // test counts is one the program chose.
    static constexpr SyncTimings Patient{.sendMs = 5,
                                         .progressMs = 5,
                                         .resendMs = 60,
                                         .pollMs = 50,
                                         .transferTimeoutMs = BusyMachineMs,
                                         .retryCapMs = 240,
                                         .behindRetryMs = 300,
                                         .pollTimeoutMs = BusyMachineMs};
    // For a test of the deadline itself, whose endpoint holds a reply back on purpose: the try
    // is given up after seconds, a margin over a reply the test awaits on a busy machine.
    static constexpr SyncTimings ShortDeadline = [] {
        SyncTimings t = Patient;
        t.transferTimeoutMs = t.pollTimeoutMs = 3000;
        return t;
    }();
    // How late a reply held back past ShortDeadline comes: seconds after it.
    static constexpr int PastTheDeadlineMs = ShortDeadline.transferTimeoutMs + 3000;
    static const QString Source; // the local database's source id

    void SetUp() override;
    void TearDown() override;

    MainState &station() { return *m_station; }
    const ConnectionSettings &localSettings() const { return m_local->settings(); }
    Database &db() { return m_station->CN1; }
    // Starts the endpoint and points the station at it. Its central database holds the
    // tables named here, or every table when the list is empty.
    CentralEndpoint &endpoint();
    QStringList m_centralTables{QStringLiteral("tsawal"), QStringLiteral("tperintah"),
                                QStringLiteral("tcabang")};
    CentralEndpoint::Start m_centralStart = CentralEndpoint::Start::Fresh;
    // A sender whose log lines land in log().
    std::unique_ptr<BranchSync> makeSync(SyncTimings timings = Patient);
    const QStringList &log() const { return m_log; }
    // Replies the sender has handled so far (each is logged "=> " + reply).
    int replies() const;
    bool waitForReplies(int total, int timeoutMs = BusyMachineMs);
    // Waits until the condition holds for as long as the queue moves: gives up only when no
    // row has left it or joined it for stallMs, so a busy machine slows the wait, not fails it.
    bool waitWhileQueueMoves(const std::function<bool()> &condition, int stallMs = BusyMachineMs);

    // Creates these tables of the local schema, those not made yet.
    void createLocalTables(const QStringList &names);
    // The central copy of an opening-cash row, queued as a window queues it.
    QString queueCash(const QString &user, int amount);
    // The first value of the query: a count, or a whole amount.
    qlonglong count(const QString &sql);
    qlonglong centralCount(const QString &sql);
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = BusyMachineMs)
    {
        return waitUntil(condition, timeoutMs);
    }
    // Runs the event loop for a while.
    static void settle(int ms);

private:
    QTemporaryDir m_workFolder; // the station's folder of Setting.ini
    std::unique_ptr<TestDatabase> m_local;
    std::unique_ptr<MainState> m_station;
    std::unique_ptr<CentralEndpoint> m_endpoint;
    QStringList m_log;
};

// A station with the opening-cash table, its endpoint running.
class CashStation : public SyncStation {
protected:
    void SetUp() override;
};
