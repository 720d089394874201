#pragma once

#include "Timing.h"

struct ConnectionSettings;

// The program's own MariaDB dump (its tool and arguments) while a till saves 20-line sales on
// a connection of its own, beside the same sales with no dump before and after it: once with
// the tool's default table locks, once in one snapshot without them (--single-transaction, as
// the program runs it), five dumps back to back each time. Then the dumps' time and size, the
// till's longest sale and the machine's load. MariaDB only; the catalogue is left as it was.
void dumpFigures(const ConnectionSettings &catalogue, FigureTable &table);
