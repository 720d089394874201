#include "SalesSummaryRead.h"

#include "FirstScreen.h"
#include "SalesSummary.h"

namespace {

// A period as the summary reads it: its whole months from the month rows where they are kept,
// the days before and after them (or every day) from the day rows. Each condition on the alias
// `s` with its bound values.
struct PeriodParts {
    QString months; // empty: no whole month
    QString edges;  // empty: the whole months are the period
    Binds binds;
};

PeriodParts periodParts(const ReportPeriod &period, const Dialect &dialect, const QString &p)
{
    const QDate &from = period.from, &to = period.to;
    const QDate firstWhole = from.day() == 1 ? from : from.addDays(1 - from.day()).addMonths(1);
    const QDate lastWholeEnd = to.addDays(1).day() == 1 ? to : to.addDays(-to.day());
    PeriodParts parts;
    if (firstWhole > lastWholeEnd || !keepsMonthRows(dialect)) {
        parts.edges = u"s.hari>=%1f and s.hari<=%1t"_qs.arg(p);
        parts.binds = {{p + u"f"_qs, dialect.date(from)}, {p + u"t"_qs, dialect.date(to)}};
        return parts;
    }
    parts.months = u"s.bulan>=%1mf and s.bulan<=%1mt"_qs.arg(p);
    parts.binds = {{p + u"mf"_qs, dialect.date(firstWhole)},
                   {p + u"mt"_qs, dialect.date(lastWholeEnd.addDays(1 - lastWholeEnd.day()))}};
    QStringList edges;
    if (from < firstWhole) {
        edges << u"s.hari>=%1f and s.hari<%1mf"_qs.arg(p);
        parts.binds.append({p + u"f"_qs, dialect.date(from)});
    }
    if (lastWholeEnd < to) {
        edges << u"s.hari>%1me and s.hari<=%1t"_qs.arg(p);
        parts.binds +=
            Binds{{p + u"me"_qs, dialect.date(lastWholeEnd)}, {p + u"t"_qs, dialect.date(to)}};
    }
    if (!edges.isEmpty())
        parts.edges = u'(' + edges.join(u" or "_qs) + u')';
    return parts;
}

// An item is sold in the period when it has a row of its whole months or of its edge days
// (`same` compares a row's code with the item's).
QString soldInParts(const PeriodParts &parts, const Dialect &dialect, const QString &same)
{
    QStringList found;
    const auto rowOf = [&](const QString &table, const QString &index, const QString &where) {
        return u"(select 1 from "_qs + table + u" s"_qs + dialect.byIndex(index)
               + u" where s.kodebrg"_qs + same + u" and "_qs + where + u" limit 1) is not null"_qs;
    };
    if (!parts.months.isEmpty())
        found << rowOf(MonthRowsTable, u"tringkasbulan_kode"_qs, parts.months);
    if (!parts.edges.isEmpty())
        found << rowOf(SalesSummaryTable, u"tringkasjual_barang"_qs, parts.edges);
    return u'(' + found.join(u" or "_qs) + u')';
}

} // namespace

std::optional<ReportQuery> soldInPeriod(const ReportPeriod &period, const Dialect &dialect,
                                        const QString &same)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const PeriodParts parts = periodParts(period, dialect, u":c"_qs);
    return ReportQuery{soldInParts(parts, dialect, same), parts.binds};
}

