#pragma once

// What the sales summary's files share of its statements: the columns of its tables, the sums
// their rows hold, the conditions on their days and items, and the hold of a renewal's days.

#include "SalesSummary.h"

inline const QString SummaryColumns = QStringLiteral(
    "hari,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,jmlsat,idakhir,baris");
inline const QString DayColumns =
    QStringLiteral("hari,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,jmlsat,idakhir,baris");
inline const QString MonthColumns = u"bulan"_qs + SummaryColumns.mid(4);
// The sums of money and quantities among the columns after the key, then the two counts.
inline constexpr int SumColumnCount = 8;

// The sums of the current sales' lines `a` (headers `b`).
inline const QString LineSums = QStringLiteral(
    "sum(a.jumlah*a.kali),sum(a.direturn*a.kali),sum((a.jumlah-a.direturn)*a.kali),"
    "sum(a.total),sum((a.jumlah-a.direturn)*a.hargaakhir),sum((a.jumlah-a.direturn)*a.hargabeli),"
    "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)),sum(a.jumlah-a.direturn),max(a.id),"
    "count(*)");
// The same sums per item, after the day's column.
inline const QString SummarySums = u"a.kodebrg,"_qs + LineSums;
// The sums of summary rows, for the day totals.
inline const QString RowSums =
    QStringLiteral("sum(jml),sum(rtr),sum(jumlah),sum(totalnilai),sum(nilaijual),"
                   "sum(nilaibeli),sum(laba),sum(jmlsat),max(idakhir),sum(baris)");

// Days of the day totals: a condition on `hari` (none: every day) and its values.
struct DaySpan {
    QString where;
    Binds binds;
};

inline DaySpan daysFromTo(const Dialect &d, const QDate &from, const QDate &to)
{
    return {u" where hari>=:f and hari<:t"_qs,
            {{u":f"_qs, d.date(from)}, {u":t"_qs, d.date(to.addDays(1))}}};
}

// Each day of from..to named, a value a day.
inline DaySpan daysListed(const Dialect &d, const QDate &from, const QDate &to)
{
    DaySpan days;
    QStringList names;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        names << u":d"_qs + QString::number(names.size());
        days.binds.append({names.last(), d.date(day)});
    }
    days.where = u" where hari in ("_qs + names.join(u',') + u')';
    return days;
}

// A condition on the item column naming the codes (a null code: the lines without one), its
// values named :k0, :k1...; empty when none is named.
inline DaySpan itemsNamed(const QString &column, const QStringList &codes)
{
    DaySpan items;
    QStringList names;
    QStringList alternatives;
    for (const QString &code : codes) {
        if (code.isNull()) {
            alternatives << column + u" is null"_qs;
            continue;
        }
        names << u":k"_qs + QString::number(names.size());
        items.binds.append({names.last(), code});
    }
    if (!names.isEmpty())
        alternatives << column + u" in ("_qs + names.join(u',') + u')';
    if (!alternatives.isEmpty())
        items.where = u" and ("_qs + alternatives.join(u" or "_qs) + u')';
    return items;
}

// The month rows of the summary's day rows that meet `where` (on `hari`, from "where").
inline QString monthRowsSelect(const Dialect &d, const QString &where)
{
    const QString month = summaryMonthOf(d, u"hari"_qs);
    return u"select "_qs + month + u",kodebrg,"_qs + RowSums + u" from "_qs + SalesSummaryTable
           + where + u" group by "_qs + month + u",kodebrg"_qs;
}

// A bound money value: MariaDB would take the text as a double where a sum adds it.
inline QString boundMoney(const Dialect &d, const QString &name)
{
    return d.isMySql() ? u"cast("_qs + name + u" as decimal(19,4))"_qs : name;
}

// Takes the days' totals first, as a till's save of a day takes its day's (moveDayTotal): a
// save that would move their rows waits there until the renewal commits, and reads them afresh
// after it, while the renewal's reads, made after its hold, see every save before it whole. A
// day without a total gets an empty one (no lines) for the renewal's length. Each total is
// locked by its key alone: no range, so no day past them.
void holdDays(Database &db, QList<QDate> days);
