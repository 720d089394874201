#include "RemoteQueue.h"

#include "Database.h"
#include "DbError.h"
#include "Transaction.h"

#include <QSqlQuery>

QString syncBaseUrl(const QString &webUrl)
{
    return webUrl + QStringLiteral("?query=");
}

QString syncRequestUrl(const QString &baseUrl, const QString &statement, const QString &request,
                       const QString &idtrx)
{
    return baseUrl + QString::fromLatin1(statement.toUtf8().toBase64())
           + QStringLiteral("&request=") + request + QStringLiteral("&idtrx=") + idtrx;
}

std::optional<QString> replyIdtrx(const QString &reply)
{
    if (!reply.startsWith(u"IDTRX ="))
        return std::nullopt;
    return reply.mid(8, 10);
}

bool replyReportsExecution(const QString &reply)
{
    return reply.contains(u"Execution successfully");
}

QString replyRows(const QString &reply)
{
    return reply.mid(22);
}

QString queueIdText(qint64 number)
{
    return QString::number(number).rightJustified(10, u'0');
}

QString nextQueueId(Database &db)
{
    const QVariant last =
        db.scalar(QStringLiteral("select id from tantrian order by id desc limit 1"));
    return queueIdText(last.isValid() ? last.toLongLong() + 1 : 1);
}

QString queueRemoteSql(Database &db, const QString &baseUrl, const QString &statement)
{
    Transaction transaction(db);
    // The row is numbered first; its id then names it in the URL.
    // Every write queues its copy: both statements are prepared once.
    QSqlQuery &insert =
        db.execPrepared(QStringLiteral("insert into tantrian(idtrx,teks) values('','')"));
    const qint64 id = insert.lastInsertId().toLongLong();
    insert.finish();
    if (id <= 0)
        throw DbError(QStringLiteral("Nomor antrian tidak terbaca"), QStringLiteral("tantrian"));
    const QString idtrx = queueIdText(id);
    db.execPrepared(QStringLiteral("update tantrian set idtrx=:idtrx,teks=:teks where id=:id"),
                    {{QStringLiteral(":idtrx"), idtrx},
                     {QStringLiteral(":teks"),
                      syncRequestUrl(baseUrl, statement, QStringLiteral("exec"), idtrx)},
                     {QStringLiteral(":id"), id}})
        .finish();
    transaction.commit();
    return idtrx;
}
