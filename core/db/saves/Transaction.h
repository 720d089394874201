#pragma once

class Database;

// Start, statements, commit: a guard that goes out of scope uncommitted rolls back.
// A guard opened inside another joins it; the outermost one commits, and an inner guard
// that was abandoned makes the outer commit fail instead of writing half a document.
//
// Under MariaDB the outermost guard locks the counter row (tnomor) as soon as it begins: the
// first lock of every save, so no write holds rows a till's save takes and then waits for the
// counter the till holds. Under SQLite, while this station's long work keeps the file's writer
// on another connection (SqliteWriterHeld), it is refused at once with the work's reason rather
// than waiting out the busy time-out on the window's thread.
class Transaction {
public:
    enum class Counter {
        First,
        // Long work the tills must not wait for the whole of (a purge, an import's batch, a
        // summary fill, a rewrite of old rows), or work on a database whose counter table is
        // not yet there or filled: the counter is taken only with its first queued central
        // copy (queueRemoteSql), or not at all.
        AtFirstCopy,
    };

    explicit Transaction(Database &db, Counter counter = Counter::First);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    void rollback();
    void finish();

    Database &m_db;
    bool m_outer;
    bool m_done = false;
};
