/*
 * Holds the statements the program sends on MariaDB to what MySQL 5.7 and 8.0 also accept.
 * MariaDbOnly lists MariaDB-only constructs as case-insensitive patterns, and refusedByMySql
 * reports each statement that matches one. Other tests prove each pattern finds its sample and
 * spares portable forms, and check every table and column name against MySQL's reserved words.
 * LoggedLogin switches on the server's general log for a login made for the test. MysqlStatements
 * runs database creation, start-up on an older layout, restore and central upgrade under that
 * login, then feeds every logged statement to refusedByMySql. Its other tests check that
 * concurrent or repeated start-ups leave no expected index missing.
 */
#include "BackupRestore.h"
#include "BusyMachine.h"
#include "CentralUpgrade.h"
#include "Clock.h"
#include "MissingIndexes.h"
#include "NewDatabase.h"
#include "ProgressBeside.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"
#include "SourceId.h"
#include "StartupDb.h"
#include "StationThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// What MariaDB accepts and MySQL 5.7 or 8.0 refuses. No MySQL server runs here, so the
// program's statements are held against this list.
struct Construct {
    const char *name;
    // Compiled with CaseInsensitiveOption, so upper- and lower-case SQL both match.
    const char *pattern;
    const char *sample; // a statement the pattern must find
};

// Word boundaries keep names from matching: for example, \bover\s*\( needs a parenthesis after
// over, so a column named overtime passes.
const Construct MariaDbOnly[] = {
    {"IF [NOT] EXISTS on an index or column",
     R"(\b(index|key|column|constraint|partition)\s+if\s+(not\s+)?exists\b|)"
     R"(\b(add|drop|modify|change)\s+if\s+(not\s+)?exists\b)",
     "CREATE INDEX IF NOT EXISTS a ON t (b)"},
    {"CREATE OR REPLACE", R"(\bcreate\s+or\s+replace\b)", "CREATE OR REPLACE TABLE t (a int)"},
    {"RETURNING", R"(\breturning\b)", "delete from t where a=1 returning a"},
    {"sequences", R"(\b(create\s+sequence|nextval|lastval|setval|next\s+value\s+for)\b)",
     "select nextval(s)"},
    {"sequence tables", R"(\bseq_\d+_to_\d+)", "select seq from seq_1_to_10"},
    {"SET STATEMENT ... FOR", R"(\bset\s+statement\b)", "SET STATEMENT sql_mode='' FOR select 1"},
    {"max_statement_time", R"(\bmax_statement_time\b)", "SET SESSION max_statement_time=5"},
    {"KILL ... ID", R"(\bkill\s+(hard\s+|soft\s+)?(query\s+|connection\s+)?id\b)",
     "KILL QUERY ID 5"},
    {"MariaDB-only functions",
     R"(\b(add_months|chr|decode_oracle|nvl2|sformat|natural_sort_key|to_char|json_detailed|)"
     R"(json_compact|json_loose|json_exists|json_query|column_create|column_get|median)\s*\()",
     "select add_months(now(),1)"},
    {"CAST to INTEGER, INT or DOUBLE", R"(\bas\s+(int|integer|double|float)\s*\))",
     "select cast(a as integer) from t"},
    {"common table expressions (not in 5.7)",
     R"(\bwith\s+(recursive\s+)?\w+\s*(\([^)]*\))?\s*as\s*\()",
     "with recursive v(x) as (select 1) select x from v"},
    {"window functions (not in 5.7)", R"(\bover\s*\()",
     "select row_number() over (order by a) from t"},
    {"EXCEPT and INTERSECT", R"(\b(except|intersect)\s+(all\s+|distinct\s+)?select\b)",
     "select a from t except select a from u"},
    {"OFFSET ... FETCH", R"(\bfetch\s+(first|next)\b)", "select a from t fetch first 1 rows only"},
    {"LIMIT ROWS EXAMINED", R"(\brows\s+examined\b)", "select a from t limit rows examined 10"},
    {"WAIT and NOWAIT", R"(\b(wait\s+\d+|nowait)\b)", "alter table t wait 5 add column b int"},
    {"expression defaults (not in 5.7)", R"(\bdefault\s*\()", "create table t (a int default (1))"},
    {"a default on a text column", R"((text|blob)(\s+not\s+null)?\s+default\b)",
     "create table t (a mediumtext default '')"},
    {"MariaDB engines and collations", R"(\bengine\s*=\s*aria\b|uca1400)",
     "create table t (a int) engine=Aria"},
};

