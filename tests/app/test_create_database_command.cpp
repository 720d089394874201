/*
 * Runs the built program's database commands the way a script would, through runProgram, and
 * checks the exit code, the printed text and what the database holds afterwards. Exit code 0 means
 * done, 1 means refused or failed (an existing file, differing passwords, a branch database) and 2
 * means a usage error. Each test gets a fresh temporary folder, and SQLite runs put their file at
 * path(). MariaDB tests are skipped without a server and get the server password through
 * VERDAN_DB_PASSWORD. storedAdminHash reads the admin row back, so verifyPassword can tell which
 * password the last run stored.
 */
#include "PasswordHash.h"
#include "ProgramRun.h"
#include "SchemaDatabase.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts from withoutPasswords, so the admin password given here is the only one the command can
// read from the environment. A caller that wants a server password adds it afterwards, as the
// MariaDB tests do.
QProcessEnvironment withAdminPassword(const QString &password)
{
    QProcessEnvironment environment = withoutPasswords();
    environment.insert(u"VERDAN_ADMIN_PASSWORD"_qs, password);
    return environment;
}

// Opens a connection of its own after the program has exited, so the hash it returns is the one
// the program left in tuser, not one held by the test.
QString storedAdminHash(const ConnectionSettings &settings)
{
    Database db(u"test-command-read"_qs);
    db.open(settings);
    return db.scalar(u"select password from tuser where userid='admin'"_qs).toString();
}

class CreateDatabaseCommand : public ::testing::Test {
protected:
    // The test never makes the data subfolder, so a successful first run shows that the command
    // creates it.
    QString path() const { return m_folder.filePath(u"data/verdan.db"_qs); }
    QStringList sqliteArguments() const
    {
        return {u"--create-database"_qs, u"--protocol"_qs, u"sqlite-3"_qs, u"--database"_qs,
                path()};
    }
    ConnectionSettings sqlite() const
    {
        ConnectionSettings settings;
        settings.database = path();
        return settings;
    }

private:
    QTemporaryDir m_folder;
};

// The three runs share one file and depend on their order. The first creates the database with
// "pertama". The second, without --replace, must exit 1 and leave that hash in place. Only the
// third, with --replace, stores "kedua".
TEST_F(CreateDatabaseCommand, CreatesOnceAndReplacesOnlyWhenAsked)
{
    ProgramRun first = runProgram(sqliteArguments(), withAdminPassword(u"pertama"_qs));
    EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(verifyPassword(storedAdminHash(sqlite()), u"pertama"_qs));

    ProgramRun again = runProgram(sqliteArguments(), withAdminPassword(u"kedua"_qs));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.output.contains(u"sudah ada")) << again.output.toStdString();
    EXPECT_TRUE(verifyPassword(storedAdminHash(sqlite()), u"pertama"_qs));

    ProgramRun replaced =
        runProgram(sqliteArguments() << u"--replace"_qs, withAdminPassword(u"kedua"_qs));
    EXPECT_EQ(replaced.exitCode, 0) << replaced.output.toStdString();
    EXPECT_TRUE(verifyPassword(storedAdminHash(sqlite()), u"kedua"_qs));
}

// Without the variable the password is read twice from the input.
TEST_F(CreateDatabaseCommand, AsksForTheAdminPasswordTwice)
{
    const QProcessEnvironment environment = withoutPasswords();
    // The two lines differ by one letter. The command must refuse with exit 1 before making the
    // file, which QFileInfo::exists then confirms.
    ProgramRun differing = runProgram(sqliteArguments(), environment, "rahasia\nrahasla\n");
    EXPECT_EQ(differing.exitCode, 1);
    EXPECT_TRUE(differing.output.contains(u"Password tidak sama"))
        << differing.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path()));

    // The same environment with matching lines succeeds on the same path, because the refused run
    // left no file behind.
    ProgramRun matching = runProgram(sqliteArguments(), environment, "rahasia\nrahasia\n");
    EXPECT_EQ(matching.exitCode, 0) << matching.output.toStdString();
    EXPECT_TRUE(verifyPassword(storedAdminHash(sqlite()), u"rahasia"_qs));
}

