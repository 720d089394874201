#pragma once

#include <QString>

class Database;

// The highest queue id the sending station has sent under each source id, kept in
// "Terkirim.ini" beside Setting.ini, outside the database: under the source each row went
// with (a station's run, SourceId of MainState) and under the database's own. A database put
// back from an earlier copy (a copied-back file, a dump loaded by other tools) gives those
// ids again, and brings back rows already sent.

// Records that the id went out under the source; a lower id than the recorded one is kept
// out. Throws std::runtime_error when the file cannot be written.
void recordSent(const QString &folder, const QString &source, qint64 id);
// The highest id recorded under the source, 0 when none is.
qint64 highestSent(const QString &folder, const QString &source);
// The highest id the database's queue has given (its auto-increment counter), 0 when none.
qint64 highestQueueId(Database &db);

// At start-up: the database is an earlier copy put back when it has given fewer queue ids
// than were sent under its source id, or holds a row at or below the highest id sent from
// it other than the first row at the id last sent under that row's own source (a send of
// it may be out). It is then treated as a restore: the copy's rows, those of the sources
// something was sent under, are held for a level-1 user (unstamped ones under the
// database's source id), and it takes a new source id. Rows queued since it went back carry
// runs started since, so they go on. Returns the rows held, or -1 when it is not behind.
qint64 takeOverCopiedBackDatabase(Database &db, const QString &folder);
