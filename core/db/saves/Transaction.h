#pragma once

class Database;

// Start, statements, commit: a guard that goes out of scope uncommitted rolls back.
// A guard opened inside another joins it; the outermost one commits, and an inner guard
// that was abandoned makes the outer commit fail instead of writing half a document.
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
