#pragma once

#include "Timing.h"

class Database;

// The sales browser over the last month: opening it and changing a filter, beside its list
// statement and footer aggregate run bare.
void registerSalesBrowserFigures(Database &db, FigureTable &table);
// Closes the browser the figures kept open.
void closeSalesBrowserFigures();
