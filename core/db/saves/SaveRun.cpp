#include "SaveRun.h"

#include "Database.h"
#include "DbError.h"
#include "Transaction.h"

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> attemptsAllowed = 5;
thread_local int conflicts = 0;

void lockCounters(Database &db)
{
    // SQLite's write transaction holds the whole file already.
    if (db.dialect().isMySql())
        db.exec(QStringLiteral("select nojual from tnomor for update"));
}

} // namespace

void setSaveAttempts(int attempts)
{
    attemptsAllowed = std::max(attempts, 1);
}

int saveAttempts()
{
    return attemptsAllowed;
}

int conflictsMet()
{
    return conflicts;
}

namespace {

void runTries(Database &db, const std::function<void()> &work, bool countersFirst)
{
    if (db.inTransaction()) {
        if (countersFirst)
            lockCounters(db);
        work();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            if (countersFirst)
                lockCounters(db);
            work();
            tx.commit();
            return;
        } catch (const DbError &e) {
            if (!e.isConflict())
                throw;
            ++conflicts;
            if (attempt >= attemptsAllowed)
                throw;
        }
        // A short pause of varying length, so the stations that met do not meet again.
        QThread::msleep(QRandomGenerator::global()->bounded(5u, 25u) * unsigned(attempt));
    }
}

} // namespace

void runSaveTries(Database &db, const std::function<void()> &save)
{
    runTries(db, save, true);
}

void runTransactionTries(Database &db, const std::function<void()> &work)
{
    runTries(db, work, false);
}
