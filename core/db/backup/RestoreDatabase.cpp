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

// Room for the longest suffix within MySQL's 64 characters.
constexpr int NameRoom = 52;
// How long a statement waits for a table another session holds: the tables' switch for a
// till's open transaction, the drop of a database a restore left for a session still in it
// (the statement a restore killed meanwhile had sent). The server's own wait is a year.
constexpr int SwitchWaitSeconds = 60;
constexpr int LeftoverWaitSeconds = 10;
// MariaDB's and MySQL's "Lock wait timeout exceeded".
const QString LockWaitTimeout = QStringLiteral("1205");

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

void lockWait(Database &server, int seconds)
{
    server.execDirect(QStringLiteral("SET SESSION lock_wait_timeout=%1").arg(seconds));
}

void drop(Database &server, const QString &database)
{
    lockWait(server, LeftoverWaitSeconds);
    server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + identifier(database));
}

void createEmpty(Database &server, const QString &database)
{
    drop(server, database);
    server.execDirect(QStringLiteral("CREATE DATABASE ") + identifier(database)
                      + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
}

QString dropProblem(const DbError &e)
{
    if (e.code() == LockWaitTimeout)
        return QStringLiteral("masih dipakai sesi lain lebih dari %1 detik (perintah restore "
                              "yang terputus mungkin masih berjalan di server). Tunggu "
                              "sebentar, lalu ulangi.")
            .arg(LeftoverWaitSeconds);
    return e.message();
}

// The server's databases a restore works on, each part opening its own connections.
struct RestoreNames {
    ConnectionSettings server;  // no database chosen
    ConnectionSettings staging; // the loaded copy, under the program's own login
    QString live;
    QString stagingName;
    QString retired;
};

RestoreNames namesFor(const ConnectionSettings &settings)
{
    RestoreNames names;
    names.live = settings.database;
    names.stagingName = names.live.left(NameRoom) + QStringLiteral("__vrestore");
    names.retired = names.live.left(NameRoom) + QStringLiteral("__vlama");
    names.server = settings;
    names.server.database.clear();
    names.staging = settings;
    names.staging.database = names.stagingName;
    return names;
}

bool exists(Database &server, const QString &database)
{
    return server
               .scalar(QStringLiteral("select count(*) from INFORMATION_SCHEMA.SCHEMATA where "
                                      "SCHEMA_NAME=:db"),
                       {{QStringLiteral(":db"), database}})
               .toInt()
           > 0;
}

// The databases a restore cut short left (the program killed, the power gone) go first; a
// session still in one keeps it only for a bounded wait, which is said. Returns what the
// restore's end says of them, empty when there were none.
QString clearLeftovers(Database &server, const RestoreNames &names)
{
    QStringList cleared;
    for (const QString &database : {names.stagingName, names.retired}) {
        if (!exists(server, database))
            continue;
        try {
            drop(server, database);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("Database sementara %1 sisa restore sebelumnya tidak "
                                         "dapat dihapus: %2")
                              .arg(database, dropProblem(e)));
        }
        cleared << database;
    }
    if (cleared.isEmpty())
        return {};
    return QStringLiteral("Restore sebelumnya terhenti di tengah jalan; database sementara yang "
                          "ditinggalkannya (%1) sudah dihapus.")
        .arg(cleared.join(QStringLiteral(", ")));
}

