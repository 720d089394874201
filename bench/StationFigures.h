#pragma once

#include "Dialect.h"

#include <QList>

// The stations figure: K tills and a back office on one database of the protocol, each on a
// connection of its own saving without pauses for the seconds given, for every K of the
// list; prints per K the tries the database rolled back for another station, the saves that
// failed after the retry, the sale save's 50th and 99th percentile and the sales per second.
// attempts: how often a save is tried in all (1 shows the first tries without a retry).
// Returns 0 when no save failed.
int runStationFigures(Protocol protocol, const QList<int> &tills, int seconds, int attempts);
