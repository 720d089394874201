#pragma once

#include "BenchData.h"
#include "Timing.h"

class Database;

// The sales counter: a scanned code becoming a priced row of a cart of some fifty lines, its
// totals recomputed and shown, beside the bare indexed lookup of one item on the same
// connection.
void registerSaleScanFigures(Database &db, const ScanCodes &codes, FigureTable &table);
// Closes the sales window the figures kept open.
void closeSaleWindows();
