/*
 * Reads a period's daily sales totals, turns each into a percent of the best day, and lays the
 * days out as grid cells. salesChartDays calls setChartPercents before returning, so callers
 * receive the percents already filled in.
 */
#include "SalesChart.h"

#include <QSqlQuery>

#include <algorithm>

QList<ChartDay> salesChartDays(Database &db, const ReportPeriod &period)
{
    // Under "sqlite-3" a sale's date holds the moment it was entered: group by its day.
    const QString day = db.dialect().isMySql() ? QStringLiteral("tgljual")
                                               : QStringLiteral("date(tgljual,'unixepoch')");
    const QVariantList bounds = period.bounds(db.dialect());
    QSqlQuery q =
        db.exec(QStringLiteral("select %1 as hari,sum(nilaijual) as nilai from tjual_m "
                               "where not coalesce(sts,'') in ('Diedit','Dibatalkan') "
                               "and tgljual between :a and :b group by %1 order by hari")
                    .arg(day),
                {{QStringLiteral(":a"), bounds.at(0)}, {QStringLiteral(":b"), bounds.at(1)}});
    QList<ChartDay> days;
    while (q.next())
        days.append({q.value(0).toDate(), Money::fromVariant(q.value(1))});
    setChartPercents(days);
    return days;
}

void setChartPercents(QList<ChartDay> &days)
{
    Money best;
    for (const ChartDay &d : days)
        best = std::max(best, d.total);
    for (ChartDay &d : days) {
        // A total of zero or less, or a best of zero or less, gives 0, so there is never a
        // division by zero.
        if (best.raw() <= 0 || d.total.raw() <= 0) {
            d.percent = 0;
            continue;
        }
        // Multiplying in 128 bits keeps raw*100 from overflowing. For example, 150 over a best of
        // 400 is 37.5, which rounds half to even to 38.
        const __int128 share =
            divideRounded(__int128(d.total.raw()) * 100, best.raw(), Rounding::HalfEven);
        d.percent = int(std::min<__int128>(share, 100));
    }
}

GridCells salesChartCells(const QList<ChartDay> &days)
{
    GridCells cells{{QStringLiteral("No."), QStringLiteral("Tanggal"), QStringLiteral("Omset"),
                     QStringLiteral("Prosentase"), QStringLiteral("Grafik")}};
    int number = 0;
    for (const ChartDay &d : days)
        cells.append({QString::number(++number), d.day.toString(QStringLiteral("dd/MM/yyyy")),
                      d.total.toDisplay(), QString::number(d.percent) + u'%', QString()});
    return cells;
}
