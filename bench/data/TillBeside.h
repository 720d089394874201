#pragma once

#include "Timing.h"

#include <QString>

#include <functional>

class Database;
struct ConnectionSettings;

// What a till saw while other work ran beside it, and how that work ended.
struct TillBeside {
    int sales = 0;      // saved while the work ran
    int rolledBack = 0; // tries the database rolled back for another station
    int failed = 0;
    double workUs = 0;
    QString workFailure;
    bool summaryEqual = false; // to its rebuild, the till's sales in it (where compared)
    double logAtStart = -1;    // the server's log filled (writeBacklogShare) as the work began
    double logPeak = -1;       // and at most while it ran
    QString load;              // the machine's load average at the start, the end and after
};

// Whether the work writes the summary, so that the summary is compared with its rebuild after
// it: over a year that takes minutes.
enum class SummaryAfter { Unchecked, Compared };

// A till saving 20-line sales on a connection of its own, one every 100 ms: as long as the work
// runs on a thread and connection of its own (the figure's program side), and 100 with nothing
// else running before the work and 100 after it (its bare side), so a machine whose other load
// drifts weighs on both sides alike. Before each side the server is let settle from the work
// before, as a shop's server is before work starts. The catalogue's counter is set to its sales
// first (they were written without it) and put back after; whether the summary equals its
// rebuild is seen (where asked) before the till's sales are taken out again.
TillBeside sellBeside(const ConnectionSettings &catalogue, Figure &sales, SummaryAfter summary,
                      const std::function<void(Database &)> &work);

// The machine's load over the last minute, as /proc/loadavg gives it.
QString loadAverage();
// A time in microseconds as seconds, for a figure's note.
QString seconds(double us);
