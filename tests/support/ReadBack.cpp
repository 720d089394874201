/*
 * Runs a query through Database::exec and turns its rows into lists of text for comparison.
 * queuedStatements combines column with requestStatement to decode the queue table in id order.
 */
#include "ReadBack.h"

#include "Money.h"

#include <QSqlRecord>

QStringList column(Database &db, const QString &sql, const Binds &binds)
{
    QStringList values;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QStringList figures(Database &db, const QString &sql, const Binds &binds)
{
    QStringList rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // A cell counts as a number when it is not a string, or when its text parses as money.
            // So a driver that returns a number as text and one that returns it as a number give
            // the same cell.
            const bool number = v.typeId() != QMetaType::QString || Money::parse(v.toString());
            cells << (number ? Money::fromVariant(v).toSqlText() : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList queuedStatements(Database &db)
{
    QStringList statements;
    for (const QString &url : column(db, u"select teks from tantrian order by id"_qs))
        statements << requestStatement(url);
    return statements;
}
