#pragma once

#include "Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fresh, empty database of the given protocol for one test: an SQLite file in a
// temporary folder, or a new database on the private MariaDB server that the test
// command starts (VERDAN_TEST_MYSQL_* in the environment). Dropped afterwards.
class TestDatabase {
public:
    // A second database in the same test takes its own connection name.
    explicit TestDatabase(Protocol protocol,
                          const QString &connectionName = QStringLiteral("test"));
    ~TestDatabase();

    Database &db() { return m_db; }
    const ConnectionSettings &settings() const { return m_settings; }
    // Whether the MariaDB server is configured; without it "mysql" cases are skipped,
    // unless VERDAN_REQUIRE_MYSQL is set, when they fail.
    static bool mysqlAvailable();
    // Settings for the server itself, with no database chosen.
    static ConnectionSettings mysqlServer();

private:
    Protocol m_protocol;
    ConnectionSettings m_settings;
    QTemporaryDir m_folder;
    Database m_db;
};

// Base of tests that run under both protocols; each case gets its own database.
class BothProtocols : public ::testing::TestWithParam<Protocol> {
protected:
    void SetUp() override;
    void TearDown() override { m_database.reset(); }
    Database &db() { return m_database->db(); }
    Protocol protocol() const { return GetParam(); }
    const ConnectionSettings &settings() const { return m_database->settings(); }

private:
    std::unique_ptr<TestDatabase> m_database;
};

std::string protocolName(const ::testing::TestParamInfo<Protocol> &info);

// Skips the running test where no MariaDB test server is configured, or fails it where the
// run requires one (scripts/test.sh does).
#define VERDAN_SKIP_WITHOUT_MARIADB()                                                              \
    do {                                                                                           \
        if (!TestDatabase::mysqlAvailable()) {                                                     \
            if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_MYSQL"))                                 \
                FAIL() << "the MariaDB test server is not configured";                             \
            GTEST_SKIP() << "no MariaDB test server (run the tests through scripts/test.sh)";      \
        }                                                                                          \
    } while (false)

#define INSTANTIATE_FOR_BOTH_PROTOCOLS(suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(, suite, ::testing::Values(Protocol::MySql, Protocol::Sqlite),        \
                             protocolName)

// Lets gtest name the protocol in failure messages.
void PrintTo(Protocol protocol, std::ostream *out);
