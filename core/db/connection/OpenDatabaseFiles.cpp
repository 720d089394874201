/*
 * Keeps a process-wide count, under one mutex, of the live HeldDatabaseFile objects for each
 * resolved database name, and answers whether a path reaches any counted file or its -wal or -shm.
 * A name is resolved once, when its holder is made, so the destructor finds the same key. A match
 * is tried first by file identity and then by resolved name.
 */
#include "OpenDatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <filesystem>
#include <map>

namespace {

QMutex openFilesMutex;
// Readers on threads of their own open the same file under other connection names.
std::map<QString, int> openFiles;

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A missing file takes its folder's canonical path, so a link or relative folder still resolves;
// with the folder missing too, the absolute path is used as it stands.
QString canonicalName(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

bool sameFile(const QString &a, const QString &b)
{
    std::error_code error;
    // Fails when either is missing; then only the names can tell.
    if (std::filesystem::equivalent(nativePath(a), nativePath(b), error))
        return true;
    return canonicalName(a) == canonicalName(b);
}

} // namespace

HeldDatabaseFile::HeldDatabaseFile(const QString &path) : m_name(canonicalName(path))
{
    const QMutexLocker lock(&openFilesMutex);
    ++openFiles[m_name];
}

HeldDatabaseFile::~HeldDatabaseFile()
{
    const QMutexLocker lock(&openFilesMutex);
    const auto held = openFiles.find(m_name);
    if (--held->second == 0)
        openFiles.erase(held);
}

bool namesOpenDatabaseFile(const QString &target)
{
    const QMutexLocker lock(&openFilesMutex);
    for (const auto &[database, connections] : openFiles) {
        for (const QString &file :
             {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")}) {
            if (sameFile(target, file))
                return true;
        }
    }
    return false;
}
