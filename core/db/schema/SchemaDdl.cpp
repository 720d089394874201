#include "SchemaDdl.h"

#include <QLatin1StringView>

#include <algorithm>
#include <stdexcept>

namespace {

QString latin(const char *text)
{
    return QLatin1StringView(text);
}

// Every type-name decision of the program sits here.
QString typeName(const Column &column, DdlTarget target)
{
    const bool sqlite = target == DdlTarget::Sqlite;
    switch (column.type) {
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(column.length);
    case ColumnType::Memo:
        return sqlite ? QStringLiteral("TEXT") : QStringLiteral("MEDIUMTEXT");
    case ColumnType::Money:
        // Under SQLite the declared type gives NUMERIC affinity: a value with a fraction is
        // kept as a double, which Money rounds back to the exact four decimals for every
        // amount up to Money::MaxRaw (nothing larger can be typed or imported).
        return QStringLiteral("DECIMAL(19,4)");
    case ColumnType::Integer:
        // SQLite makes a column its row id only when it is declared exactly INTEGER.
        return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    case ColumnType::Date:
        return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("DATE");
    case ColumnType::DateTime:
        return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("DATETIME");
    case ColumnType::TimeOfDay:
        return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("TIME");
    case ColumnType::TextDate:
        return sqlite ? QStringLiteral("TEXT") : QStringLiteral("DATE");
    case ColumnType::TextDateTime:
        return sqlite ? QStringLiteral("TEXT") : QStringLiteral("DATETIME");
    }
    return {};
}

QString defaultClause(const Column &column, DdlTarget target)
{
    if (!column.defaultValue)
        return {};
    if (qstrcmp(column.defaultValue, DefaultNow) != 0)
        return QStringLiteral(" DEFAULT ") + latin(column.defaultValue);
    if (target == DdlTarget::Sqlite) // Unix seconds of the local wall clock
        return QStringLiteral(" DEFAULT (CAST(strftime('%s','now','localtime') AS INTEGER))");
    return QStringLiteral(" DEFAULT CURRENT_TIMESTAMP");
}

// SQLite numbers a row id itself only for a lone INTEGER PRIMARY KEY column.
bool isSqliteRowId(const Table &table, const Column &column, DdlTarget target)
{
    return target == DdlTarget::Sqlite && column.autoIncrement && table.primaryKey.size() == 1
           && qstrcmp(table.primaryKey.front(), column.name) == 0;
}

} // namespace

QString columnDefinition(const Table &table, const Column &column, DdlTarget target)
{
    QString sql = latin(column.name) + u' ' + typeName(column, target);
    // AUTOINCREMENT: the id of a deleted row is never given again, as under MySQL; the
    // request queue's transaction ids rely on it.
    if (isSqliteRowId(table, column, target))
        return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (column.autoIncrement && target == DdlTarget::Sqlite)
        throw std::logic_error("an auto-increment column must be the whole key");
    if (!column.nullable)
        sql += QStringLiteral(" NOT NULL");
    if (column.autoIncrement)
        sql += QStringLiteral(" AUTO_INCREMENT");
    return sql + defaultClause(column, target);
}

namespace {

QString joined(const std::vector<const char *> &names)
{
    QStringList list;
    for (const char *name : names)
        list << latin(name);
    return list.join(u',');
}

Table localTable(const Table &table)
{
    Table local = table;
    std::erase_if(local.columns, [](const Column &c) { return c.scope == Scope::CentralOnly; });
    return local;
}

} // namespace

DdlTarget localTarget(Protocol protocol)
{
    return protocol == Protocol::MySql ? DdlTarget::MySql : DdlTarget::Sqlite;
}

std::vector<Table> tablesFor(DdlTarget target)
{
    std::vector<Table> tables;
    for (const Table &table : schemaTables()) {
        if (target == DdlTarget::Central) {
            if (table.scope != Scope::LocalOnly)
                tables.push_back(centralTable(table));
        } else if (table.scope != Scope::CentralOnly) {
            tables.push_back(localTable(table));
        }
    }
    return tables;
}

QString createTableStatement(const Table &table, DdlTarget target)
{
    QStringList parts;
    bool keyInline = false;
    for (const Column &column : table.columns) {
        parts << columnDefinition(table, column, target);
        keyInline = keyInline || isSqliteRowId(table, column, target);
    }
    if (!table.primaryKey.empty() && !keyInline)
        parts << QStringLiteral("PRIMARY KEY (") + joined(table.primaryKey) + u')';
    QString sql = QStringLiteral("CREATE TABLE ") + latin(table.name) + QStringLiteral(" (")
                  + parts.join(QStringLiteral(", ")) + u')';
    if (target != DdlTarget::Sqlite)
        sql += QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
    return sql;
}

QString addColumnStatement(const Table &table, const Column &column, DdlTarget target)
{
    return QStringLiteral("alter table ") + latin(table.name) + QStringLiteral(" add column ")
           + columnDefinition(table, column, target);
}

QStringList createIndexStatements(const Table &table, DdlTarget target)
{
    QStringList statements;
    for (const Index &index : table.indexes) {
        if (index.caseBlind && target != DdlTarget::Sqlite)
            continue;
        QStringList names{latin(table.name)};
        QStringList columns;
        for (const char *column : index.columns) {
            names << latin(column);
            columns << latin(column)
                           + (index.caseBlind ? QStringLiteral(" COLLATE NOCASE") : QString());
        }
        if (index.caseBlind)
            names << QStringLiteral("nocase");
        // MySQL knows no CREATE INDEX IF NOT EXISTS: there the caller asks the server first.
        statements << QStringLiteral("CREATE INDEX ")
                          + (target == DdlTarget::Sqlite ? QStringLiteral("IF NOT EXISTS ")
                                                         : QString())
                          + (index.name ? latin(index.name) : names.join(u'_'))
                          + QStringLiteral(" ON ") + latin(table.name)
                          + QStringLiteral(" (") + columns.join(u',') + u')';
    }
    return statements;
}

QStringList createStatements(DdlTarget target)
{
    QStringList statements;
    for (const Table &table : tablesFor(target)) {
        statements << createTableStatement(table, target);
        statements << createIndexStatements(table, target);
    }
    return statements;
}
