#include "PendingFill.h"

#include "Database.h"

#include <QVariant>

namespace {

QString fillKey(const QString &table, const QString &column)
{
    return QStringLiteral("isi tertunda %1.%2").arg(table, column);
}

} // namespace

void markPendingFill(Database &db, const QString &table, const QString &column)
{
    clearPendingFill(db, table, column);
    db.execute(QStringLiteral("insert into topsi(ket,isi) values(:k,'1')"),
               {{QStringLiteral(":k"), fillKey(table, column)}});
}

bool fillPending(Database &db, const QString &table, const QString &column)
{
    return db.scalar(QStringLiteral("select 1 from topsi where ket=:k"),
                     {{QStringLiteral(":k"), fillKey(table, column)}})
        .isValid();
}

void clearPendingFill(Database &db, const QString &table, const QString &column)
{
    db.execute(QStringLiteral("delete from topsi where ket=:k"),
               {{QStringLiteral(":k"), fillKey(table, column)}});
}
