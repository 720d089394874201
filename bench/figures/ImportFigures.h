#pragma once

#include "Timing.h"

class Database;

// "Import Excel" of 100,000 new items from a workbook made for the run, with their central
// copies queued, beside the bare statements each row stands on (the code looked up, the item
// inserted, the queue row written) in transactions of the same size.
void registerImportFigures(Database &db, FigureTable &table);
