#pragma once

#include <QString>

#include <optional>

class Database;

// The highest queue id the sending station has sent under each source id, kept in
// "Terkirim.ini" beside Setting.ini, outside the database: under the source each row went
// with (a station's run, SourceId of MainState) and under the database's own. Under SQLite
// it is kept beside the database file too (SentBeside), with the highest numbers the
// database had given, for every station that opens the file. A database put back from an
// earlier copy (a copied-back file, a dump loaded by other tools) gives those ids again, and
// brings back rows already sent.

// Records that the id went out under the source; a lower id than the recorded one is kept
// out. Throws std::runtime_error when the file cannot be written.
void recordSent(const QString &folder, const QString &source, qint64 id);
// The highest id recorded under the source, 0 when none is.
qint64 highestSent(const QString &folder, const QString &source);
// Records, before the request goes, that the row went out under `source` from the database
// of source id `own`: in the folder's record and, under SQLite, beside the database file.
// Throws std::runtime_error when a record cannot be written.
void recordSending(Database &db, const QString &folder, const QString &source, const QString &own,
                   qint64 id);
// The highest id the database's queue has given (its auto-increment counter), 0 when none.
qint64 highestQueueId(Database &db);

struct CopyTakenOver {
    qint64 held = 0; // rows held for the level-1 choice
    // Raised from the record beside the file, which is as recent as the folder's.
    bool floorsRaised = false;
};

// At start-up, on any station: the database is an earlier copy put back when, by the
// folder's record or the one beside the file, it has given fewer queue ids than were sent
// under its source id, or holds a row at or below the highest id sent from it other than
// the first row at the id last sent under that row's own source (a send of it may be out).
// It is then treated as a restore: the copy's rows, those of the sources something was sent
// under, are held for a level-1 user (unstamped ones under the database's source id), its
// number floors rise to the numbers recorded beside the file, and it takes a new source id.
// Rows queued since it went back carry runs started since, so they go on. Nothing when it
// is not behind.
std::optional<CopyTakenOver> takeOverCopiedBackDatabase(Database &db, const QString &folder);
