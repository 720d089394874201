#include "StoreItemMessage.h"

#include "Clock.h"
#include "ItemWrites.h"
#include "StoreMessageRefused.h"

namespace {

constexpr int itemFields = 27;

} // namespace

std::optional<ItemRecord> itemFromMessage(const QStringList &fields, ItemRecord item)
{
    // fields[0] is the kind word.
    if (fields.size() <= itemFields)
        return std::nullopt;
    bool numbersOk = true;
    const auto number = [&fields, &numbersOk](int at) {
        if (fields.at(at).trimmed().isEmpty())
            return Money();
        const std::optional<Money> value = Money::parse(fields.at(at).trimmed());
        numbersOk = numbersOk && value.has_value();
        return value.value_or(Money());
    };
    item.kodebrg = fields.at(1);
    item.namabrg = fields.at(2);
    item.hargabeli = number(3);
    for (int level = 0; level < 5; ++level) {
        item.hargajual[level] = number(4 + level);
        item.satuan[level] = fields.at(11 + level);
    }
    item.diskon = number(9);
    item.stokmin = number(10);
    item.isi[0] = 1;
    item.syarat[0] = 0;
    for (int level = 1; level < 5; ++level) {
        item.isi[level] = number(15 + level);
        item.syarat[level] = number(19 + level);
    }
    const QString sj = fields.at(24).trimmed();
    if (sj != u"0" && sj != u"1" && !sj.isEmpty())
        return std::nullopt;
    item.sj = sj.toInt();
    item.kategori = fields.at(25);
    item.subkat = fields.at(26);
    item.keterangan = fields.at(27);
    if (!numbersOk || item.kodebrg.trimmed().isEmpty())
        return std::nullopt;
    return item;
}

namespace {

ItemRecord messageItem(const QStringList &fields, const ItemRecord &base)
{
    if (fields.size() <= itemFields)
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    const std::optional<ItemRecord> item = itemFromMessage(fields, base);
    if (!item)
        throw StoreMessageRefused(QStringLiteral("Kode atau angka pada pesan tidak valid"));
    return *item;
}

StoreMessageRefused codeTaken(const QString &code)
{
    return StoreMessageRefused(QStringLiteral("Kode Barang : %1 sudah ada!").arg(code));
}

} // namespace

void applyNewItemMessage(Database &db, const QStringList &fields)
{
    ItemRecord base;
    base.stsjual = QStringLiteral("Standar");
    base.tgledit = Clock::now();
    const ItemRecord item = messageItem(fields, base);
    // The code may be neither an item nor a registered barcode or serial.
    if (resolveItemCode(db, item.kodebrg))
        throw codeTaken(item.kodebrg);
    insertItem(db, item);
}

void applyChangedItemMessage(Database &db, const QStringList &fields)
{
    if (fields.size() <= itemFields + 1)
        throw StoreMessageRefused(QStringLiteral("Pesan tidak lengkap"));
    const QString oldCode = fields.at(itemFields + 1);
    const std::optional<ItemRecord> stored = readItem(db, oldCode);
    if (!stored)
        throw StoreMessageRefused(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(oldCode));
    const ItemRecord item = messageItem(fields, *stored);
    if (item.kodebrg != oldCode && readItem(db, item.kodebrg))
        throw codeTaken(item.kodebrg);
    updateItem(db, item, oldCode);
}
