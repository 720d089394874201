#pragma once

#include <QString>

class Database;

// A column that start-up fills once, when it adds it to an older database, is marked in
// `topsi` where something else added it (a restore) or left it unfilled (a start without
// a branch code): the next start fills it then, without a scan of the table to find out.
void markPendingFill(Database &db, const QString &table, const QString &column);
bool fillPending(Database &db, const QString &table, const QString &column);
void clearPendingFill(Database &db, const QString &table, const QString &column);