// Leftovers of a restore hold nothing the user still needs: failing to drop one does not
// hide the outcome of the restore itself, and is said after it.
void dropLeftover(Database &server, const QString &database, QStringList &left)
{
    try {
        drop(server, database);
    } catch (const DbError &e) {
        left << QStringLiteral("Database sementara restore %1 masih ada di server dan tidak dapat "
                               "dihapus program: %2\nHapus dengan DROP DATABASE %1.")
                    .arg(database, dropProblem(e));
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
    lockWait(server, SwitchWaitSeconds);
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

// Each part of the restore runs where the steps say, beside the window, on connections of
// its own; between the parts the window asks and answers.
void runPart(const RestoreSteps &steps, const ToolWork &work)
{
    if (steps.runTool)
        steps.runTool(work);
    else
        work({});
}

void stopIfAsked(const std::function<bool()> &goOn)
{
    if (goOn && !goOn())
        throw DbError(QStringLiteral("Restore dihentikan (Batal); database tidak diubah."));
}

void load(Database &server, const ConnectionSettings &settings, const QString &staging, QFile &file,
          const std::function<bool()> &goOn, QStringList &left)
{
    const auto account =
        RestoreAccount::create(server, staging, [&left](const QString &text) { left << text; });
    if (!account)
        checkStatements(file);
    const ConnectionSettings login = account ? account->login(settings) : settings;
    try {
        runClientTool(ClientTool::Client, login,
                      {QStringLiteral("--sandbox"), QStringLiteral("--local-infile=0"),
                       QStringLiteral("--default-character-set=utf8mb4"), staging},
                      file.fileName(), goOn);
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
// queue goes out under a new source id.
struct CarriedNumbers {
    QHash<QString, qint64> given; // the floors the restored database is to keep
    bool documents = false;       // the replaced database holds a document
    bool read = false;            // some number was read, its own or central's
};

// The replaced database's part; central's, when asked, is added on the window's side.
CarriedNumbers liveNumbers(Database &server, const QString &live, Database &loaded)
{
    CarriedNumbers numbers;
    numbers.documents =
        !tablesOf(server, live).isEmpty() && readLiveNumbers(server, live, loaded, numbers.given);
    numbers.read = std::any_of(numbers.given.cbegin(), numbers.given.cend(),
                               [](qint64 number) { return number > 0; });
    return numbers;
}

void addCentralNumbers(CarriedNumbers &numbers, const RestoreSteps &steps)
{
    if (numbers.documents || !steps.centralNumbers)
        return;
    if (const std::optional<QHash<QString, qint64>> central = steps.centralNumbers()) {
        numbers.read = true;
        for (auto it = central->cbegin(); it != central->cend(); ++it)
            numbers.given[it.key()] = std::max(numbers.given.value(it.key()), it.value());
    }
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

void checkOtherSessions(const QString &live, const QStringList &others, const RestoreSteps &steps)
{
    if (others.isEmpty() || (steps.allowOtherSessions && steps.allowOtherSessions(others)))
        return;
    throw DbError(QStringLiteral("Database %1 masih dipakai:\n%2\nTutup program di komputer "
                                 "lain dulu, lalu ulangi restore.")
                      .arg(live, others.join(u'\n')));
}

// A database that holds tables is kept in the backup folder before it is replaced: checked
// before the file is loaded, and again before the dump.
void checkBackupFolder(Database &server, const QString &live, const QString &folder)
{
    const QString problem = backupFolderProblem(folder);
    if (!problem.isEmpty() && !tablesOf(server, live).isEmpty())
        throw DbError(problem);
}

// The database as it was, kept before the restore replaces it; a warning of its file goes to
// the notes.
QString backUpLive(Database &server, const ConnectionSettings &settings, const QString &folder,
                   const std::function<bool()> &goOn, QStringList &notes)
{
    checkBackupFolder(server, settings.database, folder);
    if (tablesOf(server, settings.database).isEmpty())
        return {};
    const QString file = QDir(folder).filePath(
        settings.database + QStringLiteral("_sebelum_restore_")
        + Clock::now().toString(QStringLiteral("ddMMyy_hhmmss")) + QStringLiteral(".sql"));
    if (QString warning = dumpDatabase(settings, file, goOn); !warning.isEmpty())
        notes << warning;
    return file;
}

// After a failure: the staging copy and the tables moved aside go; what cannot go is said.
void cleanUp(const RestoreNames &names, const RestoreSteps &steps, QStringList &left)
{
    runPart(steps, [&](const std::function<bool()> &) {
        try {
            Database server(ownConnectionName(QStringLiteral("restore")));
            server.open(names.server);
            dropLeftover(server, names.stagingName, left);
            dropLeftover(server, names.retired, left);
        } catch (const DbError &e) {
            left << QStringLiteral("Database sementara restore %1 mungkin masih ada di server: "
                                   "%2\nHapus dengan DROP DATABASE %1.")
                        .arg(names.stagingName, e.message());
        }
    });
}

QString withLeftovers(const QString &message, const QStringList &left)
{
    return left.isEmpty() ? message : message + u'\n' + left.join(u'\n');
}

} // namespace

QString backupFolderProblem(const QString &folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return {};
    return QStringLiteral("Folder Backup belum diatur atau tidak ada, jadi database sekarang "
                          "tidak dapat di-backup sebelum ditimpa. Atur Folder Backup di Opsi "
                          "dulu.");
}

RestoreOutcome restoreDatabase(const ConnectionSettings &settings, const QString &dumpFile,
                               const RestoreSteps &steps)
{
    checkDatabaseName(settings.database);
    QFile file(dumpFile);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(dumpFile, fileProblemText(file)));
    checkCompleted(file);
    const RestoreNames names = namesFor(settings);
    RestoreOutcome outcome;
    bool staged = false;
    try {
        CarriedNumbers numbers;
        runPart(steps, [&](const std::function<bool()> &goOn) {
            checkSandbox();
            Database server(ownConnectionName(QStringLiteral("restore")));
            server.open(names.server);
            checkBackupFolder(server, names.live, steps.backupFolder);
            outcome.clearedLeftovers = clearLeftovers(server, names);
            staged = true;
            createEmpty(server, names.stagingName);
            load(server, settings, names.stagingName, file, goOn, outcome.leftovers);
            Database loaded(ownConnectionName(QStringLiteral("restore-staging")));
            loaded.open(names.staging);
            fitRestoredSchema(loaded);
            outcome.heldQueueRows = holdRestoredQueue(loaded);
            // Ids the restored queue hands out again were sent under the old source.
            renewSourceId(loaded);
            numbers = liveNumbers(server, names.live, loaded);
            stopIfAsked(goOn);
        });
        addCentralNumbers(numbers, steps);
        outcome.numbersCarried = numbers.read;
        QList<qint64> own = steps.ownSessions;
        if (steps.quiesce)
            own << steps.quiesce();
        QStringList others;
        runPart(steps, [&](const std::function<bool()> &) {
            Database server(ownConnectionName(QStringLiteral("restore")));
            server.open(names.server);
            others = otherSessions(server, names.live, own);
        });
        checkOtherSessions(names.live, others, steps);
        runPart(steps, [&](const std::function<bool()> &goOn) {
            Database server(ownConnectionName(QStringLiteral("restore")));
            server.open(names.server);
            {
                Database loaded(ownConnectionName(QStringLiteral("restore-staging")));
                loaded.open(names.staging);
                raiseNumberFloors(loaded, numbers.given);
            }
            outcome.liveBackup =
                backUpLive(server, settings, steps.backupFolder, goOn, outcome.leftovers);
            stopIfAsked(goOn);
            switchTables(server, names.live, names.stagingName, names.retired);
            staged = false;
            dropLeftover(server, names.retired, outcome.leftovers);
            dropLeftover(server, names.stagingName, outcome.leftovers);
        });
    } catch (const DbError &e) {
        if (staged)
            cleanUp(names, steps, outcome.leftovers);
        QStringList said = outcome.leftovers;
        if (!outcome.clearedLeftovers.isEmpty())
            said.prepend(outcome.clearedLeftovers);
        throw DbError(withLeftovers(e.message(), said), e.statement(), e.code());
    } catch (...) {
        if (staged)
            cleanUp(names, steps, outcome.leftovers);
        throw;
    }
    return outcome;
}
