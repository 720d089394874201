/*
 * Creates a new local database under either protocol. For MariaDB it creates the schema on the
 * server and fills it through a second connection. For SQLite it fills a file built beside the
 * target, which is moved over the target only after the fill. Both fill through fillDatabase,
 * where createTables and seedNewDatabase share one transaction if the dialect can roll back DDL.
 * Otherwise only the rows of seedNewDatabase are guarded by a transaction. A failed MariaDB build
 * drops the schema it created.
 */
#include "NewDatabase.h"

#include "AccessRightNames.h"
#include "Clock.h"
#include "PasswordHash.h"
#include "PendingFile.h"
#include "SchemaDdl.h"
#include "SourceId.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

// The first name is for the connection to the database being built; the third is for the server
// connection that has no database selected.
const QString BuildConnection = QStringLiteral("verdan-new-database");
const QString NoAdminPassword = QStringLiteral("Password admin tidak boleh kosong.");
const QString NewDatabaseConnection = QStringLiteral("verdan-new-database-server");

// Tables and rows together: one transaction where the protocol can roll back DDL,
// otherwise the rows alone.
void fillDatabase(Database &db, const QString &adminPassword)
{
    std::optional<Transaction> whole;
    // The counter table is not made yet.
    if (db.dialect().hasTransactionalDdl())
        whole.emplace(db, Transaction::Counter::AtFirstCopy);
    // Under `whole`, the Transaction that seedNewDatabase opens joins it, so tables and rows
    // commit together or not at all.
    createTables(db);
    seedNewDatabase(db, adminPassword);
    if (whole)
        whole->commit();
}

bool mysqlDatabaseExists(Database &server, const QString &name)
{
    // Counts the schemas on the server with exactly this name.
    return server
               .scalar(
                   u"select count(*) from INFORMATION_SCHEMA.SCHEMATA where SCHEMA_NAME=:name"_qs,
                   {{u":name"_qs, name}})
               .toInt()
           > 0;
}

void createMysqlDatabase(const ConnectionSettings &settings, const QString &adminPassword,
                         bool replaceExisting)
{
    const QString name = settings.database;
    // The name is checked first because it is pasted into backquoted DROP and CREATE statements,
    // where it cannot be bound as a parameter.
    checkDatabaseName(name);
    ConnectionSettings serverSettings = settings;
    // The server connection opens with no schema, since the one named may not exist yet.
    serverSettings.database.clear();
    Database server(NewDatabaseConnection);
    server.open(serverSettings);
    if (mysqlDatabaseExists(server, name)) {
        if (!replaceExisting)
            throw DatabaseExists(QStringLiteral("Database %1 sudah ada.").arg(name));
        // A replaced database is dropped before the new one is created, so its data is gone even
        // if the fill then fails.
        server.execDirect(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }
    server.execDirect(
        QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
            .arg(name));
    try {
        // Because the connection is declared inside the try, it is destroyed during unwinding,
        // before the catch drops the database.
        Database db(BuildConnection);
        db.open(settings);
        fillDatabase(db, adminPassword);
    } catch (...) {
        // No half-built database stays behind; the first error is the one to report.
        try {
            // A failure of this drop is swallowed so the fill's error is the one thrown on.
            server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        } catch (const DbError &) {
        }
        throw;
    }
}

// These are SQLite's write-ahead log and shared-memory files, named after the database path.
void removeJournals(const QString &path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

// The new file is built beside the target and moved over it only when complete.
void createSqliteDatabase(const ConnectionSettings &settings, const QString &adminPassword,
                          bool replaceExisting)
{
    const QString path = settings.database;
    if (path.isEmpty())
        throw DbError(QStringLiteral("Nama file database belum diisi."));
    const QFileInfo target(path);
    // A folder at the path is refused even when replaceExisting is set.
    if (target.isDir())
        throw DbError(QStringLiteral("%1 adalah folder, bukan file database.").arg(path));
    if (target.exists() && !replaceExisting)
        throw DatabaseExists(QStringLiteral("File database %1 sudah ada.").arg(path));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath()))
        throw DbError(QStringLiteral("Folder %1 tidak dapat dibuat.").arg(target.absolutePath()));

    PendingFile building(path);
    ConnectionSettings buildSettings = settings;
    // Every write goes to the building file; the target is not touched until the commit below.
    buildSettings.database = building.path();
    {
        // The connection's block ends before the journals are removed and the file is moved.
        Database db(BuildConnection);
        db.open(buildSettings);
        fillDatabase(db, adminPassword);
    }
    removeJournals(building.path());
    // Journals of the replaced file would be replayed into the new one.
    removeJournals(target.absoluteFilePath());
    building.commit();
}

} // namespace

