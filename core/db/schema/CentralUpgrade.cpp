/*
 * Brings an open MariaDB database to the central layout, one table at a time, once it has made
 * sure the database is no branch's own. A missing table is created with its indexes. A missing
 * column is added, and a column the schema makes text but the server stores as another type is
 * turned into text. Missing indexes are then created. Each change adds a line to `done` as soon as
 * it is made, so a DbError partway is thrown again as CentralUpgradeError carrying what already
 * happened. Names are compared in lower case, so a name stored in another case still matches.
 */
#include "CentralUpgrade.h"

#include "Database.h"
#include "MissingIndexes.h"
#include "SchemaDdl.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

QString latin(const char *text)
{
    return QLatin1StringView(text);
}

// The stored columns of a table: name (lower case) to whether it holds text.
QHash<QString, bool> storedColumns(Database &db, const QString &table)
{
    QHash<QString, bool> columns;
    QSqlQuery q = db.exec(QStringLiteral("select column_name,data_type from "
                                         "information_schema.columns where "
                                         "table_schema=database() and table_name=:t"),
                          {{QStringLiteral(":t"), table}});
    while (q.next()) {
        const QString type = q.value(1).toString().toLower();
        // Only the type's name decides: "varchar" or "mediumtext" counts as text, "int" or
        // "bigint" does not.
        columns.insert(q.value(0).toString().toLower(),
                       type.contains(u"char") || type.contains(u"text"));
    }
    return columns;
}

bool inPrimaryKey(Database &db, const QString &table, const QString &column)
{
    // Counts the rows of the PRIMARY index that name this column; any row at all means the column
    // is in the stored primary key.
    return db.scalar(QStringLiteral("select count(*) from information_schema.statistics where "
                                    "table_schema=database() and table_name=:t and "
                                    "index_name='PRIMARY' and column_name=:c"),
                     {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), column}})
               .toInt()
           > 0;
}

bool textual(const Column &column)
{
    return column.type == ColumnType::Text || column.type == ColumnType::Memo;
}

// What shows `db` to be a branch's own database, of whatever layout the program made: the
// tables and columns (as "table.column") only a branch database holds, and a sale table
// without the branch code every central copy of a sale has carried. A branch database must
// never be given the central layout.
QStringList branchMarks(Database &db)
{
    // Holds both bare table names and "table.column" pairs in lower case, so one set answers both
    // lookups below.
    QSet<QString> stored;
    QSqlQuery q = db.exec(QStringLiteral("select table_name,column_name from "
                                         "information_schema.columns where "
                                         "table_schema=database()"));
    while (q.next()) {
        const QString table = q.value(0).toString().toLower();
        stored << table << table + u'.' + q.value(1).toString().toLower();
    }
    QStringList found;
    for (const Table &table : schemaTables()) {
        const QString name = latin(table.name);
        // A local-only table being there at all marks a branch; its columns need no look.
        if (table.scope == Scope::LocalOnly) {
            if (stored.contains(name))
                found << name;
            continue;
        }
        for (const Column &column : table.columns) {
            const QString part = name + u'.' + latin(column.name);
            if (column.scope == Scope::LocalOnly && stored.contains(part))
                found << part;
        }
    }
    // A sale table that exists without the column gives a mark such as "tjual_m tanpa kodecabang";
    // a database with no sale table gives none.
    for (const QString &table : {QStringLiteral("tjual_m"), QStringLiteral("tjual_d")}) {
        if (stored.contains(table) && !stored.contains(table + QStringLiteral(".kodecabang")))
            found << table + QStringLiteral(" tanpa kodecabang");
    }
    return found;
}

void upgradeTable(Database &db, const Table &table, QStringList &done)
{
    const QString name = latin(table.name);
    const QHash<QString, bool> stored = storedColumns(db, name);
    // information_schema has no column rows for a table that does not exist, so the table is
    // created whole, with every central index.
    if (stored.isEmpty()) {
        db.execDirect(createTableStatement(table, DdlTarget::Central));
        for (const QString &statement : createIndexStatements(table, DdlTarget::Central))
            db.execDirect(statement);
        done << QStringLiteral("Tabel %1 dibuat.").arg(name);
        return;
    }
    for (const Column &column : table.columns) {
        const QString columnName = latin(column.name);
        const auto found = stored.find(columnName.toLower());
        if (found == stored.end()) {
            db.execDirect(addColumnStatement(table, column, DdlTarget::Central));
            done << QStringLiteral("Kolom %1.%2 ditambahkan.").arg(name, columnName);
        } else if (textual(column) && !found.value()) {
            // A number the central database gave: the branches now write "<branch>-<id>".
            const QString key = table.primaryKey.empty() && inPrimaryKey(db, name, columnName)
                                    ? QStringLiteral("drop primary key, ")
                                    : QString();
            // The key is dropped only where the central table has no primary key and the stored
            // column is in one; it goes into the same alter statement as the change of type.
            db.execDirect(QStringLiteral("alter table %1 %2modify column %3")
                              .arg(name, key, columnDefinition(table, column, DdlTarget::Central)));
            done << QStringLiteral("Kolom %1.%2 diubah menjadi teks.").arg(name, columnName);
        }
    }
    // The stored indexes are read again for each table, after its columns were added, and only the
    // missing ones are created.
    for (const QString &index :
         createMissingIndexes(db, table, DdlTarget::Central, storedIndexes(db)))
        done << QStringLiteral("Indeks %1 dibuat.").arg(index);
}

} // namespace

CentralUpgradeError::CentralUpgradeError(const DbError &cause, QStringList done)
    : DbError(cause.message(), cause.statement()), m_done(std::move(done))
{
}

QStringList upgradeCentralDatabase(Database &db, const QStringList &only)
{
    // Runs before any change, so a branch database is refused with an empty list of things done.
    const QStringList marks = branchMarks(db);
    if (!marks.isEmpty()) {
        throw CentralUpgradeError(
            DbError(QStringLiteral("Ini database cabang, bukan database pusat (ada %1). Tidak "
                                   "ada yang diubah.")
                        .arg(marks.join(QStringLiteral(", ")))),
            {});
    }
    QStringList done;
    try {
        // A name in `only` that matches no central table changes nothing.
        for (const Table &table : tablesFor(DdlTarget::Central)) {
            if (only.isEmpty() || only.contains(latin(table.name)))
                upgradeTable(db, table, done);
        }
    } catch (const DbError &e) {
        // Changes made before the failure stay in place; the error carries their lines.
        throw CentralUpgradeError(e, done);
    }
    return done;
}