// Returns one entry per matching construct and statement, as "name: statement". A statement that
// matches two constructs appears twice, and entries are grouped in construct order.
QStringList refusedByMySql(const QStringList &statements)
{
    QStringList refused;
    for (const Construct &construct : MariaDbOnly) {
        // Each pattern is compiled once and then run over every statement.
        const QRegularExpression pattern(QString::fromLatin1(construct.pattern),
                                         QRegularExpression::CaseInsensitiveOption);
        for (const QString &statement : statements) {
            if (pattern.match(statement).hasMatch())
                refused << QString::fromLatin1(construct.name) + u": "_qs + statement;
        }
    }
    return refused;
}

TEST(PortableStatements, TheListFindsEachConstructAndLeavesWhatBothAccept)
{
    // A size of 1 means each sample is found by its own pattern and by no other.
    for (const Construct &construct : MariaDbOnly)
        EXPECT_EQ(refusedByMySql({QString::fromLatin1(construct.sample)}).size(), 1)
            << construct.sample;
    // Forms both servers take: IF [NOT] EXISTS on tables, databases and users, ON DUPLICATE KEY
    // UPDATE, casts to DECIMAL or SIGNED, and constant defaults on non-text columns.
    const QStringList accepted{
        u"CREATE TABLE IF NOT EXISTS t (a int)"_qs,
        u"DROP DATABASE IF EXISTS `d`"_qs,
        u"DROP USER IF EXISTS 'r'@'localhost'"_qs,
        u"insert into t(a,b) values(:a,:b) on duplicate key update b=b+values(b)"_qs,
        u"select cast(a as decimal(19,4)), cast(b as signed) from t"_qs,
        u"create table t (a varchar(10) default 'no', b datetime default CURRENT_TIMESTAMP)"_qs,
    };
    EXPECT_EQ(refusedByMySql(accepted), QStringList());
}

// Words MySQL 5.7 or 8.0 reserves that MariaDB lets a table or column be named.
TEST(PortableStatements, NoTableOrColumnIsNamedByAWordMySqlReserves)
{
    // Stored in lower case; names are lowered before lookup, so case does not hide a clash.
    static const QSet<QString> reserved{
        u"array"_qs,   u"cube"_qs,        u"cume_dist"_qs,    u"dense_rank"_qs, u"empty"_qs,
        u"except"_qs,  u"first_value"_qs, u"function"_qs,     u"generated"_qs,  u"grouping"_qs,
        u"groups"_qs,  u"intersect"_qs,   u"json_table"_qs,   u"lag"_qs,        u"last_value"_qs,
        u"lateral"_qs, u"lead"_qs,        u"member"_qs,       u"nth_value"_qs,  u"ntile"_qs,
        u"of"_qs,      u"over"_qs,        u"percent_rank"_qs, u"rank"_qs,       u"recursive"_qs,
        u"row"_qs,     u"rows"_qs,        u"row_number"_qs,   u"stored"_qs,     u"system"_qs,
        u"virtual"_qs, u"window"_qs,
    };
    QStringList found;
    // Both the branch schema and the central schema are checked.
    for (const DdlTarget target : {DdlTarget::MySql, DdlTarget::Central}) {
        for (const Table &table : tablesFor(target)) {
            const QString name = QString::fromLatin1(table.name);
            if (reserved.contains(name.toLower()))
                found << name;
            for (const Column &column : table.columns) {
                if (reserved.contains(QString::fromLatin1(column.name).toLower()))
                    found << name + u'.' + QString::fromLatin1(column.name);
            }
        }
    }
    EXPECT_EQ(found, QStringList());
}

