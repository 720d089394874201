#pragma once

#include "Database.h"

// The grid-export figure: a month's sales DETIL, read whole as the page reads it before its
// "Export To Excel", written to a workbook as the page writes it (the sheet made beside the
// window, its progress in the window's strip) beside libxlsxwriter writing the same cells
// bare; with the longest time the window's thread was kept from its events and the memory the
// export takes at most. Reads the catalogue only. Returns 0 when every export was written.
int runGridExportFigures(const ConnectionSettings &catalogue);