std::optional<ReportQuery> summedSalesParts(const ReportPeriod &period, const Dialect &dialect,
                                            const QString &prefix, bool perItem,
                                            const QString &items)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const QString p = u':' + prefix;
    // The summary's days, summed per item as its item-ordered index gives them, or the day
    // totals summed for a page without rows per item. The period's bounds hold its first and
    // last days whole under both protocols, as the summary's days do.
    const QString summarySums = QStringLiteral(
        "sum(s.jml) as jml,sum(s.rtr) as rtr,sum(s.jumlah) as jumlah,sum(s.totalnilai) as "
        "totalnilai,sum(s.nilaijual) as nilaijual,sum(s.nilaibeli) as nilaibeli,sum(s.laba) as "
        "laba,max(s.idakhir) as lastid,sum(s.jmlsat) as jmlsat,sum(s.baris) as baris from ");
    if (!perItem)
        return ReportQuery{
            u"select null as kodebrg,"_qs + summarySums + DayTotalsTable
                + u" s where s.hari>=%1f and s.hari<=%1t"_qs.arg(p),
            {{p + u"f"_qs, dialect.date(period.from)}, {p + u"t"_qs, dialect.date(period.to)}}};
    // A year's whole months come from the month rows, a third of its day rows; the edge days
    // from the day rows, by item for a few items, in day order for every item.
    const PeriodParts parts = periodParts(period, dialect, p);
    const QString kept = items.isEmpty() ? QString() : u" and s.kodebrg"_qs + items;
    const auto part = [&](const QString &table, const QString &index, const QString &where) {
        return u"select s.kodebrg as kodebrg,"_qs + summarySums + table + u" s"_qs
               + dialect.byIndex(index) + u" where "_qs + where + kept + u" group by s.kodebrg"_qs;
    };
    QStringList selects;
    if (!parts.months.isEmpty())
        selects << part(MonthRowsTable, u"tringkasbulan_barang"_qs, parts.months);
    if (!parts.edges.isEmpty())
        selects << part(SalesSummaryTable,
                        items.isEmpty() && !parts.months.isEmpty() ? u"tringkasjual_hari"_qs
                                                                   : u"tringkasjual_barang"_qs,
                        parts.edges);
    return ReportQuery{selects.join(u" union all "_qs), parts.binds};
}

std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect,
                                         const std::optional<SoldCodesBatch> &batch)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const PeriodParts parts = periodParts(period, dialect, u":c"_qs);
    const auto soldIn = [&](const QString &same) { return soldInParts(parts, dialect, same); };
    // A batch's start and end on the codes `code`.
    const auto afterLast = [&](const QString &code) {
        return batch && batch->afterLast ? u" and "_qs + code + u" > "_qs + AfterRow : QString();
    };
    const auto limit = [&](const QString &code) {
        return batch ? u" order by "_qs + code + u" limit "_qs + QString::number(batch->rows)
                     : QString();
    };
    const Binds itemBinds = batch ? batch->items.binds : Binds{};
    // MariaDB's grouping steps from item to item on the narrow item index of the months (its
    // min() lets it skip within an item); SQLite, which keeps no month rows, would read every
    // day of every item, so it steps itself and looks up each item's days (the lines without a
    // code are one item more). MariaDB's tests sit in the grouping's HAVING: a kept statement
    // that wraps a derived table of the codes tested in its WHERE fails when run again.
    if (!dialect.isMySql()) {
        const ReportQuery codes{
            dialect.distinctValues(SalesSummaryTable, u"kodebrg"_qs, soldIn(u"=o.kodebrg"_qs))
                + u" union all select null where "_qs + soldIn(u" is null"_qs),
            parts.binds};
        if (!batch)
            return codes;
        return ReportQuery{u"select u.kodebrg as kodebrg from ("_qs + codes.sql
                               + u") u left join tm_barang c on c.kodebrg=u.kodebrg where 1=1 "_qs
                               + batch->items.sql + afterLast(u"u.kodebrg"_qs)
                               + limit(u"u.kodebrg"_qs),
                           codes.binds + itemBinds};
    }
    // The candidates: the codes of the month rows of every month the period touches. A batch
    // keeps its items' choices and its start inside the grouping, which then stops after its
    // rows instead of grouping and sorting the whole period first.
    const QString chosen = batch && !batch->items.sql.trimmed().isEmpty()
                               ? u" and (select 1 from tm_barang c where c.kodebrg=o.kodebrg "_qs
                                     + batch->items.sql + u" limit 1) is not null"_qs
                               : QString();
    const Binds binds =
        parts.binds
        + Binds{{u":cbf"_qs, dialect.date(period.from.addDays(1 - period.from.day()))},
                {u":cbt"_qs, dialect.date(period.to.addDays(1 - period.to.day()))}};
    return ReportQuery{u"select o.kodebrg as kodebrg from "_qs + MonthRowsTable + u" o"_qs
                           + dialect.byIndex(u"tringkasbulan_kode"_qs)
                           + u" where o.bulan>=:cbf and o.bulan<=:cbt"_qs
                           + afterLast(u"o.kodebrg"_qs)
                           + u" group by o.kodebrg having min(o.bulan) is not null and "_qs
                           + soldIn(u"<=>o.kodebrg"_qs) + chosen + limit(u"o.kodebrg"_qs),
                       binds + itemBinds};
}
