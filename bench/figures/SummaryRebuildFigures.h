#pragma once

#include "Timing.h"

struct ConnectionSettings;

// A till saving 20-line sales on a connection of its own while the sales summary is made again
// on another, beside the same saves with no rebuild running; then the till's longest wait, the
// rebuild's time and whether the summary ends equal to its rebuild. The till's sales are taken
// out again afterwards.
void summaryRebuildFigures(const ConnectionSettings &catalogue, FigureTable &table);
