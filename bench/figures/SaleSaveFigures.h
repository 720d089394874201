#pragma once

#include "Timing.h"

class Database;

// Saving a 20-line sale with the central copies queued, beside the same statements run as
// bare prepared statements in one transaction.
void registerSaleSaveFigures(Database &db, FigureTable &table);
// Takes the figures' sales out again, so the kept catalogue stays as it was made.
void removeSaleSaveRows(Database &db);
