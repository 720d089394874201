#pragma once

#include "Timing.h"

class Database;

// The sales and purchase reports' pages over the catalogue's lines: each page's "Tampil" (its
// rows read whole and its total) beside the same statements prepared once.
void registerReportFigures(Database &db, FigureTable &table);
// The profit pages, each beside its own statements prepared once.
void registerProfitFigures(Database &db, FigureTable &table);
