#pragma once

#include "Timing.h"

struct ConnectionSettings;

// "Restore" as the button runs it (a level-1 user, every question answered yes) of the
// catalogue's own dump, first onto a server without the database, then again over the
// restored one (its dump into the backup folder, the tables' switch, the replaced tables
// dropped). For each: the restore's time and the longest the window's thread waited (a 5 ms
// timer on it noting the widest gap), beside the longest an idle thread waited meanwhile.
// MariaDB only; the catalogue is only read, the restored database dropped at the end.
void restoreFigures(const ConnectionSettings &catalogue, FigureTable &table);
