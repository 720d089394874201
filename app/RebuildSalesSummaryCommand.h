#pragma once

#include <QStringList>

// "verdan --rebuild-sales-summary --protocol sqlite-3|mysql --database NAME [--host H --port P
// --user U]": makes a station's sales summary again from its sales, says how many rows it
// holds and exits. The MySQL server password comes from VERDAN_DB_PASSWORD or is asked.
bool isRebuildSalesSummaryCommand(int argc, char **argv);
int runRebuildSalesSummaryCommand(const QStringList &arguments);
