#include "FirstScreen.h"

QString amongDocuments(const DocumentNumbers &numbers, int line, PeriodForm form,
                       const Dialect &dialect, int rows, bool afterLast, const QString &condition)
{
    const QString periodEnd = QStringLiteral("(select %1(%2) from %3 where 1=1 %4)")
                                  .arg(u"%1"_qs, numbers.number, numbers.table,
                                       periodCondition(line, numbers.date, form));
    // Walked on the numbers up to the period's highest, so that the last (empty) batch of a
    // past period does not read every later document. A derived table, as MySQL takes no
    // limit directly in an IN subquery.
    return QStringLiteral("and %1 in (select %2 from (select t.%2 from %3 t where 1=1 %4 %5 "
                          "and t.%2 %6 and t.%2 <= %7 order by t.%2 limit %8) k)")
        .arg(numbers.listed, numbers.number, numbers.table,
             condition.isEmpty() ? QString() : u"and "_qs + condition,
             periodCondition(line, dialect.withoutIndex(u"t."_qs + numbers.date), form),
             afterLast ? u"> "_qs + AfterRow : u">= "_qs + periodEnd.arg(u"min"_qs),
             periodEnd.arg(u"max"_qs), QString::number(rows));
}

std::function<ReportQuery(const QSqlRecord &last)> afterRow(ReportQuery next, const QString &key)
{
    return [next = std::move(next), key](const QSqlRecord &last) {
        ReportQuery after = next;
        after.binds.append({AfterRow, last.value(key)});
        return after;
    };
}

BatchedQuery batchesAfter(const std::function<ReportQuery(bool afterLast)> &batch,
                          const QString &key)
{
    return {batch(false), afterRow(batch(true), key)};
}
