#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Database;

// A column that start-up fills once, when it adds it to an older database, is marked in
// `topsi` where something else added it (a restore) or left it unfilled (a start without
// a branch code): the next start fills it then, without a scan of the table to find out.
void markPendingFill(Database &db, const QString &table, const QString &column);
bool fillPending(Database &db, const QString &table, const QString &column);
void clearPendingFill(Database &db, const QString &table, const QString &column);

// A fill made a day at a time notes the day it goes on from, so a start after one cut short
// (a kill) goes on there instead of leaving the later days unfilled for good.
void notePendingFillDay(Database &db, const QString &table, const QString &column,
                        const QDate &day);
// The day a pending fill goes on from (invalid: from the start); none when no fill is pending.
std::optional<QDate> pendingFillDay(Database &db, const QString &table, const QString &column);
