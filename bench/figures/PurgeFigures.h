#pragma once

#include "Timing.h"

#include <QStringList>

struct ConnectionSettings;

// "Potong Data" of the sales of the catalogue's oldest days, each span in `spans` ("15": that
// many days from the oldest day, "m": a month) on its own, while a till saves 20-line sales on
// a connection of its own, beside the same sales with no purge before and after it; then the
// purge's time, the till's longest sale, the server's log and the machine's load, and whether
// the summary ends equal to its rebuild. The purged rows are put back after each purge
// (PurgedRows), so the catalogue stays as it was made.
void purgeFigures(const ConnectionSettings &catalogue, const QStringList &spans,
                  FigureTable &table);
