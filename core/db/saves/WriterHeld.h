#pragma once

#include <QString>

class Database;

// Long work of this station that keeps an SQLite file's one writer for the whole of its
// transaction (a purge). While it does, every transaction on any other connection to that file
// is refused at once with the work's reason (Transaction), and the timers' writes skip their
// turn: each would otherwise wait out the busy time-out on the window's thread, and fail all the
// same. Nothing under MariaDB, where the others' writes go on beside it.
class SqliteWriterHeld {
public:
    SqliteWriterHeld(const Database &holder, const QString &reason);
    ~SqliteWriterHeld();
    SqliteWriterHeld(const SqliteWriterHeld &) = delete;
    SqliteWriterHeld &operator=(const SqliteWriterHeld &) = delete;

private:
    QString m_file; // empty when the holder is no SQLite file
};

// The reason this station's long work holds the writer of db's SQLite file on another
// connection; empty when none does.
QString sqliteWriterHeldBy(const Database &db);
