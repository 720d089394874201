/*
 * Opens a Database with settings broken in one way at a time and checks the DbError that is
 * thrown. Its message must have exactly two lines: a fixed first sentence naming the cause and a
 * non-empty second line. Its code must be one of the expected error numbers, and the Database must
 * not be left open. The MariaDB cases need the shared test server and a temporary login, and the
 * SQLite case needs only a path inside a folder that does not exist.
 */
#include "DbError.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A connection that cannot be made leads with its likely cause in Indonesian, the client
// library's own (English) text after it, and keeps the library's error number.
TEST(ConnectionFailure, MariaDbLeadsWithTheCauseItsErrorNumberNames)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    // A port nobody listens on: taken, then given up.
    QTcpServer closed;
    // Listening on port 0 lets the system pick a free port; closing it right away leaves a port
    // where a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int freePort = closed.serverPort();
    closed.close();
    // A shop's login as the README grants it: its own database only.
    const QString shopUser = u"vt_toko_%1"_qs.arg(QCoreApplication::applicationPid());
    Database admin(u"pemberi-hak"_qs);
    admin.open(TestDatabase::mysqlServer());
    admin.execDirect(u"create user '%1'@'127.0.0.1' identified by 'rahasia'"_qs.arg(shopUser));
    // The guard drops the login when the test function returns, including when an ASSERT inside
    // the loop ends the test early.
    const auto dropUser =
        qScopeGuard([&] { admin.execDirect(u"drop user '%1'@'127.0.0.1'"_qs.arg(shopUser)); });
    // The grant covers only the database named after the login. A different name therefore fails
    // with 1044 (access denied) instead of 1049 (unknown database), which is why the fourth case
    // expects its own lead sentence.
    admin.execDirect(u"grant all privileges on `%1`.* to '%1'@'127.0.0.1'"_qs.arg(shopUser));

    struct Case {
        const char *name;
        std::function<void(ConnectionSettings &)> change;
        QString lead;
        // A list is used because one cause can be reported under more than one number; the
        // down-server case accepts 2002 or 2003.
        QStringList codes;
    };
    const Case cases[] = {
        {"server down",
         [&](ConnectionSettings &s) {
             s.host = u"127.0.0.1"_qs;
             s.port = freePort;
         },
         u"Server database tidak dapat dihubungi: server mati, alamat atau port salah, atau "
         "jaringan terputus."_qs,
         {u"2002"_qs, u"2003"_qs}},
        {"login refused",
         [](ConnectionSettings &s) { s.password += u"-salah"_qs; },
         u"Login ke server database ditolak: nama user atau password salah."_qs,
         {u"1045"_qs}},
        {"unknown database",
         [](ConnectionSettings &s) { s.database = u"verdan_tidak_ada"_qs; },
         u"Database verdan_tidak_ada tidak ada di server."_qs,
         {u"1049"_qs}},
        {"mistyped database of a login granted its own",
         [&](ConnectionSettings &s) {
             s.user = shopUser;
             s.password = u"rahasia"_qs;
             s.database = shopUser + u"_salah"_qs;
         },
         u"Database "_qs + shopUser
             + u"_salah tidak ada di server, atau login ini tidak berhak memakainya."_qs,
         {u"1044"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh server settings, so one case's change never carries into the
        // next.
        ConnectionSettings settings = TestDatabase::mysqlServer();
        c.change(settings);
        Database db(u"gagal"_qs);
        try {
            db.open(settings);
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            const QStringList lines = e.message().split(u'\n');
            // The failure is an ASSERT because the next lines index lines[1]. It stops the whole
            // test, not only this case.
            ASSERT_EQ(lines.size(), 2) << e.message().toStdString();
            EXPECT_EQ(lines[0], c.lead);
            EXPECT_FALSE(lines[1].isEmpty()) << "the library's text follows";
            EXPECT_TRUE(c.codes.contains(e.code())) << e.code().toStdString();
        }
        // This check runs whether or not open threw, so a failed open must leave the Database
        // closed.
        EXPECT_FALSE(db.isOpen());
    }
}

TEST(ConnectionFailure, AnSqliteFileThatCannotBeOpenedIsNamed)
{
    const QTemporaryDir folder;
    ConnectionSettings settings;
    // The "tidak-ada" folder is never created inside the temporary directory, so SQLite cannot
    // create data.db there.
    settings.database = folder.filePath(u"tidak-ada/data.db"_qs);
    Database db(u"gagal"_qs);
    try {
        db.open(settings);
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        // The path is followed by a newline, so the library's own text must come on the next line.
        EXPECT_TRUE(e.message().startsWith(u"File database "_qs + settings.database
                                           + u" tidak dapat dibuka.\n"_qs))
            << e.message().toStdString();
    }
    EXPECT_FALSE(db.isOpen());
}

} // namespace
