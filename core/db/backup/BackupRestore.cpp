#include "BackupRestore.h"

#include "DbError.h"
#include "MariaDbTools.h"
#include "NewDatabase.h"
#include "PendingFile.h"

#include <QDir>
#include <QFileInfo>

QString proposedBackupName(const QString &databaseName, const QDate &today)
{
    return QStringLiteral("Database_") + databaseName + u'_' + QString::number(today.day())
           + QString::number(today.month()) + QString::number(today.year());
}

QString exitBackupPath(const QString &backupFolder, const QString &databaseName, Protocol protocol,
                       const QDateTime &now)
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
    checkDatabaseName(settings.database);
    PendingFile pending(file);
    try {
        runClientTool(ClientTool::Dump, settings,
                      {QStringLiteral("--default-character-set=utf8mb4"),
                       QStringLiteral("--routines"),
                       QStringLiteral("--result-file=") + pending.path(), settings.database});
    } catch (const DbError &e) {
        throw DbError(toolWriteFailure(e.message(), file));
    }
    pending.commit();
}

void copySqliteDatabase(Database &db, const QString &file)
{
    PendingFile pending(file);
    // VACUUM INTO reads one snapshot through the open connection, WAL included.
    db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral(":file"), pending.path()}});
    pending.commit();
}
