#include "SalesSummaryRead.h"

#include "SalesSummary.h"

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
    return ReportQuery{
        (perItem ? u"select s.kodebrg as kodebrg,"_qs : u"select null as kodebrg,"_qs) + summarySums
            + (perItem ? SalesSummaryTable + u" s"_qs + dialect.byIndex(u"tringkasjual_barang"_qs)
                       : DayTotalsTable + u" s"_qs)
            + u" where s.hari>=%1f and s.hari<=%1t"_qs.arg(p)
            + (items.isEmpty() ? QString() : u" and s.kodebrg"_qs + items)
            + (perItem ? u" group by s.kodebrg"_qs : QString()),
        {{p + u"f"_qs, dialect.date(period.from)}, {p + u"t"_qs, dialect.date(period.to)}}};
}

std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const Binds days{{u":cf"_qs, dialect.date(period.from)}, {u":ct"_qs, dialect.date(period.to)}};
    // MariaDB's grouping steps from item to item on the item-ordered index; SQLite's would
    // read every day of every item, so it steps itself and looks up each item's days (the
    // lines without a code are one item more).
    if (!dialect.isMySql()) {
        const QString soldIn = u"exists(select 1 from "_qs + SalesSummaryTable
                               + u" s where s.kodebrg%1 and s.hari>=:cf and s.hari<=:ct)"_qs;
        return ReportQuery{
            dialect.distinctValues(SalesSummaryTable, u"kodebrg"_qs, soldIn.arg(u"=o.kodebrg"_qs))
                + u" union all select null where "_qs + soldIn.arg(u" is null"_qs),
            days};
    }
    return ReportQuery{u"select s.kodebrg as kodebrg from (select kodebrg,min(hari) as hari from "_qs
                           + SalesSummaryTable + dialect.byIndex(u"tringkasjual_barang"_qs)
                           + u" where hari>=:cf and hari<=:ct group by kodebrg) s"_qs,
                       days};
}
