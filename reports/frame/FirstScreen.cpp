#include "FirstScreen.h"

namespace {

QString amongDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                       const Dialect &dialect, int rows, const QString &condition,
                       const QString &lowerBound)
{
    // A derived table, as MySQL takes no limit directly in an IN subquery.
    return QStringLiteral("and %1 in (select %2 from (select t.%2 from %3 t where 1=1 %4 %5 "
                          "and t.%2 %6 order by t.%2 limit %7) k)")
        .arg(numbers.listed, numbers.number, numbers.table,
             condition.isEmpty() ? QString() : u"and "_qs + condition,
             periodCondition(line, dialect.withoutIndex(u"t."_qs + numbers.date), form), lowerBound,
             QString::number(rows));
}

} // namespace

QString amongFirstDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition)
{
    const QString lowest =
        QStringLiteral(">= (select min(%1) from %2 where 1=1 %3)")
            .arg(numbers.number, numbers.table, periodCondition(line, numbers.date, form));
    return amongDocuments(numbers, line, form, dialect, rows, condition, lowest);
}

QString amongDocumentsAfter(const DocumentNumbers &numbers, int line, PeriodForm form,
                            const Dialect &dialect, int rows, const QString &condition)
{
    return amongDocuments(numbers, line, form, dialect, rows, condition, u"> "_qs + AfterDocument);
}
