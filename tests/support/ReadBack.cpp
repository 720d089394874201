#include "ReadBack.h"

QStringList column(Database &db, const QString &sql, const Binds &binds)
{
    QStringList values;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QStringList queuedStatements(Database &db)
{
    QStringList statements;
    for (const QString &url : column(db, u"select teks from tantrian order by id"_qs))
        statements << requestStatement(url);
    return statements;
}
