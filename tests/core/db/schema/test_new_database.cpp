/*
 * Tests createDatabase, which makes a new database with its schema and starting rows, on SQLite
 * and MariaDB through the NewDatabase fixture parameterised by Protocol. SetUp picks a target that
 * does not exist yet and fixes the Clock so the seeded period is predictable. create() closes the
 * fixture's connection before calling createDatabase, and opened() reopens it lazily, so each
 * check reads what the last create left. TearDown resets the clock and drops any MySQL schema. A
 * separate test checks that the database name is refused before any server is reached.
 */
#include "AccessRightNames.h"
#include "Clock.h"
#include "DbError.h"
#include "NewDatabase.h"
#include "PasswordHash.h"
#include "SchemaCheck.h"
#include "SourceId.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Shared by every test in the process, so each MySQL test gets its own schema name. The process id
// keeps concurrent processes apart.
int newDatabaseCounter = 0;

// A database that does not exist yet: a file in a folder still to be made, or a name on
// the test server that is dropped afterwards.
class NewDatabase : public ::testing::TestWithParam<Protocol> {
protected:
    void SetUp() override
    {
        if (GetParam() == Protocol::MySql) {
            // When this skips, the IsSkipped check in TearDown keeps it from dropping a schema on
            // a server that was never used.
            VERDAN_SKIP_WITHOUT_MARIADB();
            m_settings = TestDatabase::mysqlServer();
            m_settings.database = QStringLiteral("vt_new_%1_%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(newDatabaseCounter++);
        } else {
            m_settings.protocol = Protocol::Sqlite;
            // The toko subfolder is not made here, so createDatabase has to create it.
            m_settings.database = m_folder.filePath(u"toko/verdan.db"_qs);
        }
        // A fixed clock lets the period test predict the dates seeded into tperiode. TearDown
        // resets it for later tests.
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 30)));
    }
    void TearDown() override
    {
        Clock::reset();
        m_db.close();
        // Only a MySQL run that was not skipped has a server schema to drop; the SQLite file goes
        // with the temporary folder.
        if (GetParam() == Protocol::MySql && !IsSkipped()) {
            Database server(u"test-new-database-drop"_qs);
            server.open(TestDatabase::mysqlServer());
            server.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.database);
        }
    }
    void create(const QString &password, bool replace = false)
    {
        // No connection of this fixture holds the target while it is created or replaced, and the
        // next opened() sees the new contents.
        m_db.close();
        createDatabase(m_settings, password, replace);
    }
    Database &opened()
    {
        if (!m_db.isOpen())
            m_db.open(m_settings);
        return m_db;
    }
    qlonglong count(const QString &sql) { return opened().scalar(sql).toLongLong(); }

    ConnectionSettings m_settings;

private:
    QTemporaryDir m_folder;
    Database m_db{u"test-new-database"_qs};
};

