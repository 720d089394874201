#pragma once

#include "Timing.h"

class Database;

// The purchases browser over the catalogue's purchases: opened on a month, and its search
// changed, each until the first rows, the footer and the selected purchase's lines show;
// beside the list, footer and lines statements prepared once.
void registerBrowserFigures(Database &db, FigureTable &table);
// Closes the browser the figures kept open.
void closeBrowserWindows();
