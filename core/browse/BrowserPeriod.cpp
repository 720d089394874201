/*
 * Builds the period bounds and the condition that uses them; both name the placeholders :a and :b.
 */
#include "BrowserPeriod.h"

Binds periodBinds(const Dialect &dialect, const QDate &from, const QDate &to)
{
    return {{QStringLiteral(":a"), dialect.dateTime(QDateTime(from, QTime(0, 0)))},
            {QStringLiteral(":b"), dialect.dateTime(QDateTime(to, QTime(23, 59, 59)))}};
}

QString periodCondition(const QString &column)
{
    return QStringLiteral("and %1 >= :a and %1 <= :b").arg(column);
}
