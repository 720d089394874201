#pragma once

#include <QString>

// The SQLite files the program's connections hold open. While one is open nothing but SQLite
// may open it or its -wal and -shm: closing any other descriptor of such a file drops every
// lock the process holds on it, SQLite's included, and another station closing then takes
// the log from under the connection.

// One connection's note that it holds the database file at `path` open, for as long as it lives.
class HeldDatabaseFile {
public:
    explicit HeldDatabaseFile(const QString &path);
    ~HeldDatabaseFile();
    HeldDatabaseFile(const HeldDatabaseFile &) = delete;
    HeldDatabaseFile &operator=(const HeldDatabaseFile &) = delete;

private:
    // As resolved when opened: the note goes even if the file has moved since.
    QString m_name;
};

// Whether `target` is an open database file or its -wal or -shm: the same file however it is
// reached (a link, a relative path, another case where the file system ignores case), or
// where it does not exist, the same name once its folder is resolved.
bool namesOpenDatabaseFile(const QString &target);
