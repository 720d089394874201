#pragma once

#include "Database.h"
#include "Timing.h"

// The summary check after a central command naming the sales: a command updates the lines of
// a few days by a range of dates, as central sends one, on the window's connection; the poll
// then checks the summary beside the window as the program does, renewing those days. Twice,
// the second command taking the first one back. Gives the command's time, the check's, the
// longest the window's thread waited meanwhile (beside an idle thread's, the machine's load
// alone), the days renewed and whether the summary ends equal to its rebuild. Returns
// whether it does.
bool summaryCheckFigures(const ConnectionSettings &catalogue, FigureTable &table);
