/*
 * Reads every row of a report query as strings for the named columns. reportRows runs a fresh
 * query; keptReportRows reads the statement the connection keeps prepared.
 */
#include "ReportRows.h"

#include "Money.h"

#include <QSqlQuery>

namespace {

QList<QStringList> rowsOf(QSqlQuery &q, const QStringList &columns)
{
    QList<QStringList> result;
    while (q.next()) {
        QStringList row;
        for (const QString &column : columns) {
            const QVariant v = q.value(column);
            if (v.isNull()) { // a typed null would read as "0"
                row << QString();
                continue;
            }
            bool number = false;
            // Text that parses as a number is rewritten through Money as exact decimal text, so
            // amounts and quantities compare alike whatever type the driver returns; other text is
            // kept as read.
            v.toString().toDouble(&number);
            row << (number ? Money::fromVariant(v).toSqlText() : v.toString());
        }
        result << row;
    }
    return result;
}

} // namespace

QList<QStringList> reportRows(Database &db, const QString &sql, const Binds &binds,
                              const QStringList &columns)
{
    QSqlQuery q = db.exec(sql, binds);
    return rowsOf(q, columns);
}

QList<QStringList> keptReportRows(Database &db, const QString &sql, const Binds &binds,
                                  const QStringList &columns)
{
    QSqlQuery &q = db.execPrepared(sql, binds);
    const QList<QStringList> result = rowsOf(q, columns);
    // finish tells the driver that no more rows are read until the kept statement runs again.
    q.finish();
    return result;
}
