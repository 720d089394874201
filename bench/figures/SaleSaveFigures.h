#pragma once

#include "Timing.h"

class Database;

// Saving a 20-line sale with the central copies queued, beside the same statements run as
// bare prepared statements in one transaction.
void registerSaleSaveFigures(Database &db, FigureTable &table);
// Takes the figures' sales out again, so the kept catalogue stays as it was made; after a run
// that sold nothing it writes nothing.
void removeSaleSaveRows(Database &db);
