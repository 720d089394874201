/*
 * Finds statements that name the sales tables, and renews only the summary days that differ from a
 * rebuild.
 */
#include "SalesSummaryRepair.h"

#include "SalesSummary.h"

#include <QRegularExpression>

bool namesSalesTables(const QString &sql)
{
    // The lookarounds keep longer names such as `xtjual_m` or `tjual_m2` from matching.
    static const QRegularExpression salesTable(
        QStringLiteral("(?<![A-Za-z0-9_$])tjual_[md](?![A-Za-z0-9_$])"),
        QRegularExpression::CaseInsensitiveOption);
    return salesTable.match(sql).hasMatch();
}

QList<QDate> repairSalesSummary(Database &db)
{
    const QList<QDate> days = differingSummaryDays(db);
    refreshSummaryDays(db, days);
    return days;
}
