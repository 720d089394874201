#include "ReadBack.h"

QStringList column(Database &db, const QString &sql, const Binds &binds)
{
    QStringList values;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QString requestStatement(const QString &requestUrl)
{
    const QString base64 = requestUrl.section(u"?query="_qs, 1).section(u'&', 0, 0);
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

QStringList queuedStatements(Database &db)
{
    QStringList statements;
    for (const QString &url : column(db, u"select teks from tantrian order by id"_qs))
        statements << requestStatement(url);
    return statements;
}
