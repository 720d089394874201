/*
 * Checks the items window's edit panel and turns it into an ItemRecord, and turns a stored record
 * back into the panel's texts. checkItem runs its checks in a fixed order and stops at the first
 * refusal. The number checks go through NumberReader, which reads every field, keeps only the
 * first failure's message and yields a default Money for each failed field. As a result, itemOf
 * always builds a whole record and checkItem inspects the refusal afterwards. The price checks
 * then compare the read record with the typed entry, since an unpriced level is recognised by its
 * text.
 */
#include "ItemEntry.h"

#include "Clock.h"
#include "Database.h"
#include "ItemRename.h"
#include "NumberText.h"
#include "SharedHelpers.h"

namespace {

QString levelCaption(const QString &base, int index)
{
    // Captions count levels from 1: index 0 gives the base followed by 1.
    return base + u' ' + QString::number(index + 1);
}

bool taken(Database &db, const QString &column, const QString &value)
{
    // The column name is spliced in; the value is bound and compared through the dialect's
    // sameCode.
    return db.scalar(QStringLiteral("select count(*) from tm_barang where ")
                         + db.dialect().sameCode(column, QStringLiteral(":v")),
                     {{QStringLiteral(":v"), value}})
               .toLongLong()
           > 0;
}

bool incomplete(const ItemEntry &e)
{
    // Only level 1's unit is required, while every one of the five prices must be typed; contents,
    // thresholds, sub-category and discount may be blank.
    for (const QString *text : {&e.namabrg, &e.kodebrg, &e.hargabeli, &e.stokmin, &e.pecahan,
                                &e.satuan[0], &e.kategori}) {
        if (text->isEmpty())
            return true;
    }
    for (const QString &price : e.hargajual) {
        if (price.isEmpty())
            return true;
    }
    return false;
}

// Reads the numbers of the entry, none below 0; the first that does not read names its edit.
class NumberReader {
public:
    explicit NumberReader(bool plain) : m_amounts(plain ? NumberForm::Plain : NumberForm::Typed) {}

    // Whole rupiah, reformatted with the locale's grouping.
    Money rupiah(const QString &text, const QString &caption, bool emptyIsZero = false)
    {
        // Only the discount passes emptyIsZero; a blank price is read and refused.
        if (text.trimmed().isEmpty() && emptyIsZero)
            return 0;
        return read(text, {m_amounts, false, true}, caption);
    }
    // Digits and ".", as those edits take them; an empty edit holds the default.
    Money decimal(const QString &text, const QString &caption, Money empty)
    {
        // The empty test is on the untrimmed text, so an edit holding only blanks is read rather
        // than defaulted.
        return text.isEmpty() ? empty : read(text, {NumberForm::Plain}, caption);
    }
    // The locale's decimal point; its grouping, when used, must be well formed.
    Money cost(const QString &text) { return read(text, {m_amounts}, u"Harga Beli"_qs); }

    const QString &refusal() const { return m_refusal; }

private:
    Money read(const QString &text, NumberRules rules, const QString &caption)
    {
        const NumberReading reading = readNumber(text, rules);
        // Later failures are still read and return a default Money, but the first caption is kept.
        if (!reading.value && m_refusal.isEmpty())
            m_refusal = numberRefusal(reading.problem, caption);
        return reading.value.value_or(Money());
    }

    NumberForm m_amounts;
    QString m_refusal;
};

ItemRecord itemOf(const ItemEntry &e, NumberReader &read)
{
    ItemRecord item;
    item.kodebrg = e.kodebrg.toUpper();
    item.namabrg = e.namabrg.toUpper();
    item.kategori = e.kategori.toUpper();
    item.subkat = e.subkat.toUpper();
    item.hargabeli = read.cost(e.hargabeli);
    item.ht = item.hargabeli;
    // The base unit contains itself once; only levels 2..5 take contents and thresholds, which
    // default to 1 and 0 when blank.
    item.isi[0] = 1;
    for (int i = 0; i < 5; ++i) {
        item.satuan[i] = e.satuan[i];
        item.hargajual[i] = read.rupiah(e.hargajual[i], levelCaption(u"Harga Jual"_qs, i));
        if (i > 0) {
            item.isi[i] = read.decimal(e.isi[i], levelCaption(u"Isi"_qs, i), 1);
            item.syarat[i] = read.decimal(e.syarat[i], levelCaption(u"Syarat Harga"_qs, i), 0);
        }
    }
    item.sj = e.sj;
    item.diskon = read.rupiah(e.diskon, u"Diskon"_qs, true);
    item.stokmin = read.decimal(e.stokmin, u"Stok Min"_qs, 0);
    item.pecahan = read.decimal(e.pecahan, u"Jml Ambil"_qs, 1);
    item.kodemaster = e.kodemaster;
    item.pkp = e.pkp ? u"YA"_qs : u"TIDAK"_qs;
    item.stsjual = u"Standar"_qs;
    // The sale status always goes back to Standar, and the edit time is taken now.
    item.tgledit = Clock::now();
    item.expired = e.expired;
    item.idbrg = read.decimal(e.idbrg, u"Berat"_qs, 0);
    item.keterangan = e.keterangan;
    item.gambar = e.gambar;
    return item;
}

// A level priced exactly "0" is not offered, so its threshold goes to 0 and it is not checked.
bool unpriced(const ItemEntry &e, int index)
{
    // The comparison is on the exact text, so "00" or " 0" count as priced.
    return e.hargajual[index] == u"0"_qs;
}

std::optional<QString> priceBelowCost(const ItemEntry &e, const ItemRecord &item)
{
    const Money cost = item.hargabeli;
    // Level 1 is compared with the cost directly, higher levels per base unit. For example, a
    // price of 12000 with contents 12 gives 1000, which is refused against a cost of 1500.
    if (item.hargajual[0] < cost)
        return u"Harga Jual harus lebih tinggi dari HPP!"_qs;
    for (int i = 1; i < 5; ++i) {
        if (unpriced(e, i))
            continue;
        if (item.isi[i].isZero())
            return levelCaption(u"Isi"_qs, i) + QStringLiteral(" tidak boleh 0!");
        if (item.hargajual[i].dividedBy(item.isi[i]) < cost)
            return levelCaption(u"Harga Jual"_qs, i)
                   + QStringLiteral(" harus lebih tinggi dari HPP!");
    }
    return std::nullopt;
}

std::optional<QString> codeOrNameRefusal(Database &db, const ItemEntry &e,
                                         const QString &editedCode)
{
    const QString code = e.kodebrg.toUpper();
    if (!editedCode.isEmpty()) {
        // An unchanged code is not checked again, and an edited item's name is never checked.
        if (code == editedCode)
            return std::nullopt;
        if (auto refusal = renameRefusal(db, editedCode, code))
            return refusal;
        // The item's own barcodes are left out, so an item may take one of its own barcodes as its
        // code.
        return barcodeClash(db, code, editedCode);
    }
    // Compared as they will be stored, so a code or name typed in lower case is found too.
    if (taken(db, u"kodebrg"_qs, code))
        return QStringLiteral("Kode Barang : ") + e.kodebrg + QStringLiteral(" sudah ada!");
    if (auto refusal = barcodeClash(db, code, {}))
        return refusal;
    if (taken(db, u"namabrg"_qs, e.namabrg.toUpper()))
        return QStringLiteral("Nama Barang : ") + e.namabrg + QStringLiteral(" sudah ada!");
    return std::nullopt;
}

ItemCheck refused(QString message)
{
    return {std::nullopt, std::move(message)};
}

} // namespace

