/*
 * Names the columns that hold an item code, then checks, carries out and queues a code change over
 * them. renameRefusal is meant to be asked before renameItemReferences runs inside the caller's
 * transaction, and queueCentralRename covers the same column list.
 */
#include "ItemRename.h"

#include "SalesSummary.h"

const QList<CodeReference> &itemReferences()
{
    // The function-local static is built on the first call only, and C++ makes that initialisation
    // happen once even across threads.
    static const QList<CodeReference> references =
        schemaReferences("tm_barang", "kodebrg", {"kodebrg", "kodemaster"});
    return references;
}

std::optional<QString> renameRefusal(Database &db, const QString &oldCode, const QString &newCode)
{
    // A duplicate item code is checked before any table that is keyed by the code.
    if (heldByAnother(db, QStringLiteral("tm_barang"), QStringLiteral("kodebrg"), oldCode, newCode))
        return QStringLiteral("Kode Barang : ") + newCode + QStringLiteral(" sudah ada!");
    if (const auto table = keyTableHolding(db, itemReferences(), oldCode, newCode)) {
        return QStringLiteral("Kode Barang tidak dapat diganti menjadi ") + newCode
               + QStringLiteral(": tabel ") + *table + QStringLiteral(" sudah memuat kode itu.");
    }
    return std::nullopt;
}

void renameItemReferences(Database &db, const QString &oldCode, const QString &newCode)
{
    renameReferences(db, itemReferences(), oldCode, newCode);
    // The summary is refreshed after the references have moved, taking the new code first and then
    // the old one.
    refreshItemSummary(db, newCode, oldCode);
}

void queueCentralRename(const QString &oldCode, const QString &newCode)
{
    queueCentralRenames(itemReferences(), oldCode, newCode);
}