TEST_P(NewDatabase, HoldsTheRowsTheProgramExpects)
{
    create(u"kunci-toko"_qs);
    Database &db = opened();
    EXPECT_TRUE(schemaPresent(db));

    QSqlQuery counters = db.exec(u"select nobeli,nojual,nopindah,noopname from tnomor"_qs);
    ASSERT_TRUE(counters.next());
    // Columns 0 to 3 are the four counters, each starting at 0, in a single row.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(counters.value(i).toLongLong(), 0);
    EXPECT_FALSE(counters.next());

    QSqlQuery period = db.exec(u"select tglawal,tglakhir from tperiode"_qs);
    ASSERT_TRUE(period.next());
    // The period runs from the first day of the fixed clock's month to its fixed day, compared in
    // the dialect's stored date form.
    EXPECT_EQ(period.value(0), db.dialect().periodDate(QDate(2024, 6, 1)));
    EXPECT_EQ(period.value(1), db.dialect().periodDate(QDate(2024, 6, 14)));
    EXPECT_FALSE(period.next());

    EXPECT_EQ(count(u"select count(*) from tlap"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tmember where idmember='1'"_qs), 1);
    EXPECT_EQ(count(u"select count(*) from tsales where kodesales='1'"_qs), 1);
    // No option yet; only the database's own source id.
    EXPECT_EQ(count(u"select count(*) from topsi"_qs), 1);
    // The source id must be exactly 32 lowercase hex digits.
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{32}$"_qs).match(readSourceId(db)).hasMatch());

    QStringList rights;
    QSqlQuery akses = db.exec(u"select aplikasi,level2,level3,level4,level5 from takses"_qs);
    while (akses.next()) {
        rights << akses.value(0).toString();
        // Indexes 1 to 4 are level2 to level5; every right starts at no on each level.
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(akses.value(level).toString(), u"no")
                << akses.value(0).toString().toStdString();
    }
    rights.sort();
    QStringList expected = accessRightNames();
    expected.sort();
    EXPECT_EQ(rights, expected);
    // Pinning the count at 55 makes any added or removed right show up here as well.
    EXPECT_EQ(expected.size(), 55);
}

TEST_P(NewDatabase, StoresOnlyAHashOfTheAdminPassword)
{
    create(u"kunci-toko"_qs);
    QSqlQuery admin =
        opened().exec(u"select username,password,userlevel from tuser where userid='admin'"_qs);
    ASSERT_TRUE(admin.next());
    EXPECT_EQ(admin.value(2).toString(), u"1");
    const QString stored = admin.value(1).toString();
    // The plain password must not appear in the stored value, yet verifyPassword accepts it and
    // rejects a one-letter change.
    EXPECT_FALSE(stored.contains(u"kunci-toko"));
    EXPECT_TRUE(verifyPassword(stored, u"kunci-toko"_qs));
    EXPECT_FALSE(verifyPassword(stored, u"kunci-toki"_qs));
    // Only the admin account is made.
    EXPECT_EQ(count(u"select count(*) from tuser"_qs), 1);
}

TEST_P(NewDatabase, RefusesAnExistingDatabaseUnlessToldToReplaceIt)
{
    create(u"pertama"_qs);
    // A marker row shows whether the first database survives the second create.
    opened().execute(u"insert into tsales(kodesales,namasales) values('S1','Penanda')"_qs);

    try {
        // Without replace, an existing database throws DatabaseExists and keeps both the marker
        // and the first password.
        create(u"kedua"_qs);
        FAIL() << "an existing database was accepted";
    } catch (const DatabaseExists &e) {
        EXPECT_TRUE(e.message().contains(u"sudah ada")) << e.what();
    }
    EXPECT_EQ(count(u"select count(*) from tsales where kodesales='S1'"_qs), 1);
    EXPECT_TRUE(verifyPassword(opened().scalar(u"select password from tuser"_qs).toString(),
                               u"pertama"_qs));

    // With replace, the old rows are gone and the admin password is the new one.
    create(u"kedua"_qs, true);
    EXPECT_EQ(count(u"select count(*) from tsales where kodesales='S1'"_qs), 0);
    EXPECT_TRUE(
        verifyPassword(opened().scalar(u"select password from tuser"_qs).toString(), u"kedua"_qs));
}

TEST_P(NewDatabase, RefusesAnEmptyAdminPasswordAndCreatesNothing)
{
    // An empty password throws before anything is made: no file on SQLite and no schema on the
    // server.
    EXPECT_THROW(create(QString()), DbError);
    if (GetParam() == Protocol::Sqlite) {
        EXPECT_FALSE(QFileInfo::exists(m_settings.database));
    } else {
        Database server(u"test-new-database-check"_qs);
        server.open(TestDatabase::mysqlServer());
        EXPECT_EQ(
            server
                .scalar(u"select count(*) from INFORMATION_SCHEMA.SCHEMATA where SCHEMA_NAME=:n"_qs,
                        {{u":n"_qs, m_settings.database}})
                .toInt(),
            0);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(NewDatabase);

// The name is checked before it reaches any SQL, so no server is needed to refuse it.
TEST(NewDatabaseName, OnlyAPlainIdentifierReachesTheServer)
{
    // A statement separator, a hyphen, a leading digit, an empty name, a backtick, a space, a dot
    // and a non-ASCII letter must each be refused.
    for (const char *name : {"verdan; drop database mysql", "toko-01", "1toko", "", "toko`x",
                             "to ko", "toko.x", "tokö"}) {
        ConnectionSettings settings;
        settings.protocol = Protocol::MySql;
        // The .invalid domain never resolves, so a refusal carrying the name message shows the
        // check ran before any connection.
        settings.host = u"invalid.invalid"_qs;
        settings.database = QString::fromUtf8(name);
        try {
            createDatabase(settings, u"rahasia"_qs, true);
            ADD_FAILURE() << "accepted " << name;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(u"tidak sah")) << name << ": " << e.what();
        }
    }
    // Letters, digits after the first character and underscores, including a leading underscore,
    // pass.
    for (const char *name : {"verdan", "toko_01", "_arsip", "T2024"})
        EXPECT_TRUE(isValidDatabaseName(QString::fromLatin1(name))) << name;
}

} // namespace
