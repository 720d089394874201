#pragma once

#include <QStringList>

// "verdan --create-database --protocol sqlite-3|mysql --database NAME [--host H --port P
// --user U] [--replace]": creates a new database and exits. The admin password comes
// from VERDAN_ADMIN_PASSWORD or is asked twice on the terminal; the MySQL server password
// from VERDAN_DB_PASSWORD or is asked.
bool isCreateDatabaseCommand(int argc, char **argv);
// Runs the command with the program's arguments; returns the exit code.
int runCreateDatabaseCommand(const QStringList &arguments);
