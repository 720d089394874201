#include "BackupRestore.h"

#include "ConnectionFailure.h"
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

// Table locks where the engines cannot be read: they hold for any engine, and the tool says
// in its own words why it cannot reach the server.
DumpReads dumpReadsOn(const ConnectionSettings &settings)
{
    Database db(ownConnectionName(QStringLiteral("dump-engines")));
    try {
        db.open(settings);
        return dumpReadsOf(db, settings.database);
    } catch (const DbError &) {
        return DumpReads::TableLocks;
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

DumpReads dumpReadsOf(Database &db, const QString &database)
{
    // A view has no engine of its own: it reads its tables.
    const qint64 withoutSnapshot =
        db.scalar(QStringLiteral("select count(*) from INFORMATION_SCHEMA.TABLES where "
                                 "TABLE_SCHEMA=:db and TABLE_TYPE<>'VIEW' and "
                                 "coalesce(ENGINE,'')<>'InnoDB'"),
                  {{QStringLiteral(":db"), database}})
            .toLongLong();
    return withoutSnapshot == 0 ? DumpReads::Snapshot : DumpReads::TableLocks;
}

QStringList dumpArguments(const QString &database, const QString &resultFile, DumpReads reads)
{
    // The name stands alone as the tool's last argument; checked, it cannot pass as an option.
    checkDatabaseName(database);
    // One transaction gives InnoDB tables the snapshot that table locks would, without
    // holding the tills' saves for the whole dump; any other table would be read unlocked.
    return {QStringLiteral("--default-character-set=utf8mb4"),
            reads == DumpReads::Snapshot ? QStringLiteral("--single-transaction")
                                         : QStringLiteral("--lock-tables"),
            QStringLiteral("--routines"), QStringLiteral("--result-file=") + resultFile, database};
}

QString dumpDatabase(const ConnectionSettings &settings, const QString &file,
                     const std::function<bool()> &goOn)
{
    PendingFile pending(file, OwnerOnly);
    const QStringList arguments =
        dumpArguments(settings.database, pending.path(), dumpReadsOn(settings));
    try {
        runClientTool(ClientTool::Dump, settings, arguments, {}, goOn);
    } catch (const DbError &e) {
        throw DbError(toolWriteFailure(e.message(), file, pending.path()));
    }
    return pending.commit();
}

TablesCheck checkTablesHeld(const ConnectionSettings &settings)
{
    // The shop waits for the answer before it may go on.
    constexpr int ConnectTimeoutSeconds = 5;
    ConnectionSettings server = settings;
    server.database.clear();
    server.connectTimeoutSeconds = ConnectTimeoutSeconds;
    Database db(ownConnectionName(QStringLiteral("restore-check")));
    TablesCheck check;
    try {
        db.open(server);
        check.holdsTables =
            db.scalar(QStringLiteral("select count(*) from INFORMATION_SCHEMA.TABLES where "
                                     "TABLE_SCHEMA=:db"),
                      {{QStringLiteral(":db"), settings.database}})
                .toLongLong()
            > 0;
    } catch (const DbError &e) {
        if (!serverOrDatabaseMissing(e.code()))
            check.unchecked = e.message();
    }
    return check;
}

QString copySqliteDatabase(Database &db, const QString &file, const std::function<bool()> &goOn)
{
    PendingFile pending(file, OwnerOnly);
    try {
        // VACUUM INTO reads one snapshot through the open connection, WAL included.
        db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral(":file"), pending.path()}});
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("File %1 tidak dapat ditulis: %2").arg(file, copyProblem(e)));
    }
    if (goOn && !goOn())
        throw DbError(QStringLiteral("Salinan database dihentikan (Batal)."));
    return pending.commit();
}