TEST_F(CreateDatabaseCommand, RefusesIncompleteArguments)
{
    // Four usage errors, each expected to exit 2: an unknown protocol, sqlite-3 without
    // --database, a port that is not a number, and an unknown option. The admin password is set,
    // so a refusal here cannot come from a missing password.
    const QStringList cases[] = {
        {u"--create-database"_qs, u"--protocol"_qs, u"oracle"_qs, u"--database"_qs, u"x"_qs},
        {u"--create-database"_qs, u"--protocol"_qs, u"sqlite-3"_qs},
        {u"--create-database"_qs, u"--protocol"_qs, u"mysql"_qs, u"--database"_qs, u"x"_qs,
         u"--port"_qs, u"abc"_qs},
        {u"--create-database"_qs, u"--bogus"_qs},
    };
    // The joined arguments name the case that failed, since the loop has no other label.
    for (const QStringList &arguments : cases)
        EXPECT_EQ(runProgram(arguments, withAdminPassword(u"x"_qs)).exitCode, 2)
            << arguments.join(u' ').toStdString();
}

TEST_F(CreateDatabaseCommand, CreatesAMysqlDatabaseOnTheServer)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    ConnectionSettings settings = TestDatabase::mysqlServer();
    // The process id in the name keeps test runs that share one server from creating or dropping
    // each other's database.
    settings.database = QStringLiteral("vt_cmd_%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = withAdminPassword(u"admin-server"_qs);
    environment.insert(u"VERDAN_DB_PASSWORD"_qs, settings.password);

    ProgramRun run =
        runProgram({u"--create-database"_qs, u"--protocol"_qs, u"mysql"_qs, u"--database"_qs,
                    settings.database, u"--host"_qs, settings.host, u"--port"_qs,
                    QString::number(settings.port), u"--user"_qs, settings.user},
                   environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(verifyPassword(storedAdminHash(settings), u"admin-server"_qs));

    // Drops the created database through a separate connection so the server keeps no test
    // databases. EXPECT failures do not return, so this cleanup still runs.
    Database server(u"test-command-drop"_qs);
    server.open(TestDatabase::mysqlServer());
    server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + settings.database);
}

// The upgrade of a central database made before this version says what it did, once.
TEST_F(CreateDatabaseCommand, UpgradesACentralDatabaseOnce)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    TestDatabase central(Protocol::MySql, u"central"_qs);
    // Leaves central tables in their old layout, with tjual_d among them, so the upgrade has a
    // column and a table to add.
    createOldCentralTables(central.db(), {u"tjual_d"_qs});
    const ConnectionSettings &settings = central.settings();
    QProcessEnvironment environment = withoutPasswords();
    environment.insert(u"VERDAN_DB_PASSWORD"_qs, settings.password);
    const QStringList arguments{u"--upgrade-central-database"_qs,
                                u"--database"_qs,
                                settings.database,
                                u"--host"_qs,
                                settings.host,
                                u"--port"_qs,
                                QString::number(settings.port),
                                u"--user"_qs,
                                settings.user};

    // The first run reports each change it made, one line per change, as the two contains checks
    // require.
    ProgramRun run = runProgram(arguments, environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"Kolom tjual_d.tg ditambahkan."_qs))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"Tabel tsawal dibuat."_qs)) << run.output.toStdString();
    // Running the same arguments again on the now upgraded database must still exit 0 and report
    // "tidak ada yang diubah". This shows the upgrade only adds what is missing.
    run = runProgram(arguments, environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"tidak ada yang diubah"_qs)) << run.output.toStdString();
}

// Pointed at a branch's own database the upgrade refuses and says why; the next start
// of the branch still finds its auto-increment line keys.
TEST_F(CreateDatabaseCommand, RefusesToUpgradeABranchDatabase)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    TestDatabase branch(Protocol::MySql, u"branch"_qs);
    // Creates the full schema with the MySQL DDL, which gives the branch layout the upgrade must
    // recognise and refuse.
    createSchemaTables(branch.db(), DdlTarget::MySql);
    const ConnectionSettings &settings = branch.settings();
    QProcessEnvironment environment = withoutPasswords();
    environment.insert(u"VERDAN_DB_PASSWORD"_qs, settings.password);
    const ProgramRun run = runProgram(
        {u"--upgrade-central-database"_qs, u"--database"_qs, settings.database, u"--host"_qs,
         settings.host, u"--port"_qs, QString::number(settings.port), u"--user"_qs,
         settings.user},
        environment);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"database cabang"_qs)) << run.output.toStdString();
    // The id column of tjual_d must still be auto_increment after the refusal, so the refused
    // upgrade altered nothing the branch's next start relies on.
    EXPECT_EQ(branch.db().scalar(u"select extra from information_schema.columns where "
                                 "table_schema=database() and table_name='tjual_d' and "
                                 "column_name='id'"_qs)
                  .toString(),
              u"auto_increment"_qs);
}

} // namespace
