#include "BackupRestore.h"

#include "Clock.h"
#include "DbError.h"
#include "DumpFilter.h"
#include "FileProblem.h"
#include "MariaDbTools.h"
#include "NewDatabase.h"
#include "NumberFloors.h"
#include "RestoreAccount.h"
#include "RestoredSchema.h"
#include "Schema.h"
#include "SourceId.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {

const QString ServerConnection = QStringLiteral("verdan-restore");
const QString StagingConnection = QStringLiteral("verdan-restore-staging");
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

// A dump cut short, or made with comments off, lacks the line mariadb-dump ends with.
void checkCompleted(QFile &file)
{
    constexpr qint64 Tail = 4096;
    file.seek(std::max<qint64>(0, file.size() - Tail));
    const QByteArray tail = file.read(Tail).trimmed();
    const QByteArray lastLine = tail.mid(tail.lastIndexOf('\n') + 1);
    if (!lastLine.startsWith("-- Dump completed"))
        throw DbError(QStringLiteral("File %1 tidak diakhiri baris \"-- Dump completed\": backup "
                                     "itu terpotong atau dibuat tanpa komentar, jadi tidak "
                                     "dapat dipastikan lengkap.")
                          .arg(file.fileName()));
}

void checkSandbox()
{
    if (!clientHasSandbox())
        throw DbError(QStringLiteral("Program mariadb di komputer ini tidak mengenal pilihan "
                                     "--sandbox, sehingga isi file dapat menjalankan perintah "
                                     "komputer. Pasang mariadb-client yang lebih baru."));
}

// The filter reads the file where it lies, however large.
void checkStatements(QFile &file)
{
    uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    const QByteArray text =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size())
               : QByteArray();
    const QString refused = refusedDumpStatement(text);
    if (mapped)
        file.unmap(mapped);
    if (!refused.isEmpty())
        throw DbError(QStringLiteral("Login database program ini tidak boleh membuat login "
                                     "sementara untuk restore, dan file %1 berisi yang bukan "
                                     "bagian dari backup (%2). Restore ditolak.")
                          .arg(file.fileName(), refused));
}

void runTool(const RestoreSteps &steps, const ToolWork &work)
{
    if (steps.runTool)
        steps.runTool(work);
    else
        work({});
}

void load(Database &server, const ConnectionSettings &settings, const QString &staging, QFile &file,
          const RestoreSteps &steps)
{
    const auto account = RestoreAccount::create(server, staging, steps.warn);
    if (!account)
        checkStatements(file);
    const ConnectionSettings login = account ? account->login(settings) : settings;
    const QString input = file.fileName();
    try {
        runTool(steps, [&](const std::function<bool()> &goOn) {
            runClientTool(ClientTool::Client, login,
                          {QStringLiteral("--sandbox"), QStringLiteral("--local-infile=0"),
                           QStringLiteral("--default-character-set=utf8mb4"), staging},
                          input, goOn);
        });
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("File %1 tidak dapat dimuat; database tidak diubah.\n%2")
                          .arg(file.fileName(), e.message()));
    }
}

// The highest value of a column, 0 for an empty table; nothing when the table or column
// is missing (an older database).
std::optional<qint64> highestIn(Database &db, const QString &column, const QString &table)
{
    try {
        return db.scalar(QStringLiteral("select max(%1) from %2").arg(identifier(column), table))
            .toLongLong();
    } catch (const DbError &) {
        return std::nullopt;
    }
}

// The replaced database's own numbers: auto-increment ids (the queue's and the line
// tables') and counters are carried over directly; the highest numbers and the floors it
// keeps go into `given`. Whether it holds any document.
bool readLiveNumbers(Database &server, const QString &live, Database &loaded,
                     QHash<QString, qint64> &given)
{
    const QString liveName = identifier(live) + u'.';
    QSqlQuery next = server.exec(
        QStringLiteral("select TABLE_NAME, AUTO_INCREMENT from INFORMATION_SCHEMA.TABLES "
                       "where TABLE_SCHEMA=:db and AUTO_INCREMENT is not null"),
        {{QStringLiteral(":db"), live}});
    while (next.next()) {
        const QString table = next.value(0).toString();
        const QVariant loadedNext = loaded.scalar(
            QStringLiteral("select AUTO_INCREMENT from INFORMATION_SCHEMA.TABLES where "
                           "TABLE_SCHEMA=database() and TABLE_NAME=:t"),
            {{QStringLiteral(":t"), table}});
        if (!loadedNext.isNull() && loadedNext.toLongLong() < next.value(1).toLongLong())
            loaded.execDirect(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT=%2")
                                  .arg(identifier(table))
                                  .arg(next.value(1).toLongLong()));
    }
    for (const Column &column : findTable(u"tnomor")->columns) {
        const QString name = QLatin1StringView(column.name);
        const std::optional<qint64> counter =
            highestIn(server, name, liveName + QStringLiteral("tnomor"));
        if (counter)
            loaded.execute(QStringLiteral("update tnomor set %1=:n where %1<:n").arg(name),
                           {{QStringLiteral(":n"), *counter}});
    }
    bool documents = false;
    for (const NumberedKey &key : selfNumberedKeys()) {
        const std::optional<qint64> highest =
            highestIn(server, QLatin1StringView(key.column),
                      liveName + identifier(QLatin1StringView(key.table)));
        if (highest)
            given.insert(numberedKeyName(key), *highest);
        documents = documents || highest.value_or(0) > 0;
    }
    // A database restored before holds the numbers of the one it replaced only as floors.
    try {
        const QHash<QString, qint64> floors =
            storedNumberFloors(server, liveName + QStringLiteral("topsi"));
        for (auto it = floors.cbegin(); it != floors.cend(); ++it)
            given[it.key()] = std::max(given.value(it.key()), it.value());
    } catch (const DbError &) {
    }
    return documents;
}

