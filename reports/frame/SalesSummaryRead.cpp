#include "SalesSummaryRead.h"

#include "DocumentVersion.h"
#include "SalesSummary.h"

std::optional<ReportQuery> summedSalesParts(const ReportPeriod &period, const Dialect &dialect,
                                            const QString &prefix, bool perItem,
                                            const QString &items)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const QVariantList bounds = period.bounds(dialect);
    const QString p = u':' + prefix;
    // The lines' sums of one end of the period, per item.
    const QString lineSums =
        QStringLiteral(
            "select a.kodebrg as kodebrg,sum(a.jumlah*a.kali) as jml,sum(a.direturn*a.kali) as rtr,"
            "sum((a.jumlah-a.direturn)*a.kali) as jumlah,sum(a.total) as totalnilai,"
            "sum((a.jumlah-a.direturn)*a.hargaakhir) as nilaijual,"
            "sum((a.jumlah-a.direturn)*a.hargabeli) as nilaibeli,"
            "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)) as laba,max(a.id) as lastid,"
            "sum(a.jumlah-a.direturn) as jmlsat,count(*) as baris "
            "from tjual_d a left join tjual_m h on a.nojual=h.nojual where ")
        + notReplacedOrCancelled(u"h.sts"_qs)
        + (items.isEmpty() ? QString() : u" and a.kodebrg"_qs + items)
        + u" and h.tgljual>=%1 and h.tgljual%2%3 group by "
          "a.kodebrg"_qs;
    // The summary's days, summed per item as its item-ordered index gives them, or the day
    // totals summed for a page without rows per item.
    const QString summarySums = QStringLiteral(
        "sum(s.jml) as jml,sum(s.rtr) as rtr,sum(s.jumlah) as jumlah,sum(s.totalnilai) as "
        "totalnilai,sum(s.nilaijual) as nilaijual,sum(s.nilaibeli) as nilaibeli,sum(s.laba) as "
        "laba,max(s.idakhir) as lastid,sum(s.jmlsat) as jmlsat,sum(s.baris) as baris from ");
    ReportQuery query;
    query.sql =
        (perItem ? u"select s.kodebrg as kodebrg,"_qs : u"select null as kodebrg,"_qs) + summarySums
        + (perItem ? SalesSummaryTable + u" s"_qs + dialect.byIndex(u"tringkasjual_barang"_qs)
                   : DayTotalsTable + u" s"_qs)
        + u" where s.hari>=%1f and s.hari<%1t"_qs.arg(p)
        + (items.isEmpty() ? QString() : u" and s.kodebrg"_qs + items)
        + (perItem ? u" group by s.kodebrg"_qs : QString()) + u" union all "_qs
        + lineSums.arg(p + u"a"_qs, u"<"_qs, p + u"f"_qs) + u" union all "_qs
        + lineSums.arg(p + u"t"_qs, u"<="_qs, p + u"b"_qs);
    query.binds = {{p + u"f"_qs, dialect.date(period.from.addDays(1))},
                   {p + u"t"_qs, dialect.date(period.to)},
                   {p + u"a"_qs, bounds.at(0)},
                   {p + u"b"_qs, bounds.at(1)}};
    return query;
}

std::optional<ReportQuery> soldItemCodes(const ReportPeriod &period, const Dialect &dialect)
{
    if (period.from.daysTo(period.to) < 2)
        return std::nullopt;
    const QVariantList bounds = period.bounds(dialect);
    const QString endDay = u" union select a.kodebrg from tjual_d a left join tjual_m h on "
                           "a.nojual=h.nojual where "_qs
                           + notReplacedOrCancelled(u"h.sts"_qs)
                           + u" and h.tgljual>=%1 and h.tgljual%2%3"_qs;
    return ReportQuery{
        u"select s.kodebrg as kodebrg from (select kodebrg,min(hari) as hari from "_qs
            + SalesSummaryTable + dialect.byIndex(u"tringkasjual_barang"_qs)
            + u" where hari>=:cf and hari<:ct group by kodebrg) s"_qs
            + endDay.arg(u":ca"_qs, u"<"_qs, u":cf"_qs)
            + endDay.arg(u":ct"_qs, u"<="_qs, u":cb"_qs),
        {{u":cf"_qs, dialect.date(period.from.addDays(1))},
         {u":ct"_qs, dialect.date(period.to)},
         {u":ca"_qs, bounds.at(0)},
         {u":cb"_qs, bounds.at(1)}}};
}
