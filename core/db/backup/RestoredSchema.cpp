/*
 * Checks a loaded database against the program's MySQL schema and makes it fit, and marks its
 * request queue as held. fitRestoredSchema reads every column the loaded database has, compares
 * each schema table with it, collects what is missing and what to add, and throws before any
 * change when a required table or column is absent. Only then does it run the additions, refit the
 * sales summary tables, mark columns for start-up to fill, and demand a level-1 user.
 * holdRestoredQueue reads the source id the loaded database holds, so it gives the backup's id
 * when called before that id is renewed.
 */
#include "RestoredSchema.h"

#include "Database.h"
#include "DbError.h"
#include "PendingFill.h"
#include "RemadeTables.h"
#include "SalesSummary.h"
#include "SchemaDdl.h"
#include "SourceId.h"

#include <QHash>
#include <QLatin1StringView>
#include <QSet>
#include <QSqlQuery>

namespace {

// The tables a new database is given rows in; without them nobody can log in or work.
const QSet<QString> &requiredTables()
{
    // Built once, on the first call, and shared by later ones.
    static const QSet<QString> names{QStringLiteral("tuser"),    QStringLiteral("takses"),
                                     QStringLiteral("tmember"),  QStringLiteral("tnomor"),
                                     QStringLiteral("tperiode"), QStringLiteral("tlap")};
    return names;
}

QHash<QString, QSet<QString>> columnsOf(Database &db)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select TABLE_NAME, COLUMN_NAME from "
                               "INFORMATION_SCHEMA.COLUMNS where TABLE_SCHEMA=database()"));
    QHash<QString, QSet<QString>> columns;
    // Column names are lowercased so the check further down ignores their case; table names are
    // kept as the server gives them.
    while (q.next())
        columns[q.value(0).toString()].insert(q.value(1).toString().toLower());
    return columns;
}

bool inKey(const Table &table, const Column &column)
{
    // Compared with qstrcmp, so a key column matches only with exactly the schema's case.
    for (const char *key : table.primaryKey) {
        if (qstrcmp(key, column.name) == 0)
            return true;
    }
    return false;
}

// A column the program cannot make up a value for.
bool columnRequired(const Table &table, const Column &column)
{
    // A key column always counts as required, even when it is auto-increment or has a default.
    return inKey(table, column)
           || (!column.nullable && !column.defaultValue && !column.autoIncrement);
}

// Columns start-up fills from the rows when it adds them; added here they are marked so
// that the start after the restore fills them.
bool filledAtStartUp(const QString &table, const QString &column)
{
    return (column == u"idpusat" && (table == u"tjual_d" || table == u"tbeli_d"))
           || (table == u"tbarcode" && column == u"nopindah");
}

bool isSummaryTable(const QString &table)
{
    return SalesSummaryTables.contains(table);
}

} // namespace

void fitRestoredSchema(Database &loaded)
{
    const QHash<QString, QSet<QString>> present = columnsOf(loaded);
    QStringList missing;
    QStringList additions;
    QList<std::pair<QString, QString>> toFill;
    for (const Table &table : tablesFor(DdlTarget::MySql)) {
        const QString name = QLatin1StringView(table.name);
        // Summary tables are left here for fitRemadeTables, which runs after the additions.
        if (isSummaryTable(name))
            continue;
        const auto columns = present.constFind(name);
        if (columns == present.constEnd()) {
            if (requiredTables().contains(name))
                missing << QStringLiteral("tabel %1").arg(name);
            additions << createTableStatement(table, DdlTarget::MySql)
                      << createIndexStatements(table, DdlTarget::MySql);
            continue;
        }
        // Holds the schema's column before this one, present or just added, so each added column
        // lands in schema order: with schema columns a, b, c and b missing, the statement ends
        // "AFTER a"; a missing first column goes FIRST.
        QString previous;
        for (const Column &column : table.columns) {
            const QString columnName = QLatin1StringView(column.name);
            if (!columns->contains(columnName.toLower())) {
                if (filledAtStartUp(name, columnName))
                    toFill << std::pair{name, columnName};
                if (columnRequired(table, column))
                    missing << QStringLiteral("kolom %1.%2").arg(name, columnName);
                additions << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                 .arg(name, columnDefinition(table, column, DdlTarget::MySql),
                                      previous.isEmpty() ? QStringLiteral("FIRST")
                                                         : QStringLiteral("AFTER ") + previous);
            }
            previous = columnName;
        }
    }
    // Thrown before any statement in additions runs, so a rejected file leaves the loaded database
    // as it was loaded.
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("File ini bukan backup database program ini yang lengkap; "
                                     "tidak ada: %1.")
                          .arg(missing.join(QStringLiteral(", "))));
    for (const QString &statement : additions)
        loaded.execDirect(statement);
    // As start-up fits them: an older layout lacking only the ids keeps its rows; one lacking
    // sums is made again, empty, for start-up to rebuild rather than keep zeros there.
    fitRemadeTables(loaded, SalesSummaryTables);
    for (const auto &[table, column] : toFill)
        markPendingFill(loaded, table, column);
    // Runs after the additions; tuser is among the required tables, so by now it exists.
    if (loaded.scalar(QStringLiteral("select count(*) from tuser where userlevel='1'")).toLongLong()
        == 0)
        throw DbError(QStringLiteral("File ini tidak berisi satu pun pengguna level 1, sehingga "
                                     "tidak ada yang dapat masuk untuk mengelola program."));
}

qint64 holdRestoredQueue(Database &loaded)
{
    // Only rows whose sumber is NULL or empty take the current source id; rows already tagged keep
    // theirs.
    loaded.execute(QStringLiteral("update tantrian set sumber=:s where coalesce(sumber,'')=''"),
                   {{QStringLiteral(":s"), readSourceId(loaded)}});
    loaded.execute(QStringLiteral("update tantrian set dipulihkan=1"));
    // Counts every queue row, all of them now marked dipulihkan.
    return loaded.scalar(QStringLiteral("select count(*) from tantrian")).toLongLong();
}
