#pragma once

#include <array>
#include <cstddef>
#include <functional>

class Database;

// Long work that writes much (a summary rebuild, a purge) calls this between its steps: it
// waits, a second at most, while the MariaDB server's log is filled past `sixteenths` (of 16)
// with changes not yet written to the tables. Once it is full, the server makes every write wait
// for its flushing, a till's sale among them; well before that its flushing in haste already
// slows them. No wait under SQLite, or where the server does not tell (MySQL).
void waitForWriteBacklog(Database &db, int sixteenths = 15);

// How full the MariaDB server's log is of changes not yet written to the tables, 0 to 1;
// below 0 where the server does not tell (SQLite, MySQL).
double writeBacklogShare(Database &db);

// Reads how full the log is as writeBacklogShare does; a test gives one of its own.
using WriteBacklogReader = std::function<double(Database &db)>;

// Keeps work of many statements below `sixteenths` of the server's log, where waitForWriteBacklog
// between its steps lets one step run past it: after each statement it looks how full the log
// is, and where the next could fill it past the mark (by as much as the most one of the last
// RecentStatements filled it) it waits, 10 s at most, for the server's flushing to make that room.
// The log fills by every client's writes: a burst beside (an import, a rebuild) is forgotten
// after those statements, and meanwhile counts as 3/16 of the log at most (at the 15/16 mark the
// work then waits while the log is above 12/16).
class WriteBacklogPace {
public:
    explicit WriteBacklogPace(WriteBacklogReader read = writeBacklogShare, int sixteenths = 15);

    // After each statement. `meanwhile` runs between the looks of a wait; it may throw to end it.
    void afterStatement(Database &db, const std::function<void()> &meanwhile = {});

private:
    static constexpr std::size_t RecentStatements = 8; // two pieces of a purge

    WriteBacklogReader m_read;
    double m_mark;
    double m_last = -1; // the last look, below 0 before the first
    // How much the log filled from one look to the next over the last statements, in turn.
    std::array<double, RecentStatements> m_rises{};
    std::size_t m_nextRise = 0;
    bool m_untold = false; // the server does not tell: no more looks
};
