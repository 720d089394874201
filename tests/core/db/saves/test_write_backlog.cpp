#include "Database.h"
#include "WriteBacklog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// The server's log as the pace reads it: each statement fills it by what the test says, and
// each look of a wait (after the statement's first) finds the server has flushed a twentieth.
struct FakeServerLog {
    double share = 0;
    int looks = 0;

    double read()
    {
        ++looks;
        if (looks > 1)
            share = std::max(0.0, share - 0.05);
        return share;
    }
};

// A burst beside the work (another client's import) fills the log from nearly empty to full
// between two looks, more than the 15/16 mark: each statement after it waits for the server to
// make room, a few looks, never its whole 10 s for a room the log cannot have.
TEST(WriteBacklogPace, ABurstPastTheMarkHoldsTheStatementsOnlyUntilTheServerMakesRoom)
{
    Database db(u"pace"_qs);
    FakeServerLog log;
    WriteBacklogPace pace([&log](Database &) { return log.read(); });
    const double fills[] = {0.01, 0.99, 0.01, 0.01, 0.01, 0.01};
    for (std::size_t i = 0; i < std::size(fills); ++i) {
        log.share = std::min(1.0, log.share + fills[i]);
        log.looks = 0;
        pace.afterStatement(db);
        EXPECT_LE(log.looks, 10) << "statement " << i;
    }
}

} // namespace