// The statements the program sends on MariaDB, read from the server's general log: every
// connection of a login made for the test, whatever part of the program opened it.
class LoggedLogin {
public:
    LoggedLogin()
    {
        m_settings = TestDatabase::mysqlServer();
        // statements() filters the log by this user, and the process id keeps other processes'
        // logins out.
        m_settings.user = u"vlog_%1"_qs.arg(QCoreApplication::applicationPid());
        m_settings.password = u"vlog-test"_qs;
        m_admin.open(TestDatabase::mysqlServer());
        const QString account = u"'"_qs + m_settings.user + u"'@'127.0.0.1'"_qs;
        // CREATE USER fails when the user already exists, so a leftover from an earlier run is
        // dropped first.
        m_admin.execDirect(u"DROP USER IF EXISTS "_qs + account);
        m_admin.execDirect(u"CREATE USER "_qs + account + u" IDENTIFIED BY 'vlog-test'"_qs);
        m_admin.execDirect(u"GRANT ALL PRIVILEGES ON *.* TO "_qs + account
                           + u" WITH GRANT OPTION"_qs);
        m_output = m_admin.scalar(u"select @@global.log_output"_qs).toString();
        m_wasOn = m_admin.scalar(u"select @@global.general_log"_qs).toInt() == 1;
        m_admin.execDirect(u"SET GLOBAL log_output='TABLE'"_qs);
        m_admin.execDirect(u"SET GLOBAL general_log=1"_qs);
    }
    ~LoggedLogin()
    {
        // Puts back the log settings found at construction, then removes the login.
        m_admin.execDirect(u"SET GLOBAL general_log="_qs + (m_wasOn ? u"1"_qs : u"0"_qs));
        m_admin.execDirect(u"SET GLOBAL log_output='"_qs + m_output + u"'"_qs);
        m_admin.execDirect(u"DROP USER IF EXISTS '"_qs + m_settings.user + u"'@'127.0.0.1'"_qs);
    }
    // A copy would restore the settings and drop the user a second time.
    LoggedLogin(const LoggedLogin &) = delete;
    LoggedLogin &operator=(const LoggedLogin &) = delete;

    // The server and login; a database to be named.
    ConnectionSettings settings(const QString &database) const
    {
        ConnectionSettings s = m_settings;
        s.database = database;
        return s;
    }

    QStringList statements()
    {
        // user_host begins with the user name followed by "[", so the pattern matches only this
        // login's connections. Query and Prepare cover direct and prepared statements alike.
        return column(m_admin,
                      u"select convert(argument using utf8mb4) from mysql.general_log where "
                      "user_host like :u and command_type in ('Query','Prepare')"_qs,
                      {{u":u"_qs, m_settings.user + u"[%"_qs}});
    }

private:
    ConnectionSettings m_settings;
    Database m_admin{u"vlog-admin"_qs};
    QString m_output;
    bool m_wasOn = false;
};

// The indexes of the sales and serials that a database made by an older version lacks.
void dropIndexes(Database &db)
{
    // One "name on table" per non-primary index; distinct merges the per-column rows of a
    // multi-column index, and the text fits drop index directly.
    const QStringList indexes = column(
        db, u"select distinct concat(index_name,' on ',table_name) from "
            "information_schema.statistics where table_schema=database() and index_name<>'PRIMARY' "
            "and table_name in ('tjual_d','tbarcode','tjual_m')"_qs);
    for (const QString &index : indexes)
        db.execDirect(u"drop index "_qs + index);
}

// The sales summary's tables as they were before their rows had ids.
void dropSummaryIds(Database &db)
{
    for (const char *table : {"tringkasjual", "tringkasbulan"})
        db.execDirect(u"alter table %1 drop column id"_qs.arg(QLatin1StringView(table)));
}

