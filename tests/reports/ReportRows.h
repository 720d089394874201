#pragma once

#include "Database.h"

#include <QStringList>

// The named columns of every row of a query, amounts and quantities as exact decimals.
QList<QStringList> reportRows(Database &db, const QString &sql, const Binds &binds,
                              const QStringList &columns);

// The same read from the statement the connection keeps prepared (Database::execPrepared), as
// a page's grid reads it: read again, the statement runs a second time.
QList<QStringList> keptReportRows(Database &db, const QString &sql, const Binds &binds,
                                  const QStringList &columns);
