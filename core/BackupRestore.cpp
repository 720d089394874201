#include "BackupRestore.h"

#include "DbError.h"
#include "MariaDbTools.h"
#include "NewDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace {

// A file written beside its final place under a temporary name and moved over the
// target only when complete, so a failed backup never leaves a truncated file, nor
// destroys an older one of the same name.
class PendingFile {
public:
    explicit PendingFile(const QString &target)
        : m_target(QFileInfo(target).absoluteFilePath()),
          m_file(m_target + QStringLiteral(".XXXXXX"))
    {
        if (!m_file.open())
            throw DbError(QStringLiteral("File %1 tidak dapat dibuat: %2")
                              .arg(target, m_file.errorString()));
        m_file.close();
    }

    QString path() const { return m_file.fileName(); }

    void commit()
    {
        // A temporary file is private to its owner; a backup is an ordinary file.
        m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                              | QFile::ReadOther);
        std::error_code error;
        std::filesystem::rename(path().toStdString(), m_target.toStdString(), error);
        if (error)
            throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2")
                              .arg(m_target, QString::fromStdString(error.message())));
        m_file.setAutoRemove(false);
    }

private:
    QString m_target;
    QTemporaryFile m_file;
};

} // namespace

QString proposedBackupName(const QString &databaseName, const QDate &today)
{
    return QStringLiteral("Database_") + databaseName + u'_' + QString::number(today.day())
        + QString::number(today.month()) + QString::number(today.year());
}

QString exitBackupPath(const QString &backupFolder, const QString &databaseName,
                       Protocol protocol, const QDateTime &now)
{
    const QString stamp = now.toString(QStringLiteral("ddMMyy_hhmmss"));
    if (protocol == Protocol::MySql)
        return QDir(backupFolder).filePath(databaseName + u'_' + stamp + QStringLiteral(".sql"));
    const QFileInfo file(databaseName);
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    return QDir(backupFolder).filePath(file.completeBaseName() + u'_' + stamp + suffix);
}

void dumpDatabase(const ConnectionSettings &settings, const QString &file)
{
    // The name stands alone as the tool's last argument; checked, it cannot pass as an option.
    if (!isValidDatabaseName(settings.database))
        throw DbError(QStringLiteral("Nama database \"%1\" tidak sah.").arg(settings.database));
    PendingFile pending(file);
    runClientTool(ClientTool::Dump, settings,
                  {QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--routines"),
                   QStringLiteral("--result-file=") + pending.path(), settings.database});
    pending.commit();
}

void copySqliteDatabase(Database &db, const QString &file)
{
    PendingFile pending(file);
    // VACUUM INTO reads one snapshot through the open connection, WAL included.
    db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral(":file"), pending.path()}});
    pending.commit();
}
