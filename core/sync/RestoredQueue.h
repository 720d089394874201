#pragma once

#include <QDateTime>
#include <QString>

class Database;

// Queue rows a restore brought back (`tantrian.dipulihkan`): unsent when the backup was
// made, they are held until a level-1 user chooses once to send them, each under the source
// id it was queued with, or to drop them.

qlonglong restoredQueueRows(Database &db);
// Those of them from a backup made before source ids: they go under the database's new id,
// so an endpoint cannot tell which of them it has already run.
qlonglong restoredRowsWithoutSource(Database &db);
// What the user is asked, with the number of rows and of those without a source id.
QString restoredQueueQuestion(qlonglong rows, qlonglong withoutSource);
// The rows go, in their order, before anything queued since.
void sendRestoredQueue(Database &db);
// The rows are dropped, each recorded in `tantriangagal` as dropped by the user. Returns how
// many.
qlonglong dropRestoredQueue(Database &db, const QString &userId, const QDateTime &now);
