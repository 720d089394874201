#pragma once

#include <functional>

class Database;

// Runs long reading work (a report over a year) on a connection of its own to the same
// database, in another thread, while the window keeps painting; the thread keeps that
// connection for the next work while the window's connection stays open. After half a second a busy
// indicator shows. Keys and clicks wait until the work is done, so nothing can start it
// again or close the window under it. A DbError of the work is thrown here.
void readBeside(const Database &db, const std::function<void(Database &own)> &work);
