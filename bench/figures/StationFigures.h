#pragma once

#include "Dialect.h"

#include <QList>

// The stations figure: K tills, a back office and a store-message intake on one database of
// the protocol, each on a connection of its own saving without pauses for the seconds given,
// and a station starting now and then, for every K of the list; prints per K the tries the
// database rolled back for another station, the saves that failed after the retry, those
// refused for a reason of their own, the messages acknowledged, refused and left for later,
// the starts, the sale save's 50th and 99th percentile, the sales per second and, in a run of
// minutes, the sale save's 50th percentile by minute.
// attempts: how often a save is tried in all (1 shows the first tries without a retry).
// queueUnsent: see StationRun.
// Returns 0 when no save failed and no message was refused.
int runStationFigures(Protocol protocol, const QList<int> &tills, int seconds, int attempts,
                      bool queueUnsent);
