#pragma once

#include "Database.h"
#include "DbError.h"

#include <QString>

// The database or file to create exists already and was not to be replaced.
class DatabaseExists : public DbError {
public:
    using DbError::DbError;
};

// Creates a new database of either protocol with every table, index and the rows the
// program expects to find, all or nothing. Under "mysql" the database is created on the
// server of `settings`; under "sqlite-3" `settings.database` is the file. An existing
// database or file is refused unless replaceExisting. Throws DbError with a message for
// the user.
void createDatabase(const ConnectionSettings &settings, const QString &adminPassword,
                    bool replaceExisting);

// Whether a name may stand as a database name in SQL: letters, digits and "_", not
// starting with a digit, at most 64 characters.
bool isValidDatabaseName(const QString &name);
// Throws DbError, with the rule for the user, unless the name is valid.
void checkDatabaseName(const QString &name);

// Creates every table and index in the open, empty database.
void createTables(Database &db);
// Writes the starting rows: the counters, the report period and filter, one access-right
// row per right (granted to no level), the walk-in member "1" and the user "admin" at
// level "1" with a hash of adminPassword, and the database's own source id.
void seedNewDatabase(Database &db, const QString &adminPassword);
