#pragma once

#include "DataPurge.h"

#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Database;

// One purge at a time beside the window, on a connection of its own (runBeside), in the one
// transaction purgeData keeps: the window reads how far it is and hears of its end on its own
// thread, painting meanwhile.
class PurgeBeside {
public:
    // The purge as the window runs it on the connection it is given.
    using Work = std::function<void(Database &own, const PurgeProgress &progress)>;
    // Its failure (PurgeStopped once stopped), or nothing.
    using Ended = std::function<void(std::exception_ptr failure)>;

    struct Step {
        std::optional<PurgeGroup> group; // none before the first group is under way
        qint64 done = 0;
        qint64 total = 0;
    };

    PurgeBeside() = default;
    // A purge still running goes on to its end (or its rollback); nobody hears of it.
    ~PurgeBeside();
    PurgeBeside(const PurgeBeside &) = delete;
    PurgeBeside &operator=(const PurgeBeside &) = delete;

    // Starts work beside the window on a connection to db's database; false while one runs.
    // ended is called on the window's thread once the work's transaction is over.
    bool start(const Database &db, Work work, Ended ended);
    bool isRunning() const;
    // How far the running purge is; read on the window's thread.
    Step step() const;
    // The purge stops at its next step and is undone whole; its end still comes.
    void stop();

private:
    struct Run;
    std::shared_ptr<Run> m_run;
};
