#pragma once

#include <QtGlobal>

class Database;

// Makes a loaded database fit to run the program, or throws DbError saying why not. The
// tables a new database starts with rows in must be there, and in every table the key
// columns and the columns that take neither NULL nor a default; other missing tables and
// columns are added, empty, in the schema's place; tables and columns the program does
// not know stay. At least one user must have level 1. A column start-up fills when it adds
// it (the lines' central keys, the transfers' serials) is marked for the next start to fill;
// the sales summary's tables are fitted as start-up fits them (fitRemadeTables).
void fitRestoredSchema(Database &loaded);

// Keeps the request queue of a restored database, held: its rows were not sent when the
// backup was made. Each keeps the source id it was queued under (the backup's, before the
// restore renews it), so an endpoint that skips repeats knows the ones delivered since.
// Returns how many there are.
qint64 holdRestoredQueue(Database &loaded);
