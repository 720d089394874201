/*
 * Finds and creates indexes the open database lacks. storedIndexes lists the ones present as
 * "table.index", and indexName takes the name out of a create-index statement.
 * createMissingIndexes runs only the statements whose "table.index" is not yet present, and takes
 * error 1061 as meaning the index is already there.
 */
#include "MissingIndexes.h"

#include "Database.h"
#include "DbError.h"

#include <QSqlQuery>

namespace {

// MySQL and MariaDB: "Duplicate key name", the index is there.
bool isDuplicateIndex(const DbError &error)
{
    return error.code() == u"1061";
}

} // namespace

// For example, "CREATE INDEX ix_a ON t(a)" gives the part before " ON ", "CREATE INDEX ix_a", and
// then its last word, "ix_a".
QString indexName(const QString &statement)
{
    // The word before " ON ".
    return statement.section(QStringLiteral(" ON "), 0, 0).section(u' ', -1).toLower();
}

QSet<QString> storedIndexes(Database &db)
{
    QSet<QString> names;
    QSqlQuery q = db.exec(db.dialect().indexNamesQuery());
    while (q.next())
        names << (q.value(0).toString() + u'.' + q.value(1).toString()).toLower();
    return names;
}

QStringList createMissingIndexes(Database &db, const Table &table, DdlTarget target,
                                 const QSet<QString> &present)
{
    const QString prefix = QString::fromLatin1(table.name).toLower() + u'.';
    QStringList created;
    for (const QString &statement : createIndexStatements(table, target)) {
        const QString name = indexName(statement);
        if (present.contains(prefix + name))
            continue;
        try {
            db.execDirect(statement);
            created << name;
        } catch (const DbError &e) {
            // Any other error goes up; indexes this call created earlier stay in place.
            if (!isDuplicateIndex(e))
                throw;
        }
    }
    return created;
}
