#include "StartupDb.h"

#include "Database.h"
#include "SchemaCheck.h"
#include "SchemaDdl.h"

#include <QSqlDatabase>
#include <QStringList>

namespace {

void renumber(Database &db, const QString &counter, const QString &table)
{
    const QVariant last =
        db.scalar(QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(counter, table));
    db.execute(QStringLiteral("update tnomor set %1=:n").arg(counter),
               {{QStringLiteral(":n"), last.isValid() ? last.toLongLong() : 0}});
}

} // namespace

void ensureCounterTable(Database &db)
{
    if (!db.dialect().isMySql() || tableExists(db, QStringLiteral("tnomor")))
        return;
    db.execDirect(createTableStatement(*findTable(u"tnomor"), localTarget(db.protocol())));
    db.execute(QStringLiteral("insert into tnomor values(0,0,0,0)"));
}

void ensureIndexes(Database &db)
{
    const QStringList present = db.handle().tables();
    const DdlTarget target = localTarget(db.protocol());
    for (const Table &table : tablesFor(target)) {
        if (!present.contains(QLatin1StringView(table.name), Qt::CaseInsensitive))
            continue;
        for (const QString &statement : createIndexStatements(table, target))
            db.execDirect(statement);
    }
}

void renumberCounters(Database &db)
{
    renumber(db, QStringLiteral("nojual"), QStringLiteral("tjual_m"));
    renumber(db, QStringLiteral("nobeli"), QStringLiteral("tbeli_m"));
}

void deleteExpiredSerials(Database &db, const QDate &today)
{
    // xpr holds 'yyyy/mm/dd' text under both protocols; an empty one is no expiry.
    db.execute(QStringLiteral("delete from tbarcode where xpr <= :d and xpr <> ''"),
               {{QStringLiteral(":d"), today.toString(QStringLiteral("yyyy/MM/dd"))}});
}
