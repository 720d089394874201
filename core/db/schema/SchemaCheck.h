#pragma once

#include <QString>

class Database;

// Whether the open database has a table of this name.
bool tableExists(Database &db, const QString &table);
// Whether that table has a column of this name.
bool columnExists(Database &db, const QString &table, const QString &column);
// The start-up check: a database holds the program's schema when it has the users table.
bool schemaPresent(Database &db);
