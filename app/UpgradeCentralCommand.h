#pragma once

#include <QStringList>

// "verdan --upgrade-central-database --database NAME [--protocol mysql] [--host H --port P
// --user U]": brings the chain's central database to the tables and columns this version's
// branches write, says what it did and exits. The server password comes from
// VERDAN_DB_PASSWORD or is asked on the terminal.
bool isUpgradeCentralCommand(int argc, char **argv);
int runUpgradeCentralCommand(const QStringList &arguments);