ItemCheck checkItem(Database &db, ItemEntry &entry, const QString &editedCode)
{
    // A cost without digits, blank included, becomes "0" in the entry itself, so the completeness
    // check never refuses the cost.
    if (digitsOnly(entry.hargabeli).isEmpty())
        entry.hargabeli = u"0"_qs;
    if (incomplete(entry))
        return refused(u"Data Anda Belum Lengkap!"_qs);
    // The pack master code is compared as typed, not upper-cased.
    if (!entry.kodemaster.isEmpty() && !taken(db, u"kodebrg"_qs, entry.kodemaster)) {
        return refused(QStringLiteral("Master Kode Barang \"") + entry.kodemaster
                       + QStringLiteral(" tidak ditemukan! Silakan dikosongkan jika tidak ada."));
    }
    if (auto refusal = codeOrNameRefusal(db, entry, editedCode))
        return refused(*refusal);
    if (!entry.jualRugi) {
        for (int i = 1; i < 5; ++i) {
            // Zeroing happens before the reading, so the written thresholds of unpriced levels are
            // 0.
            if (unpriced(entry, i))
                entry.syarat[i] = u"0"_qs;
        }
    }
    NumberReader read(entry.plainNumbers);
    ItemRecord item = itemOf(entry, read);
    // Reading comes after the database checks, so a refused number is reported only once code and
    // name pass.
    if (!read.refusal().isEmpty())
        return refused(read.refusal());
    if (!entry.jualRugi) {
        if (auto refusal = priceBelowCost(entry, item))
            return refused(*refusal);
    }
    return {std::move(item), {}};
}

std::optional<QString> barcodeClash(Database &db, const QString &code, const QString &ownCode)
{
    const Dialect &d = db.dialect();
    QString sql = QStringLiteral("select kodebrg from tbarcode where ")
                  + d.sameCode(QStringLiteral("barcode"), QStringLiteral(":c"));
    Binds binds{{QStringLiteral(":c"), code}};
    if (!ownCode.isEmpty()) {
        // Rows of ownCode are excluded, so an item's own barcodes never clash with it.
        sql += QStringLiteral(" and not ") + d.sameCode(u"kodebrg"_qs, u":own"_qs);
        binds.append({QStringLiteral(":own"), ownCode});
    }
    const QVariant holder = db.scalar(sql + QStringLiteral(" limit 1"), binds);
    if (!holder.isValid())
        return std::nullopt;
    return QStringLiteral("Kode Barang : ") + code
           + QStringLiteral(" sudah dipakai sebagai barcode atau SN barang ") + holder.toString()
           + u'!';
}

ItemEntry entryOf(const ItemRecord &item)
{
    ItemEntry e;
    e.kodebrg = item.kodebrg;
    e.namabrg = item.namabrg;
    e.kategori = item.kategori;
    e.subkat = item.subkat;
    e.hargabeli = plainNumberText(item.hargabeli);
    for (int i = 0; i < 5; ++i) {
        e.hargajual[i] = item.hargajual[i].toDisplay(0);
        e.satuan[i] = item.satuan[i];
        if (i > 0) {
            e.isi[i] = item.isi[i].toSqlText();
            e.syarat[i] = item.syarat[i].toSqlText();
        }
    }
    e.diskon = item.diskon.toDisplay(0);
    e.stokmin = item.stokmin.toSqlText();
    e.pecahan = item.pecahan.toSqlText();
    e.kodemaster = item.kodemaster;
    e.sj = item.sj;
    e.idbrg = item.idbrg.toSqlText();
    e.keterangan = item.keterangan;
    e.gambar = item.gambar;
    e.expired = item.expired;
    // Only exactly "YA" ticks the tax box.
    e.pkp = item.pkp == u"YA"_qs;
    return e;
}
