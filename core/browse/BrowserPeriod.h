#pragma once

#include "Database.h"

#include <QDate>

// The bounds :a and :b of a browser's period: from the start of the first day to the last
// second of the last one, so the whole last day is listed under both protocols, for date
// and date-time columns alike.
Binds periodBinds(const Dialect &dialect, const QDate &from, const QDate &to);
// "and <column> >= :a and <column> <= :b".
QString periodCondition(const QString &column);
