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

} // namespace

void lockCounters(Database &db)
{
    // SQLite's write transaction holds the whole file already.
    if (db.dialect().isMySql())
        db.exec(QStringLiteral("select nojual from tnomor for update"));
}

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

// A short pause of varying length, so the stations that met do not meet again. Nothing else of
// the program runs meanwhile, on the window's thread either: no timer's write, central command
// or message comes between a save's tries (their pauses are a few hundred ms in all).
void pauseBeforeTry(int attempt)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5u, 25u) * unsigned(attempt));
}

void runTries(Database &db, const std::function<void()> &work, Transaction::Counter counter)
{
    if (db.inTransaction()) {
        if (counter == Transaction::Counter::First)
            lockCounters(db);
        work();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db, counter);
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
        pauseBeforeTry(attempt);
    }
}

} // namespace

void runSaveTries(Database &db, const std::function<void()> &save)
{
    runTries(db, save, Transaction::Counter::First);
}

void runTransactionTries(Database &db, const std::function<void()> &work)
{
    runTries(db, work, Transaction::Counter::AtFirstCopy);
}
