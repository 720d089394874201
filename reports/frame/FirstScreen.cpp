#include "FirstScreen.h"

QString amongFirstDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition)
{
    const QString lowest = QStringLiteral("(select min(%1) from %2 where 1=1 %3)")
                               .arg(numbers.number, numbers.table,
                                    periodCondition(line, numbers.date, form));
    // A derived table, as MySQL takes no limit directly in an IN subquery.
    return QStringLiteral("and %1 in (select %2 from (select %2 from %3 where 1=1 %4 %5 "
                          "and %2 >= %6 order by %2 limit %7) k)")
        .arg(numbers.listed, numbers.number, numbers.table,
             condition.isEmpty() ? QString() : u"and "_qs + condition,
             periodCondition(line, dialect.withoutIndex(numbers.date), form), lowest,
             QString::number(rows));
}

QString firstRows(const QString &sql, int rows)
{
    return sql + QStringLiteral(" limit ") + QString::number(rows);
}
