#include "ReportRows.h"

#include "Money.h"

#include <QSqlQuery>

QList<QStringList> reportRows(Database &db, const QString &sql, const Binds &binds,
                              const QStringList &columns)
{
    QList<QStringList> result;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QStringList row;
        for (const QString &column : columns) {
            const QVariant v = q.value(column);
            bool number = false;
            v.toString().toDouble(&number);
            row << (number && !v.isNull() ? Money::fromVariant(v).toSqlText() : v.toString());
        }
        result << row;
    }
    return result;
}
