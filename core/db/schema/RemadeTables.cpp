#include "RemadeTables.h"

#include "Database.h"
#include "DbError.h"
#include "MissingIndexes.h"
#include "SchemaCheck.h"
#include "SchemaDdl.h"
#include "Transaction.h"

#include <QLatin1StringView>

#include <limits>

namespace {

// The rows are copied in about this many shares, the figure moving after each.
constexpr qint64 CopyShares = 20;

enum class Lack { Nothing, Table, Key, Columns };

bool isOwnKey(const Table &table, const Column &column)
{
    return column.autoIncrement && table.primaryKey.size() == 1
           && qstrcmp(table.primaryKey.front(), column.name) == 0;
}

QString nameOf(const Table &table)
{
    return QLatin1StringView(table.name);
}

Lack lackOf(Database &db, const Table &table)
{
    if (!tableExists(db, nameOf(table)))
        return Lack::Table;
    const QSqlRecord stored = db.handle().record(nameOf(table));
    Lack lack = Lack::Nothing;
    for (const Column &column : table.columns) {
        if (column.scope == Scope::CentralOnly
            || stored.contains(QLatin1StringView(column.name)))
            continue;
        if (!isOwnKey(table, column))
            return Lack::Columns;
        lack = Lack::Key;
    }
    return lack;
}

void createWithIndexes(Database &db, const Table &table)
{
    const DdlTarget target = localTarget(db.protocol());
    db.execDirect(createTableStatement(table, target));
    createMissingIndexes(db, table, target, storedIndexes(db));
}

// What a table whose rows are kept weighs in the figure: its rows, once copied and once per
// index made over them.
qint64 weightOf(Database &db, const Table &table, qint64 rows)
{
    return rows * (1 + createIndexStatements(table, localTarget(db.protocol())).size());
}

// The key added in place, the table's indexes kept, then those it lacks made.
void addKeyInPlace(Database &db, const Table &table)
{
    QString after = QStringLiteral(" first");
    for (const Column &column : table.columns) {
        if (!isOwnKey(table, column)) {
            after = QStringLiteral(" after ") + QLatin1StringView(column.name);
            continue;
        }
        try {
            db.execDirect(QStringLiteral("alter table %1 add column %2%3, add primary key (%4)")
                              .arg(nameOf(table),
                                   columnDefinition(table, column, DdlTarget::MySql), after,
                                   QLatin1StringView(column.name)));
        } catch (const DbError &) {
            // Another station starting at once may have given it the key meanwhile.
            if (lackOf(db, table) == Lack::Key)
                throw;
        }
        break;
    }
    createMissingIndexes(db, table, DdlTarget::MySql, storedIndexes(db));
}

// The rows copied, in shares, into the table made anew under its name, then its indexes made:
// one transaction, so a kill leaves the old table whole. `told` hears the rows done so far
// after each part.
void copyIntoKeyedTable(Database &db, const Table &table, qint64 rows,
                        const std::function<void(qint64 done)> &told)
{
    const QString name = nameOf(table);
    const QString old = name + QStringLiteral("_lama");
    QStringList columns;
    for (const Column &column : table.columns) {
        if (column.scope != Scope::CentralOnly && !isOwnKey(table, column))
            columns << QLatin1StringView(column.name);
    }
    const QString copy = QStringLiteral("insert into %1(%3) select %3 from %2 where rowid>:a")
                             .arg(name, old, columns.join(u','));
    Transaction transaction(db, Transaction::Counter::AtFirstCopy);
    // Another station starting at once fitted it before this one had the file.
    if (lackOf(db, table) != Lack::Key)
        return;
    // Renamed, it keeps its indexes' names, which the new table's take once it is dropped.
    db.execDirect(QStringLiteral("alter table %1 rename to %2").arg(name, old));
    db.execDirect(createTableStatement(table, DdlTarget::Sqlite));
    const qint64 share = std::max<qint64>(1, (rows + CopyShares - 1) / CopyShares);
    qint64 done = 0;
    for (QVariant after = std::numeric_limits<qint64>::min(); after.isValid();) {
        // The last row of the share; none for the last share.
        const QVariant last =
            db.scalar(QStringLiteral("select rowid from %1 where rowid>:a order by rowid "
                                     "limit 1 offset :n")
                          .arg(old),
                      {{QStringLiteral(":a"), after}, {QStringLiteral(":n"), share - 1}});
        Binds binds{{QStringLiteral(":a"), after}};
        if (last.isValid())
            binds.append({QStringLiteral(":b"), last});
        done += db.execute(copy + (last.isValid() ? QStringLiteral(" and rowid<=:b") : QString())
                               + QStringLiteral(" order by rowid"),
                           binds);
        told(done);
        after = last;
    }
    db.execDirect(QStringLiteral("drop table ") + old);
    for (const QString &index : createIndexStatements(table, DdlTarget::Sqlite)) {
        db.execDirect(index);
        done += rows;
        told(done);
    }
    transaction.commit();
}

} // namespace

void fitRemadeTables(Database &db, const QStringList &tables, const FitFigure &told)
{
    QList<std::pair<const Table *, qint64>> kept; // with their rows
    qint64 total = 0;
    for (const QString &name : tables) {
        const Table &table = *findTable(name);
        switch (lackOf(db, table)) {
        case Lack::Nothing:
            break;
        case Lack::Table:
            createWithIndexes(db, table);
            break;
        case Lack::Columns:
            db.execDirect(QStringLiteral("drop table ") + name);
            createWithIndexes(db, table);
            break;
        case Lack::Key:
            kept.append({&table, db.scalar(QStringLiteral("select count(*) from ") + name)
                                     .toLongLong()});
            total += weightOf(db, table, kept.last().second);
            break;
        }
    }
    if (kept.isEmpty())
        return;
    const auto tell = [&told, total](qint64 done) {
        if (told)
            told(done, total);
    };
    qint64 fitted = 0;
    tell(fitted);
    for (const auto &[table, rows] : kept) {
        if (db.dialect().isMySql()) {
            addKeyInPlace(db, *table);
            fitted += weightOf(db, *table, rows);
            tell(fitted);
        } else {
            copyIntoKeyedTable(db, *table, rows, [&](qint64 done) { tell(fitted + done); });
            fitted += weightOf(db, *table, rows);
        }
    }
}