// Those indexes, the summary's ids, columns it lacks and tables it never had.
void makeOlder(Database &db)
{
    dropIndexes(db);
    dropSummaryIds(db);
    db.execDirect(u"alter table tjual_d drop column idpusat"_qs);
    db.execDirect(u"alter table tantrian drop column terkirim"_qs);
    db.execDirect(u"drop table tantriangagal"_qs);
    db.execDirect(u"drop table tpesanditerapkan"_qs);
}

void startUp(Database &db)
{
    // The steps a station runs on start: schema upgrade, source id, then upkeep for
    // Clock::today(). The progress object is local and never read.
    WorkProgress progress;
    upgradeOnStart(db, u"C01"_qs, progress);
    ensureSourceId(db);
    upkeepOnStart(db, Clock::today(), progress);
}

QStringList missingIndexes(Database &db)
{
    // Keys are the lower-case table name, a dot and the index name, so an index counts only under
    // its own table.
    const QSet<QString> stored = storedIndexes(db);
    QStringList missing;
    for (const Table &table : tablesFor(DdlTarget::MySql)) {
        for (const QString &statement : createIndexStatements(table, DdlTarget::MySql)) {
            const QString name = indexName(statement);
            if (!stored.contains(QString::fromLatin1(table.name).toLower() + u'.' + name))
                missing << name;
        }
    }
    return missing;
}

class MysqlStatements : public ::testing::Test {
protected:
    void SetUp() override { VERDAN_SKIP_WITHOUT_MARIADB(); }

    // A database name of this test, dropped at its end.
    QString databaseName(const QString &part)
    {
        // Each name is remembered, so TearDown drops it even when the test fails midway.
        const QString name = u"vs_%1_%2"_qs.arg(QCoreApplication::applicationPid()).arg(part);
        m_made << name;
        return name;
    }

    void TearDown() override
    {
        // Without a made database, no server connection is opened.
        if (m_made.isEmpty())
            return;
        Database admin(u"vs-drop"_qs);
        admin.open(TestDatabase::mysqlServer());
        for (const QString &name : m_made)
            admin.execDirect(u"DROP DATABASE IF EXISTS "_qs + name);
    }

    QStringList m_made;
};

TEST_F(MysqlStatements, NewDatabaseStartUpRestoreAndCentralUpgradeSendOnlyWhatMySqlAccepts)
{
    QTemporaryDir folder;
    // A dump of an older database, made before the log is read.
    TestDatabase older(Protocol::MySql, u"older"_qs);
    createTables(older.db());
    seedNewDatabase(older.db(), u"rahasia"_qs);
    makeOlder(older.db());
    const QString dump = folder.filePath(u"lama.sql"_qs);
    // dumpDatabase returns an empty string on success. The dump is made through the default login,
    // so its statements stay out of the log.
    ASSERT_EQ(dumpDatabase(older.settings(), dump), QString());

    // From here on, everything sent through login's settings is logged.
    LoggedLogin login;
    const ConnectionSettings fresh = login.settings(databaseName(u"baru"_qs));
    createDatabase(fresh, u"rahasia"_qs, false);
    {
        Database db(u"vs-start"_qs);
        db.open(fresh);
        // Start-up on an older layout sends the upgrade's ALTERs and CREATE INDEXes;
        // missingIndexes confirms every index is back.
        makeOlder(db);
        startUp(db);
        EXPECT_EQ(missingIndexes(db), QStringList());
    }
    restoreDatabase(login.settings(databaseName(u"pulih"_qs)), dump);
    {
        const QString name = databaseName(u"pusat"_qs);
        Database central(u"vs-central"_qs);
        // Connects with no database named to create the central schema, then reconnects into it.
        central.open(login.settings({}));
        central.execDirect(u"CREATE DATABASE "_qs + name);
        central.close();
        central.open(login.settings(name));
        createOldCentralTables(central);
        upgradeCentralDatabase(central);
    }

    const QStringList sent = login.statements();
    // The log holds what each part sent: tables, indexes, columns and the restore's switch.
    for (const char *part : {"CREATE TABLE", "CREATE INDEX", "add column", "ADD COLUMN",
                             "RENAME TABLE", "add primary key"})
        EXPECT_TRUE(sent.filter(QString::fromLatin1(part)).size() > 0) << part;
    // Each refusal names the construct and the full statement, so a failure shows what has to be
    // rewritten.
    EXPECT_EQ(refusedByMySql(sent), QStringList());
}

