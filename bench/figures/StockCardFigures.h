#pragma once

#include "Timing.h"

class Database;
struct ConnectionSettings;

// The stock card of the catalogue's busy item over a year as its window opens it (read
// beside the window), beside its statement prepared once: the first opening by a new
// program (a process of its own after its start-up) and the run's first opening apart from
// the later ones.
void registerStockCardFigures(Database &db, const ConnectionSettings &catalogue,
                              FigureTable &table);
// In a process of its own: start-up against the folder's database, then one first opening
// of the card (or, bare, its statement on a new connection); prints its time in µs.
int timeStockCardFirstOpening(const QString &folder, bool bare);
