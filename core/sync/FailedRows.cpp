#include "FailedRows.h"

#include "Database.h"
#include "DbError.h"
#include "RemoteQueue.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

const QString Resent = QStringLiteral("kirim ulang");
const QString Dropped = QStringLiteral("buang");

// Marks an open row as handled and returns its request; a row handled meanwhile (by
// another station) is refused.
QString closeRow(Database &db, qint64 id, const QString &action, const QString &userId,
                 const QDateTime &now)
{
    const int closed =
        db.execute(QStringLiteral("update tantriangagal set tindakan=:a,userid=:u,tgltindakan=:t "
                                  "where id=:id and tindakan=''"),
                   {{QStringLiteral(":a"), action},
                    {QStringLiteral(":u"), userId},
                    {QStringLiteral(":t"), db.dialect().dateTime(now)},
                    {QStringLiteral(":id"), id}});
    if (closed != 1)
        throw DbError(QStringLiteral("Data gagal kirim ini sudah ditangani atau tidak ada lagi."));
    return db
        .scalar(QStringLiteral("select teks from tantriangagal where id=:id"),
                {{QStringLiteral(":id"), id}})
        .toString();
}

} // namespace

void moveToFailedRows(Database &db, qint64 queueId, const QString &reason, const QDateTime &now)
{
    Transaction transaction(db);
    const Binds id{{QStringLiteral(":id"), queueId}};
    db.execute(QStringLiteral("insert into tantriangagal(idtrx,teks,alasan,tgl) "
                              "select idtrx,teks,:alasan,:tgl from tantrian where id=:id"),
               {{QStringLiteral(":alasan"), reason},
                {QStringLiteral(":tgl"), db.dialect().dateTime(now)},
                id.first()});
    db.execute(QStringLiteral("delete from tantrian where id=:id"), id);
    transaction.commit();
}

QList<FailedRow> openFailedRows(Database &db)
{
    QList<FailedRow> rows;
    QSqlQuery q = db.exec(QStringLiteral(
        "select id,idtrx,teks,alasan,tgl from tantriangagal where tindakan='' order by id"));
    while (q.next()) {
        rows.append({q.value(0).toLongLong(), q.value(1).toString(),
                     requestStatement(q.value(2).toString()), q.value(3).toString(),
                     db.dialect().readDateTime(q.value(4))});
    }
    return rows;
}

QString resendFailedRow(Database &db, const QString &baseUrl, qint64 id, const QString &userId,
                        const QDateTime &now)
{
    Transaction transaction(db);
    const QString teks = closeRow(db, id, Resent, userId, now);
    const QString idtrx = queueRemoteSql(db, baseUrl, requestStatement(teks));
    transaction.commit();
    return idtrx;
}

void dropFailedRow(Database &db, qint64 id, const QString &userId, const QDateTime &now)
{
    Transaction transaction(db);
    closeRow(db, id, Dropped, userId, now);
    transaction.commit();
}
