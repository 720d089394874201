#pragma once

#include "Database.h"
#include "SalesSummaryRepair.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

// The due check of the sales summary (SalesSummaryRepair.h) run beside the window: on a thread
// and a connection of its own to the window's database, so the window keeps working and a
// till's save waits for one day's step at most.
class SummaryCheckBeside final : public QObject {
    Q_OBJECT
public:
    explicit SummaryCheckBeside(QObject *parent = nullptr);
    // Stops a running check between two steps and waits for it.
    ~SummaryCheckBeside() override;

    // Starts the check on the database the settings open, unless one runs.
    void start(const ConnectionSettings &settings);
    // Stops a running check between two steps and waits for it; its mark stays for later.
    void stop();
    bool running() const { return m_running; }

Q_SIGNALS:
    // On the window's thread: what the check did, or the error that ended it.
    void ended(const SummaryCheck &check, const QString &failure);

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_running = false;
};
