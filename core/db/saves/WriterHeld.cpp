/*
 * Keeps a process-wide map from an SQLite file's absolute path to the connection and reason of the
 * long work holding its writer, with one mutex around every access. A SqliteWriterHeld enters its
 * holder's file when built and removes that path's entry when destroyed; sqliteWriterHeldBy finds
 * a connection's file and gives the reason only when some other connection holds it. A server's or
 * in-memory database has no file, so it is never entered and never refused.
 */
#include "WriterHeld.h"

#include "Database.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

struct Holder {
    QString connection;
    QString reason;
};

QMutex heldLock;
QHash<QString, Holder> &heldFiles()
{
    static QHash<QString, Holder> files;
    return files;
}

// The SQLite file a connection opened, the same name however it was given; empty for a
// server's database or one in memory.
QString fileOf(const Database &db)
{
    const QString file = db.settings().database;
    if (db.protocol() != Protocol::Sqlite || file.isEmpty() || file.startsWith(u':'))
        return {};
    return QFileInfo(file).absoluteFilePath();
}

} // namespace

SqliteWriterHeld::SqliteWriterHeld(const Database &holder, const QString &reason)
    : m_file(fileOf(holder))
{
    if (m_file.isEmpty())
        return;
    const QMutexLocker locked(&heldLock);
    heldFiles().insert(m_file, {holder.connectionName(), reason});
}

SqliteWriterHeld::~SqliteWriterHeld()
{
    if (m_file.isEmpty())
        return;
    const QMutexLocker locked(&heldLock);
    heldFiles().remove(m_file);
}

QString sqliteWriterHeldBy(const Database &db)
{
    const QString file = fileOf(db);
    if (file.isEmpty())
        return {};
    const QMutexLocker locked(&heldLock);
    const auto held = heldFiles().constFind(file);
    // The holder's own connection is not refused: it is the one writing.
    if (held == heldFiles().constEnd() || held->connection == db.connectionName())
        return {};
    return held->reason;
}