// Stations started together: both read that an index is missing before either creates it.
TEST_F(MysqlStatements, StartUpTwiceAndByTwoStationsAtOnceGivesEachIndexOnce)
{
    TestDatabase shop(Protocol::MySql, u"shop"_qs);
    Database &db = shop.db();
    createTables(db);
    seedNewDatabase(db, u"rahasia"_qs);
    dropIndexes(db);
    // Without the indexes and summary ids, start-up has work to do on both stations.
    dropSummaryIds(db);

    // A read held open on the serials keeps their new index from being finished, so both
    // stations have read what is missing before either can create it.
    Database holder(u"vs-holder"_qs);
    holder.open(shop.settings());
    holder.execDirect(u"BEGIN"_qs);
    holder.exec(u"select count(*) from tbarcode"_qs);
    // Each station runs startUp on its own connection; their connection ids are what the
    // processlist shows.
    StationThread first(shop.settings(), startUp);
    StationThread second(shop.settings(), startUp);
    QList<qint64> stations{first.connectionId(), second.connectionId()};
    std::sort(stations.begin(), stations.end());
    // Sorted like the processlist query, so equality holds once both stations, and no one else,
    // wait on the metadata lock.
    const QStringList waiting{QString::number(stations[0]), QString::number(stations[1])};
    // Bounded only so that a fault shows as a failure rather than a hung run.
    bool bothWaited = false;
    for (const QDeadlineTimer bound(BusyMachineMs); !bothWaited && !bound.hasExpired();) {
        bothWaited = column(db, u"select ID from information_schema.processlist where STATE="
                                "'Waiting for table metadata lock' order by ID"_qs)
                     == waiting;
        if (!bothWaited)
            QThread::msleep(50);
    }
    EXPECT_TRUE(bothWaited);
    // Committing releases the lock. Each station then creates the index or meets the one the other
    // made, and neither may report a failure.
    holder.execDirect(u"COMMIT"_qs);
    first.join();
    second.join();
    EXPECT_EQ(first.failure(), QString());
    EXPECT_EQ(second.failure(), QString());
    EXPECT_EQ(missingIndexes(db), QStringList());

    // A second start-up on the finished database finds nothing missing.
    startUp(db);
    EXPECT_EQ(missingIndexes(db), QStringList());
}

// An index another station made after this one read what is there counts as present.
TEST_F(MysqlStatements, AnIndexMadeMeanwhileCountsAsPresent)
{
    TestDatabase shop(Protocol::MySql, u"shop"_qs);
    Database &db = shop.db();
    createTables(db);
    makeOlder(db);
    const Table &serials = *findTable(u"tbarcode");
    // A snapshot of the indexes before any are created.
    const QSet<QString> before = storedIndexes(db);
    // With the snapshot, tbarcode's missing indexes are created and reported.
    EXPECT_FALSE(createMissingIndexes(db, serials, DdlTarget::MySql, before).isEmpty());
    // The same stale snapshot again: the indexes now on the server count as present, so nothing is
    // reported and nothing throws.
    EXPECT_EQ(createMissingIndexes(db, serials, DdlTarget::MySql, before), QStringList());
    EXPECT_EQ(createMissingIndexes(db, serials, DdlTarget::MySql, storedIndexes(db)),
              QStringList());
}

} // namespace
