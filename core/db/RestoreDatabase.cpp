#include "BackupRestore.h"

#include "DbError.h"
#include "MariaDbTools.h"
#include "NewDatabase.h"

#include <QFile>

namespace {

const QString ServerConnection = QStringLiteral("verdan-restore");
// Room for the longest suffix within MySQL's 64 characters.
constexpr int NameRoom = 52;

// Every identifier is quoted; table names come from the dump file.
QString identifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(u'`', QStringLiteral("``"));
    return u'`' + escaped + u'`';
}

QStringList tablesOf(Database &server, const QString &database)
{
    QSqlQuery query = server.exec(
        QStringLiteral("select TABLE_NAME from INFORMATION_SCHEMA.TABLES where TABLE_SCHEMA=:db"),
        {{QStringLiteral(":db"), database}});
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

void createEmpty(Database &server, const QString &database)
{
    server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(database));
    server.execDirect(QStringLiteral("CREATE DATABASE ") + identifier(database)
                      + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
}

// Leftovers of a restore hold nothing the user still needs; failing to drop one must not
// hide the outcome of the restore itself.
void dropQuietly(Database &server, const QString &database)
{
    try {
        server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(database));
    } catch (const DbError &) {
    }
}

// One RENAME TABLE moves the live tables aside and the loaded ones in: the server does
// all of it or none of it, and other sessions never see the database half switched.
void switchTables(Database &server, const QString &live, const QString &staging,
                  const QString &retired)
{
    server.execDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + identifier(live)
                      + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    createEmpty(server, retired);
    QStringList moves;
    for (const QString &table : tablesOf(server, live))
        moves << identifier(live) + u'.' + identifier(table) + QStringLiteral(" TO ")
                     + identifier(retired) + u'.' + identifier(table);
    for (const QString &table : tablesOf(server, staging))
        moves << identifier(staging) + u'.' + identifier(table) + QStringLiteral(" TO ")
                     + identifier(live) + u'.' + identifier(table);
    // A till holding a table open must not keep the restore waiting for a day.
    server.execDirect(QStringLiteral("SET SESSION lock_wait_timeout=60"));
    server.execDirect(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
}

void checkReadable(const QString &dumpFile)
{
    QFile file(dumpFile);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(dumpFile, file.errorString()));
}

} // namespace

void restoreDatabase(const ConnectionSettings &settings, const QString &dumpFile)
{
    const QString live = settings.database;
    checkDatabaseName(live);
    checkReadable(dumpFile);
    const QString staging = live.left(NameRoom) + QStringLiteral("__vrestore");
    const QString retired = live.left(NameRoom) + QStringLiteral("__vlama");

    ConnectionSettings serverSettings = settings;
    serverSettings.database.clear();
    Database server(ServerConnection);
    server.open(serverSettings);
    createEmpty(server, staging);
    try {
        // Statements of a dump that switch to another database are skipped, so the file
        // cannot write into the live database before it has loaded.
        runClientTool(ClientTool::Client, settings,
                      {QStringLiteral("--default-character-set=utf8mb4"),
                       QStringLiteral("--one-database"), staging},
                      dumpFile);
        if (!tablesOf(server, staging).contains(QStringLiteral("tuser")))
            throw DbError(QStringLiteral("File %1 bukan backup database program ini: tabel tuser "
                                         "tidak ada di dalamnya.")
                              .arg(dumpFile));
        switchTables(server, live, staging, retired);
    } catch (...) {
        dropQuietly(server, staging);
        dropQuietly(server, retired);
        throw;
    }
    dropQuietly(server, retired);
    dropQuietly(server, staging);
}
