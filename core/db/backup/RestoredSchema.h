#pragma once

#include <QtGlobal>

class Database;

// Makes a loaded database fit to run the program, or throws DbError saying why not. The
// tables a new database starts with rows in must be there, and in every table the key
// columns and the columns that take neither NULL nor a default; other missing tables and
// columns are added, empty, in the schema's place; tables and columns the program does
// not know stay. At least one user must have level 1.
void fitRestoredSchema(Database &loaded);

// Empties the request queue of a restored database: its rows went to the central
// database before the backup was made. Returns how many there were.
qint64 emptyRestoredQueue(Database &loaded);
