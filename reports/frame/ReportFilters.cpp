/*
 * Builds the shared parts of report queries: combo filter lines and period conditions written into
 * QueryLines, each report's summed total, and the filter row written to tlap. setPeriodLine pairs
 * the text from periodCondition with the two values from ReportPeriod::bounds, so the line's
 * placeholder 0 takes the start and placeholder 1 the end.
 */
#include "ReportFilters.h"

#include "Clock.h"

#include <QSqlQuery>

QString semua()
{
    return QStringLiteral("Semua");
}

QString noFilter()
{
    return QStringLiteral("and 1=1");
}

void setComboLine(QueryLines &lines, int line, const QString &prefix, const QString &text,
                  const QString &neutral)
{
    // Only the exact text "Semua" counts as no filter. With prefix "and d.kategori=" and text
    // "Makanan", the line becomes the prefix plus the line's placeholder, and that placeholder is
    // bound to "Makanan".
    if (text == semua())
        lines.setLine(line, neutral);
    else
        lines.setLine(line, prefix + QueryLines::placeholder(line), text);
}

ReportPeriod ReportPeriod::today()
{
    const QDate day = Clock::today();
    return {day, day};
}

ReportPeriod ReportPeriod::thisMonth()
{
    const QDate today = Clock::today();
    // In a 30-day month, the 1st plus one month is the 1st of the next month, and one day less is
    // the 30th.
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

QVariantList ReportPeriod::bounds(const Dialect &dialect) const
{
    // Under MySQL the bounds are the bare days, so both ends are whole days.
    if (dialect.isMySql())
        return {dialect.date(from), dialect.date(to)};
    // Elsewhere, the bounds run from 00:00:00 on the first day to 23:59:59 on the last, so any
    // time on the last day still falls inside them.
    return {dialect.dateTime(QDateTime(from, QTime(0, 0))),
            dialect.dateTime(QDateTime(to, QTime(23, 59, 59)))};
}

QString ReportPeriod::caption() const
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return from.toString(format) + QStringLiteral(" s/d ") + to.toString(format);
}

void setPeriodLine(QueryLines &lines, int line, const QString &column, const ReportPeriod &period,
                   const Dialect &dialect, PeriodForm form)
{
    lines.setLineValues(line, periodCondition(line, column, form), period.bounds(dialect));
}

QString periodCondition(int line, const QString &column, PeriodForm form)
{
    const QString start = QueryLines::placeholder(line, 0);
    const QString end = QueryLines::placeholder(line, 1);
    // Range writes the column twice, which is why %1 appears twice in the template.
    return form == PeriodForm::Between
        ? QStringLiteral("and %1 between %2 and %3").arg(column, start, end)
        : QStringLiteral("and %1 >= %2 and %1 <= %3").arg(column, start, end);
}

Money reportTotal(Database &db, const QString &sql, const Binds &binds)
{
    const QVariant sum = db.scalar(sql, binds);
    // SUM over no rows gives NULL, which is read as Money(), that is zero.
    return sum.isNull() ? Money() : Money::fromVariant(sum);
}

QString totalCaption(const QString &prefix, const Money &total)
{
    return prefix + total.toDisplay();
}

void writeFilterRow(Database &db, const ReportFilterRow &row)
{
    Binds binds{{QStringLiteral(":userid"), row.userid}, {QStringLiteral(":kategori"), row.kategori},
                {QStringLiteral(":subkat"), row.subkat}};
    // The update has no condition, so it writes every row that tlap holds.
    QString sql = QStringLiteral("update tlap set userid=:userid,kategori=:kategori,subkat=:subkat");
    // c1 is written only when the row carries it; otherwise the column keeps its earlier value.
    if (row.c1) {
        sql += QStringLiteral(",c1=:c1");
        binds.append({QStringLiteral(":c1"), *row.c1});
    }
    db.execute(sql, binds);
}
