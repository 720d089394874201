#include "BackupRestore.h"

#include "DbError.h"
#include "MariaDbTools.h"
#include "NewDatabase.h"
#include "PendingFile.h"

#include "FileProblem.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// SQLite's result codes for a write that failed, in the words of the system's reasons; its
// own text is English.
QString copyProblem(const DbError &e)
{
    constexpr int SqliteIoError = 10;
    constexpr int SqliteFull = 13;
    constexpr int SqliteCantOpen = 14;
    switch (e.code().toInt() & 0xff) {
    case SqliteIoError:
        return fileProblemText(EIO);
    case SqliteFull:
        return fileProblemText(ENOSPC);
    case SqliteCantOpen:
        return fileProblemText(EACCES);
    default:
        return e.message();
    }
}

} // namespace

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

QStringList dumpArguments(const QString &database, const QString &resultFile)
{
    // The name stands alone as the tool's last argument; checked, it cannot pass as an option.
    checkDatabaseName(database);
    // Every table is InnoDB, so one transaction gives the snapshot that table locks would,
    // without holding the tills' saves for the whole dump.
    return {QStringLiteral("--default-character-set=utf8mb4"),
            QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
            QStringLiteral("--result-file=") + resultFile, database};
}

void dumpDatabase(const ConnectionSettings &settings, const QString &file,
                  const std::function<bool()> &goOn)
{
    PendingFile pending(file, OwnerOnly);
    const QStringList arguments = dumpArguments(settings.database, pending.path());
    try {
        runClientTool(ClientTool::Dump, settings, arguments, {}, goOn);
    } catch (const DbError &e) {
        throw DbError(toolWriteFailure(e.message(), file));
    }
    pending.commit();
}

bool databaseHoldsTables(const ConnectionSettings &settings)
{
    ConnectionSettings server = settings;
    server.database.clear();
    Database db(ownConnectionName(QStringLiteral("restore-check")));
    try {
        db.open(server);
        return db.scalar(QStringLiteral("select count(*) from INFORMATION_SCHEMA.TABLES where "
                                        "TABLE_SCHEMA=:db"),
                         {{QStringLiteral(":db"), settings.database}})
                   .toLongLong()
               > 0;
    } catch (const DbError &) {
        return false;
    }
}

void copySqliteDatabase(Database &db, const QString &file)
{
    PendingFile pending(file, OwnerOnly);
    try {
        // VACUUM INTO reads one snapshot through the open connection, WAL included.
        db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral(":file"), pending.path()}});
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(file, copyProblem(e)));
    }
    pending.commit();
}
