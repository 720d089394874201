#pragma once

#include "Database.h"

#include <QDateTime>
#include <QString>

// The name the backup's save dialog proposes: "Database_", the database name, "_" and
// the day, month and year without leading zeros ("Database_toko_762031").
QString proposedBackupName(const QString &databaseName, const QDate &today);

// Where the backup on exit goes: the database name, "_" and the moment as "ddMMyy_hhmmss",
// in the backup folder; a ".sql" dump under "mysql", under "sqlite-3" a copy that keeps the
// database file's own suffix.
QString exitBackupPath(const QString &backupFolder, const QString &databaseName, Protocol protocol,
                       const QDateTime &now);

// Dumps the MySQL database `settings.database`, its stored routines included, into `file`.
// The file appears, or is replaced, only once the dump is complete. Throws DbError with
// the tool's error text.
void dumpDatabase(const ConnectionSettings &settings, const QString &file);

// Replaces the MySQL database `settings.database` (created when missing) with the contents
// of a dump file. The file is first loaded into a staging database; only when it loaded
// completely and holds the program's schema are the tables switched over, in one atomic
// step. On failure the database is as it was. Throws DbError with a message for the user.
void restoreDatabase(const ConnectionSettings &settings, const QString &dumpFile);

// Copies the open SQLite database into `file`: a consistent snapshot, taken by SQLite
// itself while the connection stays open, that appears only once it is complete.
void copySqliteDatabase(Database &db, const QString &file);
