#pragma once

#include "Database.h"

#include <QStringList>

// Reading back what the code under test wrote.

// The first column of every row, as text.
QStringList column(Database &db, const QString &sql, const Binds &binds = {});
// The statement a queued request URL carries, decoded from its Base64.
QString requestStatement(const QString &requestUrl);
// The statements queued for the central database, oldest first.
QStringList queuedStatements(Database &db);
