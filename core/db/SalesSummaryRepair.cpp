#include "SalesSummaryRepair.h"

#include "SalesSummary.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The day of a summary or day-total row as text: the first cell, after any mark.
QDate dayOfRow(const Dialect &dialect, const QString &row)
{
    const QString first = row.section(u'|', 0, 0);
    const QString day = first.section(u' ', -1);
    if (day.isEmpty())
        return {};
    return dialect.isMySql() ? QDate::fromString(day, Qt::ISODate)
                             : dialect.readDate(day.toLongLong());
}

} // namespace

bool namesSalesTables(const QString &sql)
{
    static const QRegularExpression salesTable(
        QStringLiteral("(?<![A-Za-z0-9_$])tjual_[md](?![A-Za-z0-9_$])"),
        QRegularExpression::CaseInsensitiveOption);
    return salesTable.match(sql).hasMatch();
}

QList<QDate> repairSalesSummary(Database &db)
{
    const QStringList kept = salesSummaryRows(db);
    const QStringList rebuilt = rebuiltSalesSummaryRows(db);
    const QSet<QString> keptSet(kept.begin(), kept.end());
    const QSet<QString> rebuiltSet(rebuilt.begin(), rebuilt.end());
    QList<QDate> days;
    const auto collect = [&](const QStringList &rows, const QSet<QString> &other) {
        for (const QString &row : rows) {
            const QDate day = other.contains(row) ? QDate() : dayOfRow(db.dialect(), row);
            if (day.isValid())
                days << day;
        }
    };
    collect(kept, rebuiltSet);
    collect(rebuilt, keptSet);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // A run of following days is renewed at once.
    for (qsizetype first = 0, last = 0; first < days.size(); first = ++last) {
        while (last + 1 < days.size() && days.at(last).daysTo(days.at(last + 1)) == 1)
            ++last;
        refreshSummaryDays(db, days.at(first), days.at(last));
    }
    return days;
}
