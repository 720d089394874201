/*
 * Answers each presence question by running the dialect's count query with the names bound, and
 * treats any count above zero as present.
 */
#include "SchemaCheck.h"

#include "Database.h"

bool tableExists(Database &db, const QString &table)
{
    // A null result converts to 0, so it reads as absent.
    return db.scalar(db.dialect().tableCountQuery(), {{QStringLiteral(":name"), table}}).toInt()
           > 0;
}

bool columnExists(Database &db, const QString &table, const QString &column)
{
    return db.scalar(db.dialect().columnCountQuery(),
                     {{QStringLiteral(":name"), table}, {QStringLiteral(":column"), column}})
               .toInt()
           > 0;
}

bool schemaPresent(Database &db)
{
    return tableExists(db, QStringLiteral("tuser"));
}
