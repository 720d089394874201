#pragma once

#include <QString>

class Database;

// The highest queue id the sending station has sent under each source id, kept in
// "Terkirim.ini" beside Setting.ini, outside the database: a database put back from an
// earlier copy (a copied-back file, a dump loaded by other tools) gives those ids again
// under the same source id, and an endpoint that skips repeats would drop its new writes.

// Records that the id went out under the source; a lower id than the recorded one is kept
// out. Throws std::runtime_error when the file cannot be written.
void recordSent(const QString &folder, const QString &source, qint64 id);
// The highest id recorded under the source, 0 when none is.
qint64 highestSent(const QString &folder, const QString &source);
// The highest id the database's queue has given (its auto-increment counter), 0 when none.
qint64 highestQueueId(Database &db);

// At start-up: when the database has given fewer queue ids than were sent under its
// source id, it is an earlier copy put back. It is then treated as a restore: its unsent
// rows are stamped with its source id and held for a level-1 user, and it takes a new
// source id. Returns the rows held, or -1 when the database is not behind.
qint64 takeOverCopiedBackDatabase(Database &db, const QString &folder);
