/*
 * Changes rows of toutbox, either by id or by period. The period functions build their condition
 * and binds with BrowserPeriod's helpers on the database's dialect.
 */
#include "OutboxRows.h"

#include "BrowserPeriod.h"
#include "OutboxStatus.h"

void resendOutboxMessage(Database &db, qint64 id)
{
    // Resending only sets sts back to OutboxQueued for that row.
    db.execute(QStringLiteral("update toutbox set sts=:s where id=:id"),
               {{QStringLiteral(":s"), OutboxQueued}, {QStringLiteral(":id"), id}});
}

void deleteOutboxMessage(Database &db, qint64 id)
{
    db.execute(QStringLiteral("delete from toutbox where id=:id"), {{QStringLiteral(":id"), id}});
}

int countOutboxPeriod(Database &db, const QDate &from, const QDate &to)
{
    return db
        .scalar(QStringLiteral("select count(*) from toutbox where 1=1 ")
                    + periodCondition(u"tgl"_qs),
                periodBinds(db.dialect(), from, to))
        .toInt();
}

int deleteOutboxPeriod(Database &db, const QDate &from, const QDate &to)
{
    // The count and the delete use the same condition and binds, so the count shown first matches
    // what is deleted.
    return db.execute(QStringLiteral("delete from toutbox where 1=1 ") + periodCondition(u"tgl"_qs),
                      periodBinds(db.dialect(), from, to));
}
