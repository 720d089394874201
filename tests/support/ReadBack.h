#pragma once

#include "Database.h"
#include "RemoteQueue.h" // requestStatement, for the readers of queued rows

#include <QStringList>

// Reading back what the code under test wrote.

// The first column of every row, as text.
QStringList column(Database &db, const QString &sql, const Binds &binds = {});
// Every row of the query as one text, cells joined by "|": numbers as plain decimals, so
// both protocols (and a central copy) read the same.
QStringList figures(Database &db, const QString &sql, const Binds &binds = {});
// The statements queued for the central database, oldest first.
QStringList queuedStatements(Database &db);
