#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class Database;

// Runs one save of a document (sales, stock, members) as one transaction whose first lock is
// the counter row (tnomor): every such save takes it before anything else, so two stations
// never hold each other's rows in opposite order. When the database rolled the save back
// because of another station (DbError::isConflict), it runs again, a few times, before the
// error reaches the window; the save works from values, so each run starts clean. Inside a
// caller's transaction it joins it, and the caller's run is the one retried.
void runSaveTries(Database &db, const std::function<void()> &save);

// The same tries for work that changes none of those (an import's batch of master rows): one
// transaction, run again whole when rolled back for another station, without the counter, so
// a long batch holds the tills only from the first central copy it queues (queueRemoteSql).
void runTransactionTries(Database &db, const std::function<void()> &work);

template <typename Save> auto runSave(Database &db, Save &&save) -> std::invoke_result_t<Save &>
{
    using Result = std::invoke_result_t<Save &>;
    if constexpr (std::is_void_v<Result>) {
        runSaveTries(db, save);
    } else {
        std::optional<Result> result;
        runSaveTries(db, [&] { result.emplace(save()); });
        return std::move(*result);
    }
}

// Locks the counter row (tnomor) to the end of the transaction under way: a save's first lock,
// which an outermost Transaction takes by itself unless it is long work (Transaction::Counter).
// Under SQLite it does nothing, as the write transaction holds the whole file.
void lockCounters(Database &db);

// How often a save is tried in all (5); the benchmark sets 1 to see first tries alone.
void setSaveAttempts(int attempts);
int saveAttempts();
// The tries on this thread that the database rolled back for another station.
int conflictsMet();
