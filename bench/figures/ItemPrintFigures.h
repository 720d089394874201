#pragma once

#include "Database.h"

// The item-print figure: the items window's "Cetak Data" over the whole catalogue, from the
// click to its preview's first page shown (the rows read and made beside the window, then
// the pages laid out beside it), beside the bare statement reading the same rows; with the
// longest time the window's thread was kept from its events meanwhile. Reads the catalogue
// only. Returns 0 when every preview opened.
int runItemPrintFigures(const ConnectionSettings &catalogue);
