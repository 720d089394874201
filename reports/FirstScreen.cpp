/*
 * Builds SQL pieces for a report's first screen: a period condition that also bounds the listed
 * number from the period's lowest document number, and a row limit.
 */
#include "FirstScreen.h"

QString periodFromItsFirstNumber(const DocumentNumbers &numbers, int line, const QString &column,
                                 PeriodForm form, const Dialect &dialect)
{
    return periodCondition(line, dialect.withoutIndex(column), form)
           + QStringLiteral(" and %1 >= (select min(%2) from %3 where 1=1 %4)")
                 .arg(numbers.listed, numbers.number, numbers.table,
                      periodCondition(line, numbers.date, form));
}

QString firstRows(const QString &sql, int rows)
{
    return sql + QStringLiteral(" limit ") + QString::number(rows);
}
