#pragma once

#include "Timing.h"

class Database;

// The stock card of the catalogue's busy item over a year as its window opens it (read
// beside the window), beside its statement prepared once: the run's first opening apart
// from the later ones.
void registerStockCardFigures(Database &db, FigureTable &table);
