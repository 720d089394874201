/*
 * Keeps the database's own id in the "sumber" row of topsi. readSourceId reads it, renewSourceId
 * writes a fresh UUID in a transaction, and ensureSourceId makes one only when the read gives an
 * empty string.
 */
#include "SourceId.h"

#include "Database.h"
#include "Transaction.h"

#include <QUuid>

namespace {

const QString Key = QStringLiteral("sumber");

} // namespace

QString newSourceId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString readSourceId(Database &db)
{
    return db.scalar(QStringLiteral("select isi from topsi where ket=:k"), {{u":k"_qs, Key}})
        .toString();
}

QString renewSourceId(Database &db)
{
    const QString id = newSourceId();
    Transaction transaction(db);
    // Deleting first leaves only the new id under the key, whatever rows were there.
    db.execute(QStringLiteral("delete from topsi where ket=:k"), {{u":k"_qs, Key}});
    db.execute(QStringLiteral("insert into topsi(ket,isi) values(:k,:v)"),
               {{u":k"_qs, Key}, {u":v"_qs, id}});
    transaction.commit();
    return id;
}

QString ensureSourceId(Database &db)
{
    const QString id = readSourceId(db);
    return id.isEmpty() ? renewSourceId(db) : id;
}
