#include "PendingFile.h"

#include "DbError.h"
#include "FileProblem.h"
#include "OpenDatabaseFiles.h"
#include "RenameOver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <sys/file.h>

namespace {

const QString Marker = QStringLiteral(".verdan-sementara");

// The temporary files of this program's pending files, while they live: its own writes
// beside each other are never taken for leftovers.
QMutex pendingMutex;
QSet<QString> pendingPaths;

// A leftover only when no process holds its lock; it stays locked until removed.
bool removeIfUnlocked(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    return file.remove();
}

// Removes the temporary files of pending files that were killed before they ended: those of
// this pattern in the folder that no living one holds, with what SQLite left beside them.
// Newer than a moment, one may still be taking its lock.
void removeLeftovers(const QDir &folder)
{
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-10);
    const QFileInfoList found =
        folder.entryInfoList({QStringLiteral("*.??????") + Marker}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &leftover : found) {
        const QString path = leftover.absoluteFilePath();
        {
            const QMutexLocker lock(&pendingMutex);
            if (pendingPaths.contains(path))
                continue;
        }
        // Opening an open database file would drop SQLite's locks on it.
        if (leftover.lastModified().toUTC() > settled || namesOpenDatabaseFile(path)
            || !removeIfUnlocked(path))
            continue;
        for (const char *journal : {"-journal", "-wal", "-shm"})
            QFile::remove(path + QString::fromLatin1(journal));
    }
}

} // namespace

PendingFile::PendingFile(const QString &target, QFileDevice::Permissions finished)
    : m_target(QFileInfo(target).absoluteFilePath()), m_finished(finished),
      m_file(m_target + QStringLiteral(".XXXXXX") + Marker)
{
    removeLeftovers(QFileInfo(m_target).absoluteDir());
    if (!m_file.open())
        throw DbError(
            QStringLiteral("File %1 tidak dapat dibuat: %2").arg(target, fileProblemText(m_file)));
    // Held open for the lock alone, which tells it from a leftover; the writer opens it by
    // name. A disk without locks leaves it unlocked, and no leftover is taken there either.
    flock(m_file.handle(), LOCK_EX | LOCK_NB);
    const QMutexLocker lock(&pendingMutex);
    pendingPaths.insert(path());
}

PendingFile::~PendingFile()
{
    const QMutexLocker lock(&pendingMutex);
    pendingPaths.remove(path());
}

QString PendingFile::commit()
{
    // A temporary file is private to its owner; the finished one need not be.
    const bool permitted = m_file.setPermissions(m_finished);
    const QString refused = permitted ? QString() : fileProblemText(m_file);
    const QString failure = renameOver(path(), m_target);
    if (!failure.isEmpty())
        throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(m_target, failure));
    m_file.setAutoRemove(false);
    const bool ownerOnly = !(m_finished & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (permitted || !ownerOnly)
        return {};
    return QStringLiteral("File %1 tersimpan, tetapi disk itu tidak dapat membatasinya hanya "
                          "untuk pemiliknya (%2): siapa pun yang memegang disk itu dapat "
                          "membacanya. Simpan disk itu di tempat aman.")
        .arg(m_target, refused);
}