bool isValidDatabaseName(const QString &name)
{
    // One letter or "_" and at most 63 more: "toko_1" passes, while "1toko" fails, and so does a
    // name of 65 characters.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return identifier.match(name).hasMatch();
}

void checkDatabaseName(const QString &name)
{
    if (!isValidDatabaseName(name))
        throw DbError(QStringLiteral("Nama database \"%1\" tidak sah: pakai huruf, angka dan _ "
                                     "saja, tidak diawali angka.")
                          .arg(name));
}

void createTables(Database &db)
{
    // The protocol picks the local rendering of every table and index statement.
    for (const QString &statement : createStatements(localTarget(db.protocol())))
        db.execDirect(statement);
}

void seedNewDatabase(Database &db, const QString &adminPassword)
{
    // Checked before any row is written, since this is also called on its own, outside
    // createDatabase.
    if (adminPassword.isEmpty())
        throw DbError(NoAdminPassword);
    const QString adminHash = hashPassword(adminPassword);
    const QDate today = Clock::today();
    const Dialect &dialect = db.dialect();

    // Its counter row is the first it writes.
    Transaction t(db, Transaction::Counter::AtFirstCopy);
    db.execute(u"insert into tnomor(nobeli) values(0)"_qs);
    // The period runs from the first of this month to today; on the 15th that is the 1st to the
    // 15th.
    db.execute(u"insert into tperiode(tglawal,tglakhir) values(:a,:b)"_qs,
               {{u":a"_qs, dialect.periodDate(QDate(today.year(), today.month(), 1))},
                {u":b"_qs, dialect.periodDate(today)}});
    db.execute(
        u"insert into tlap(userid,kategori,subkat,c1) values('Semua','Semua','Semua','Semua')"_qs);
    // Each right gets a row with every level set to 'no'.
    for (const QString &right : accessRightNames()) {
        db.execute(u"insert into takses(aplikasi,level2,level3,level4,level5) "
                   "values(:a,'no','no','no','no')"_qs,
                   {{u":a"_qs, right}});
    }
    // The sales person a new member and the walk-in customer name, so a new shop can save
    // a member with the members window's defaults.
    db.execute(u"insert into tsales(kodesales,namasales,alamat,telp,komisi) "
               "values('1','UMUM','-','-',0)"_qs);
    // The walk-in customer, as the members window starts a new member.
    db.execute(u"insert into tmember(idmember,namamember,alamat,urut,kota,kodepos,email,telp,"
               "kategori,kelpoin,poin,hadiah,nik,kodesales) "
               "values('1','UMUM','-',0,'-','-',0,'0','Harga 1',0,0,0,'-','1')"_qs);
    db.execute(
        u"insert into tuser(userid,username,password,userlevel) values('admin',:n,:p,'1')"_qs,
        {{u":n"_qs, u"Administrator"_qs}, {u":p"_qs, adminHash}});
    // The source id is written inside the same transaction as the other starting rows.
    renewSourceId(db);
    t.commit();
}

void createDatabase(const ConnectionSettings &settings, const QString &adminPassword,
                    bool replaceExisting)
{
    // Checked before anything is created on the server or on disk.
    if (adminPassword.isEmpty())
        throw DbError(NoAdminPassword);
    // Any protocol whose dialect is not MySQL is built as an SQLite file.
    if (Dialect(settings.protocol).isMySql())
        createMysqlDatabase(settings, adminPassword, replaceExisting);
    else
        createSqliteDatabase(settings, adminPassword, replaceExisting);
}
