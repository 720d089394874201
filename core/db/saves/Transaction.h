#pragma once

class Database;

// Start, statements, commit: a guard that goes out of scope uncommitted rolls back.
// A guard opened inside another joins it; the outermost one commits, and an inner guard
// that was abandoned makes the outer commit fail instead of writing half a document.
//
// Under SQLite, while this station's long work keeps the file's writer on another connection
// (SqliteWriterHeld), an outermost guard is refused at once with the work's reason rather than
// waiting out the busy time-out on the window's thread.
class Transaction {
public:
    explicit Transaction(Database &db);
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