// The numbers the replaced database gave (queue ids, document numbers, line ids) went to
// the central database as keys; the restored database goes on above the highest of them,
// the floors the replaced one keeps and, when it holds none (a database just made, or
// none at all), the central database's. Queue ids need nothing more, for the restored
// queue goes out under a new source id. False when no number could be read.
bool carryNumbers(Database &server, const QString &live, Database &loaded,
                  const RestoreSteps &steps)
{
    QHash<QString, qint64> given;
    const bool documents =
        !tablesOf(server, live).isEmpty() && readLiveNumbers(server, live, loaded, given);
    const bool liveHeldNumbers =
        std::any_of(given.cbegin(), given.cend(), [](qint64 number) { return number > 0; });
    bool centralRead = false;
    if (!documents && steps.centralNumbers) {
        if (const std::optional<QHash<QString, qint64>> central = steps.centralNumbers()) {
            centralRead = true;
            for (auto it = central->cbegin(); it != central->cend(); ++it)
                given[it.key()] = std::max(given.value(it.key()), it.value());
        }
    }
    raiseNumberFloors(loaded, given);
    return liveHeldNumbers || centralRead;
}

QStringList otherSessions(Database &server, const QString &live, const QList<qint64> &own)
{
    QSqlQuery q = server.exec(QStringLiteral("select ID, USER, HOST, COMMAND, TIME from "
                                             "INFORMATION_SCHEMA.PROCESSLIST where DB=:db "
                                             "and ID<>connection_id() order by ID"),
                              {{QStringLiteral(":db"), live}});
    QStringList others;
    while (q.next()) {
        if (own.contains(q.value(0).toLongLong()))
            continue;
        others << QStringLiteral("sesi %1: %2@%3 (%4, %5 detik)")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString());
    }
    return others;
}

void checkOtherSessions(Database &server, const QString &live, const QList<qint64> &own,
                        const RestoreSteps &steps)
{
    const QStringList others = otherSessions(server, live, own);
    if (others.isEmpty() || (steps.allowOtherSessions && steps.allowOtherSessions(others)))
        return;
    throw DbError(QStringLiteral("Database %1 masih dipakai:\n%2\nTutup program di komputer "
                                 "lain dulu, lalu ulangi restore.")
                      .arg(live, others.join(u'\n')));
}

// The database as it was, kept before the restore replaces it.
QString backUpLive(Database &server, const ConnectionSettings &settings, const RestoreSteps &steps)
{
    const QString &folder = steps.backupFolder;
    if (tablesOf(server, settings.database).isEmpty())
        return {};
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("Folder Backup belum diatur atau tidak ada, jadi database "
                                     "sekarang tidak dapat di-backup sebelum ditimpa. Atur "
                                     "Folder Backup di Opsi dulu."));
    const QString file = QDir(folder).filePath(
        settings.database + QStringLiteral("_sebelum_restore_")
        + Clock::now().toString(QStringLiteral("ddMMyy_hhmmss")) + QStringLiteral(".sql"));
    runTool(steps, [&](const std::function<bool()> &goOn) { dumpDatabase(settings, file, goOn); });
    return file;
}

} // namespace

RestoreOutcome restoreDatabase(const ConnectionSettings &settings, const QString &dumpFile,
                               const RestoreSteps &steps)
{
    const QString live = settings.database;
    checkDatabaseName(live);
    QFile file(dumpFile);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(dumpFile, fileProblemText(file)));
    checkCompleted(file);
    checkSandbox();
    const QString staging = live.left(NameRoom) + QStringLiteral("__vrestore");
    const QString retired = live.left(NameRoom) + QStringLiteral("__vlama");

    ConnectionSettings serverSettings = settings;
    serverSettings.database.clear();
    Database server(ServerConnection);
    server.open(serverSettings);
    createEmpty(server, staging);
    RestoreOutcome outcome;
    try {
        load(server, settings, staging, file, steps);
        {
            ConnectionSettings stagingSettings = settings;
            stagingSettings.database = staging;
            Database loaded(StagingConnection);
            loaded.open(stagingSettings);
            fitRestoredSchema(loaded);
            outcome.heldQueueRows = holdRestoredQueue(loaded);
            // Ids the restored queue hands out again were sent under the old source.
            renewSourceId(loaded);
            outcome.numbersCarried = carryNumbers(server, live, loaded, steps);
        }
        QList<qint64> own = steps.ownSessions;
        if (steps.quiesce)
            own << steps.quiesce();
        checkOtherSessions(server, live, own, steps);
        outcome.liveBackup = backUpLive(server, settings, steps);
        switchTables(server, live, staging, retired);
    } catch (...) {
        dropQuietly(server, staging);
        dropQuietly(server, retired);
        throw;
    }
    dropQuietly(server, retired);
    dropQuietly(server, staging);
    return outcome;
}
