#pragma once

#include "BenchData.h"
#include "KeysetPage.h"
#include "Timing.h"

class Database;

// The items window's paged query with these conditions, in the order of that field.
PagedQuery itemsQuery(const QString &where, const Binds &binds, const QString &order);

// Registers with Google Benchmark the timed figures of the goals, each beside the
// bare statements it stands on (prepared once on the same connection, run the same way);
// the samples of each call go to the table.
void registerScanFigures(Database &db, const ScanCodes &codes, FigureTable &table);
void registerItemsWindowFigures(Database &db, FigureTable &table);
void registerPickerFigures(Database &db, FigureTable &table);
void registerItemSaveFigures(Database &db, FigureTable &table);
// Closes the windows the figures kept open.
void closeBenchWindows();
