// A restore in a process of its own, which a test kills while the client tool loads the
// file: the private MariaDB server's login from the environment, then the database, the
// file and the backup folder as arguments.
#include "BackupRestore.h"
#include "DbError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    ConnectionSettings settings;
    settings.protocol = Protocol::MySql;
    settings.host = qEnvironmentVariable("VERDAN_TEST_MYSQL_HOST");
    settings.port = qEnvironmentVariableIntValue("VERDAN_TEST_MYSQL_PORT");
    settings.user = qEnvironmentVariable("VERDAN_TEST_MYSQL_USER");
    settings.password = qEnvironmentVariable("VERDAN_TEST_MYSQL_PASSWORD");
    settings.database = arguments[1];
    try {
        RestoreSteps steps;
        steps.backupFolder = arguments[3];
        restoreDatabase(settings, arguments[2], steps);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
