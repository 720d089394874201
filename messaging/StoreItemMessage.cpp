/*
 * Turns a '#'-split item message into an item entry and writes it as a new or changed item. The
 * entry is filled field by field over a base: fixed starting values for a new item, or the stored
 * item's entry for a change. It is then checked by the items window's check, whose refusal text is
 * rethrown as StoreMessageRefused. Each write runs inside a Transaction that is committed only
 * after the write returns, so a throw leaves nothing written.
 */
#include "StoreItemMessage.h"

#include "ItemRecord.h"
#include "ItemWrites.h"
#include "StoreMessageRefused.h"
#include "Transaction.h"

namespace {

// Index of the last item field. With the kind word at 0, a message needs 28 fields, so a size of
// 27 or less is refused.
constexpr int itemFields = 27;

// The entry checked as the items window checks it; editedCode is empty for a new item.
ItemRecord checked(Database &db, ItemEntry entry, const QString &editedCode)
{
    ItemCheck check = checkItem(db, entry, editedCode);
    if (!check.item)
        throw StoreMessageRefused(check.refusal);
    return *check.item;
}

} // namespace

ItemEntry entryFromMessage(const QStringList &fields, ItemEntry entry)
{
    // fields[0] is the kind word.
    if (fields.size() <= itemFields)
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    entry.plainNumbers = true;
    entry.kodebrg = fields.at(1);
    entry.namabrg = fields.at(2);
    entry.hargabeli = fields.at(3).trimmed();
    // Levels 0 to 4 take the selling prices from fields 4–8 and the units from 11–15. isi and
    // syarat below start at level 1 (fields 16–19 and 20–23), so their level 0 keeps the base's
    // value.
    for (int level = 0; level < 5; ++level) {
        entry.hargajual[level] = fields.at(4 + level).trimmed();
        entry.satuan[level] = fields.at(11 + level);
    }
    entry.diskon = fields.at(9).trimmed();
    entry.stokmin = fields.at(10).trimmed();
    for (int level = 1; level < 5; ++level) {
        entry.isi[level] = fields.at(15 + level).trimmed();
        entry.syarat[level] = fields.at(19 + level).trimmed();
    }
    // An empty selling system passes and toInt turns it into 0: "" gives 0, "1" gives 1.
    const QString sj = fields.at(24).trimmed();
    if (sj != u"0" && sj != u"1" && !sj.isEmpty())
        throw StoreMessageRefused(QStringLiteral("Sistem Jual harus 0 atau 1!"));
    entry.sj = sj.toInt();
    entry.kategori = fields.at(25);
    entry.subkat = fields.at(26);
    entry.keterangan = fields.at(27);
    return entry;
}

void applyNewItemMessage(Database &db, const QStringList &fields)
{
    ItemEntry base;
    // What the message does not carry, as a new item of the items window starts.
    base.pecahan = QStringLiteral("0");
    base.idbrg = QStringLiteral("0");
    const ItemEntry entry = entryFromMessage(fields, base);
    Transaction transaction(db);
    insertItem(db, checked(db, entry, {}));
    transaction.commit();
}

void applyChangedItemMessage(Database &db, const QStringList &fields)
{
    if (fields.size() <= itemFields + 1)
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    // For "eb" the code to change is field 28, one past the item fields, so this message needs at
    // least 29 fields.
    const QString oldCode = fields.at(itemFields + 1);
    Transaction transaction(db);
    const std::optional<ItemRecord> stored = readItem(db, oldCode);
    if (!stored)
        throw StoreMessageRefused(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(oldCode));
    // The stored entry is the base, so anything the message does not carry keeps its stored value.
    const ItemEntry entry = entryFromMessage(fields, entryOf(*stored));
    // The stored code is passed as the edited code for the check and is also the key of the row
    // updated, while the entry may carry a new code.
    updateItem(db, checked(db, entry, stored->kodebrg), stored->kodebrg);
    transaction.commit();
}
