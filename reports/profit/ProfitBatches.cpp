#include "ProfitBatches.h"

#include "DocumentVersion.h"

QString amongSales(int periodLine, PeriodForm form, const Dialect &dialect, int rows,
                   bool afterLast, const QString &lines, const QString &condition)
{
    const DocumentNumbers sales{u"a.nojual"_qs, u"tjual_m"_qs, u"nojual"_qs, u"tgljual"_qs};
    // A sale counts only with a line among the rows, so that no batch but the last comes
    // back empty.
    QString kept = notReplacedOrCancelled(u"t.sts"_qs) + u" and (select 1 "_qs + lines
                   + u" and a.nojual=t.nojual limit 1) is not null"_qs;
    if (!condition.isEmpty())
        kept += u" and "_qs + condition;
    return amongDocuments(sales, periodLine, form, dialect, rows, afterLast, kept);
}

ReportQuery amongSoldItems(const ReportQuery &codes)
{
    // The limited codes stay a derived table: neither MariaDB nor MySQL takes a limit in an
    // "in" subquery.
    return {u" in (select kodebrg from ("_qs + codes.sql + u") k)"_qs, codes.binds};
}

QString amongItems(const QString &lines, int rows, bool afterLast)
{
    // Walked on the lines' item codes, grouped as read: items no longer in the item table
    // have their place too.
    return QStringLiteral(" in (select kodebrg from (select a.kodebrg as kodebrg %1 %2 group by "
                          "a.kodebrg order by a.kodebrg limit %3) k)")
        .arg(lines, afterLast ? u"and a.kodebrg > "_qs + AfterRow : QString(),
             QString::number(rows));
}
