#pragma once

class Database;

// Reads that must agree with each other (a list's rows and their sums) see one state of the
// database while the guard lives, whatever other stations save meanwhile; no save waits for
// them. For a connection of its own (beside the window), outside any transaction.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database &db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Database &m_db;
};
