#pragma once

#include "Database.h"

#include <QStringList>

// The named columns of every row of a query, amounts and quantities as exact decimals.
QList<QStringList> reportRows(Database &db, const QString &sql, const Binds &binds,
                              const QStringList &columns);
