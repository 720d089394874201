/*
 * Finds, checks and rewrites the columns that point at a master row by its code. schemaReferences
 * walks the schema once to list them; heldByAnother and keyTableHolding check that a new code is
 * free; renameReferences changes the local rows and queueCentralRenames queues the same change,
 * branch-prefixed, for the central copies, both inside the caller's transaction.
 */
#include "CodeReferences.h"

#include "CentralCopy.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"
#include "Schema.h"

#include <QLatin1StringView>

namespace {

// Compares the column name exactly, letter case included, with each of the given names.
bool named(const Column &column, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (qstrcmp(column.name, name) == 0)
            return true;
    }
    return false;
}

} // namespace

QList<CodeReference> schemaReferences(const char *ownerTable, const char *ownerKey,
                                      std::initializer_list<const char *> columns)
{
    QList<CodeReference> references;
    for (const Table &table : schemaTables()) {
        // Only tables, and below them only columns, whose scope is Everywhere are kept.
        if (table.scope != Scope::Everywhere)
            continue;
        for (const Column &column : table.columns) {
            if (column.scope != Scope::Everywhere || !named(column, columns))
                continue;
            if (qstrcmp(table.name, ownerTable) == 0 && qstrcmp(column.name, ownerKey) == 0)
                continue;
            // A reference counts as a key only when it is the whole primary key of its table; one
            // column of a compound key does not.
            const bool isKey =
                table.primaryKey.size() == 1 && qstrcmp(table.primaryKey.front(), column.name) == 0;
            references.append({QLatin1StringView(table.name), QLatin1StringView(column.name),
                               column.branchPrefixed, isKey});
        }
    }
    return references;
}

bool heldByAnother(Database &db, const QString &table, const QString &column,
                   const QString &oldCode, const QString &newCode)
{
    const Dialect &d = db.dialect();
    // Both the new and the old code are matched with the dialect's code comparison, so how letter
    // case counts follows sameCode.
    return db.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ")
                         + d.sameCode(column, QStringLiteral(":new")) + QStringLiteral(" and not ")
                         + d.sameCode(column, QStringLiteral(":old")),
                     {{QStringLiteral(":new"), newCode}, {QStringLiteral(":old"), oldCode}})
               .toLongLong()
           > 0;
}

std::optional<QString> keyTableHolding(Database &db, const QList<CodeReference> &references,
                                       const QString &oldCode, const QString &newCode)
{
    for (const CodeReference &reference : references) {
        if (reference.isKey
            && heldByAnother(db, reference.table, reference.column, oldCode, newCode))
            return reference.table;
    }
    return std::nullopt;
}

void renameReferences(Database &db, const QList<CodeReference> &references, const QString &oldCode,
                      const QString &newCode)
{
    for (const CodeReference &reference : references) {
        // The update finds the old code with plain equality, not with the dialect's code
        // comparison.
        db.execPrepared(QStringLiteral("update ") + reference.table + QStringLiteral(" set ")
                            + reference.column + QStringLiteral("=:new where ") + reference.column
                            + QStringLiteral("=:old"),
                        {{QStringLiteral(":new"), newCode}, {QStringLiteral(":old"), oldCode}})
            .finish();
    }
}

void queueCentralRenames(const QList<CodeReference> &references, const QString &oldCode,
                         const QString &newCode)
{
    const QString branch = mainState().BranchCode;
    const CentralCopy queueCentral = requestQueue();
    for (const CodeReference &reference : references) {
        if (!reference.copiedCentrally)
            continue;
        // Both codes are branch-prefixed and quoted into the statement text before it is queued.
        queueCentral(QStringLiteral("update ") + reference.table + QStringLiteral(" set ")
                     + reference.column + u'=' + quoted(centralKey(branch, newCode))
                     + QStringLiteral(" where ") + reference.column + u'='
                     + quoted(centralKey(branch, oldCode)));
    }
}
