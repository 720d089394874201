/*
 * Makes a throwaway database for each test: a new MariaDB database made through a brief admin
 * connection and dropped again in the destructor, or an SQLite file in the object's own temporary
 * folder. BothProtocols makes one for each case, after skipping or failing the MySQL case when no
 * server is configured.
 */
#include "TestDatabase.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// Post-incremented for each MySQL database, so no two in one process share a name.
std::atomic<int> databaseCounter{0};

// Runs one administrative statement on the server through a short-lived connection.
void onServer(const QString &sql)
{
    const QString name = QStringLiteral("test-admin");
    {
        // Scoped so that the admin connection lives for this one statement only.
        Database admin(name);
        admin.open(TestDatabase::mysqlServer());
        admin.execDirect(sql);
    }
}

} // namespace

bool TestDatabase::mysqlAvailable()
{
    return qEnvironmentVariableIsSet("VERDAN_TEST_MYSQL_PORT");
}

ConnectionSettings TestDatabase::mysqlServer()
{
    ConnectionSettings settings;
    settings.protocol = Protocol::MySql;
    settings.host = qEnvironmentVariable("VERDAN_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
    settings.port = qEnvironmentVariableIntValue("VERDAN_TEST_MYSQL_PORT");
    settings.user = qEnvironmentVariable("VERDAN_TEST_MYSQL_USER", QStringLiteral("root"));
    settings.password = qEnvironmentVariable("VERDAN_TEST_MYSQL_PASSWORD");
    return settings;
}

TestDatabase::TestDatabase(Protocol protocol, const QString &connectionName)
    : m_protocol(protocol), m_db(connectionName)
{
    if (protocol == Protocol::MySql) {
        m_settings = mysqlServer();
        // For process id 4312, the first database is vt_4312_0 and the next is vt_4312_1.
        m_settings.database = QStringLiteral("vt_%1_%2")
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(databaseCounter++);
        // Dropped first, so that a database left behind under the same name does not make CREATE
        // fail.
        onServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.database);
        onServer(QStringLiteral("CREATE DATABASE ") + m_settings.database
                 + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    } else {
        m_settings.protocol = Protocol::Sqlite;
        m_settings.database = m_folder.filePath(QStringLiteral("verdan.db"));
    }
    m_db.open(m_settings);
}

TestDatabase::~TestDatabase()
{
    m_db.close();
    if (m_protocol == Protocol::MySql) {
        // A destructor must not throw, so a failed drop is turned into a test failure instead.
        try {
            onServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.database);
        } catch (const DbError &e) {
            ADD_FAILURE() << "could not drop test database: " << e.what();
        }
    }
}

void BothProtocols::SetUp()
{
    // The skip macro returns from SetUp, so a skipped or failed case makes no database.
    if (GetParam() == Protocol::MySql)
        VERDAN_SKIP_WITHOUT_MARIADB();
    m_database = std::make_unique<TestDatabase>(GetParam());
}

std::string protocolName(const ::testing::TestParamInfo<Protocol> &info)
{
    // The suffix of each instantiated case name.
    return info.param == Protocol::MySql ? "mysql" : "sqlite";
}

void PrintTo(Protocol protocol, std::ostream *out)
{
    *out << Dialect::name(protocol).toStdString();
}
