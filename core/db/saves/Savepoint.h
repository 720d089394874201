#pragma once

class Database;

// A mark inside an open transaction: a guard that goes out of scope unreleased undoes what
// was written since, and only that, so the transaction goes on. A Transaction guard that
// was abandoned inside it no longer spoils the outer commit.
class Savepoint {
public:
    explicit Savepoint(Database &db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();

private:
    Database &m_db;
    bool m_rollbackOnly;
    bool m_done = false;
};
