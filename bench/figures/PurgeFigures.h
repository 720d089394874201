#pragma once

#include "Timing.h"

struct ConnectionSettings;

// "Potong Data" of the sales of the catalogue's oldest month (everything before the month
// after it, as the window's date does) while a till saves 20-line sales on a connection of its
// own, beside the same sales with no purge; then the purge's time, the till's longest sale and
// whether the summary ends equal to its rebuild. The oldest month is gone afterwards: the
// next run on that size makes the catalogue anew.
void purgeFigures(const ConnectionSettings &catalogue, FigureTable &table);
