#include "ProfitBatches.h"

#include "DocumentVersion.h"

#include <QSqlRecord>

BatchedQuery batchesAfter(const std::function<ReportQuery(bool afterLast)> &batch,
                          const QString &key)
{
    return {batch(false), [next = batch(true), key](const QSqlRecord &last) {
                ReportQuery after = next;
                after.binds.append({u":after"_qs, last.value(key)});
                return after;
            }};
}

QString amongSales(const QString &listed, int periodLine, PeriodForm form, const Dialect &dialect,
                   int rows, bool afterLast, const QString &lines, const QString &condition)
{
    const QString period = periodCondition(periodLine, u"tgljual"_qs, form);
    const QString periodEnd = QStringLiteral("(select %1(nojual) from tjual_m where 1=1 %2)");
    // Walked on the sales' numbers from the period's lowest to its highest, so that a walk
    // never reads past the period; a sale counts only with a line among the rows, so that
    // no batch but the last comes back empty. (A derived table, as MySQL takes no limit
    // directly in an IN subquery.)
    return QStringLiteral("and %1 in (select nojual from (select w.nojual from tjual_m w where %2 "
                          "%3 %4 and w.nojual %5 and w.nojual <= %6 and (select 1 %7 and "
                          "a.nojual=w.nojual limit 1) is not null order by w.nojual limit %8) k)")
        .arg(listed, notReplacedOrCancelled(u"w.sts"_qs), condition,
             periodCondition(periodLine, dialect.withoutIndex(u"w.tgljual"_qs), form),
             afterLast ? u"> :after"_qs : u">= "_qs + periodEnd.arg(u"min"_qs, period),
             periodEnd.arg(u"max"_qs, period), lines, QString::number(rows));
}

QString amongItems(const QString &lines, int rows, bool afterLast)
{
    // Walked on the lines' item codes, grouped as read: items no longer in the item table
    // have their place too.
    return QStringLiteral(" in (select kodebrg from (select a.kodebrg as kodebrg %1 %2 group by "
                          "a.kodebrg order by a.kodebrg limit %3) k)")
        .arg(lines, afterLast ? u"and a.kodebrg > :after"_qs : QString(), QString::number(rows));
}
