/*
 * Renames an item code in every table that stores it. The list of references is built once from
 * the schema. It holds each column named kodebrg or kodemaster, in tables and columns of scope
 * Everywhere, except tm_barang's own key. renameRefusal first checks that the new code is free in
 * tm_barang and in each table keyed solely by such a column. renameItemReferences then rewrites
 * the local rows, and queueCentralRename queues matching updates for the centrally copied columns.
 * tm_barang.kodebrg itself is left untouched by renameItemReferences.
 */
#include "ItemRename.h"

#include "CentralCopy.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"
#include "Schema.h"

#include <QLatin1StringView>

namespace {

const char *const ItemTable = "tm_barang";

bool holdsItemCode(const Column &column)
{
    return qstrcmp(column.name, "kodebrg") == 0 || qstrcmp(column.name, "kodemaster") == 0;
}

QList<ItemReference> referencesInSchema()
{
    QList<ItemReference> references;
    for (const Table &table : schemaTables()) {
        if (table.scope != Scope::Everywhere)
            continue;
        for (const Column &column : table.columns) {
            if (column.scope != Scope::Everywhere || !holdsItemCode(column))
                continue;
            // tm_barang.kodebrg is the item being renamed, not a reference to it, so it is
            // skipped; tm_barang.kodemaster stays in the list.
            const bool ownKey =
                qstrcmp(table.name, ItemTable) == 0 && qstrcmp(column.name, "kodebrg") == 0;
            if (ownKey)
                continue;
            // Only a single-column primary key counts as a key. Such a column can hold each code
            // once, so renameRefusal must check it before any update runs.
            const bool isKey =
                table.primaryKey.size() == 1 && qstrcmp(table.primaryKey.front(), column.name) == 0;
            references.append({QLatin1StringView(table.name), QLatin1StringView(column.name),
                               column.branchPrefixed, isKey});
        }
    }
    return references;
}

// Whether a row other than the one of oldCode already holds newCode in the column. Under
// a case-blind collation the item itself matches a new code that differs only in case.
bool held(Database &db, const QString &table, const QString &column, const QString &oldCode,
          const QString &newCode)
{
    const Dialect &d = db.dialect();
    return db.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ")
                         + d.sameCode(column, QStringLiteral(":new")) + QStringLiteral(" and not ")
                         + d.sameCode(column, QStringLiteral(":old")),
                     {{QStringLiteral(":new"), newCode}, {QStringLiteral(":old"), oldCode}})
               .toLongLong()
           > 0;
}

} // namespace

const QList<ItemReference> &itemReferences()
{
    // Built on the first call only; later calls return the same list.
    static const QList<ItemReference> references = referencesInSchema();
    return references;
}

std::optional<QString> renameRefusal(Database &db, const QString &oldCode, const QString &newCode)
{
    const QString items = QLatin1StringView(ItemTable);
    // The item table is checked first, so a taken item code gives the plain "sudah ada" message
    // before any reference table is named.
    if (held(db, items, QStringLiteral("kodebrg"), oldCode, newCode))
        return QStringLiteral("Kode Barang : ") + newCode + QStringLiteral(" sudah ada!");
    for (const ItemReference &reference : itemReferences()) {
        // Non-key references may already hold the new code without conflict; only key columns are
        // checked.
        if (reference.isKey && held(db, reference.table, reference.column, oldCode, newCode)) {
            return QStringLiteral("Kode Barang tidak dapat diganti menjadi ") + newCode
                   + QStringLiteral(": tabel ") + reference.table
                   + QStringLiteral(" sudah memuat kode itu.");
        }
    }
    return std::nullopt;
}

void renameItemReferences(Database &db, const QString &oldCode, const QString &newCode)
{
    for (const ItemReference &reference : itemReferences()) {
        // Every reference is updated, copied centrally or not. Each query is finished at once so
        // it releases its results before the next table.
        db.execPrepared(QStringLiteral("update ") + reference.table + QStringLiteral(" set ")
                            + reference.column + QStringLiteral("=:new where ") + reference.column
                            + QStringLiteral("=:old"),
                        {{QStringLiteral(":new"), newCode}, {QStringLiteral(":old"), oldCode}})
            .finish();
    }
}

void queueCentralRename(const QString &oldCode, const QString &newCode)
{
    const QString branch = mainState().BranchCode;
    const CentralCopy queueCentral = requestQueue();
    for (const ItemReference &reference : itemReferences()) {
        // Only branch-prefixed columns get a central update; the others are left out of the queue.
        if (!reference.copiedCentrally)
            continue;
        // Both codes go in as quoted literals of their branch keys, because the queued statement
        // is plain text with no binds.
        queueCentral(QStringLiteral("update ") + reference.table + QStringLiteral(" set ")
                     + reference.column + u'=' + quoted(centralKey(branch, newCode))
                     + QStringLiteral(" where ") + reference.column + u'='
                     + quoted(centralKey(branch, oldCode)));
    }
}
