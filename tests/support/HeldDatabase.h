#pragma once

#include "TestDatabase.h"

#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

// An SQLite database holding a row, its file and shared memory locked as SQLite locks them.
// Whatever lists its folder or names its files in the process must leave it so: a closed
// descriptor of any of them drops every lock, another station that closes then takes the log
// from under the connection, and what is saved next is lost.
class HeldDatabase {
public:
    HeldDatabase();

    QString path() const { return m_database.settings().database; }
    QString folder() const;
    // The database, its log and its shared memory.
    QStringList files() const;
    // Checks, after the fact, that the connection still holds its locks and its log: another
    // station reads and closes, and a save made later reaches other readers.
    void expectKept();

private:
    TestDatabase m_database;
};

// The POSIX locks this process holds on a file, as the kernel lists them.
int locksHeldOn(const QString &path);

// Cancels the dialog that comes up once every file list in it has typed each of the files,
// asking for them by name as a completer does for a typed path; `seen` looks at it first.
class CancelOnceTyped {
public:
    CancelOnceTyped(const QStringList &files, std::function<void(QDialog *)> seen);
    bool cancelled() const { return m_cancelled; }

private:
    QTimer m_watch;
    bool m_cancelled = false;
};
