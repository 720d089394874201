#include "ProfitBatches.h"

#include "DocumentVersion.h"
#include "SalesSummary.h"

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

std::optional<ReportQuery> summedItemParts(const ReportPeriod &period, const Dialect &dialect,
                                           const QString &items)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const QVariantList bounds = period.bounds(dialect);
    // Each part keeps to the items itself: no statement carries a condition into a grouped
    // union from outside it.
    // The lines' sums of one end of the period, per item.
    const auto lineSums = [&items](const QString &from, const QString &before, const QString &to) {
        return u"select a.kodebrg as kodebrg,sum(a.jumlah*a.kali) as jml,sum(a.direturn*a.kali) as "
               "rtr,sum((a.jumlah-a.direturn)*a.kali) as jumlah,sum(a.total) as totalnilai,"
               "sum((a.jumlah-a.direturn)*a.hargaakhir) as nilaijual,"
               "sum((a.jumlah-a.direturn)*a.hargabeli) as nilaibeli,"
               "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)) as laba,max(a.id) as lastid "
               "from tjual_d a left join tjual_m h on a.nojual=h.nojual where "_qs
               + notReplacedOrCancelled(u"h.sts"_qs) + u" and a.kodebrg"_qs + items
               + u" and h.tgljual>="_qs + from + u" and h.tgljual"_qs + before + to
               + u" group by a.kodebrg"_qs;
    };
    ReportQuery query;
    query.sql =
        u"select s.kodebrg as kodebrg,sum(s.jml) as jml,sum(s.rtr) as rtr,sum(s.jumlah) "
        "as jumlah,sum(s.totalnilai) as totalnilai,sum(s.nilaijual) as nilaijual,"
        "sum(s.nilaibeli) as nilaibeli,sum(s.laba) as laba,max(s.idakhir) as lastid from "_qs
        + SalesSummaryTable + u" s"_qs + dialect.byIndex(u"tringkasjual_barang"_qs)
        + u" where s.kodebrg"_qs + items
        + u" and s.hari>=:sf and s.hari<:st group by s.kodebrg union all "_qs
        + lineSums(u":sa"_qs, u"<"_qs, u":sf"_qs) + u" union all "_qs
        + lineSums(u":st"_qs, u"<="_qs, u":sb"_qs);
    query.binds = {{u":sf"_qs, dialect.date(period.from.addDays(1))},
                   {u":st"_qs, dialect.date(period.to)},
                   {u":sa"_qs, bounds.at(0)},
                   {u":sb"_qs, bounds.at(1)}};
    return query;
}
