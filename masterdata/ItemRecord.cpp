/*
 * Reads one tm_barang row into an ItemRecord and finds an item from a typed code. resolveItemCode
 * first looks the code up in the caller's barcode=item lines, then in tbarcode, and otherwise
 * takes the code itself. readItem fetches the row, and fromRow maps each column, letting the
 * dialect read the date columns.
 */
#include "ItemRecord.h"

#include "Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Level 1 columns have no suffix: levelColumn("satuan", 1) is satuan, and levelColumn("satuan", 3)
// is satuan3.
QString levelColumn(const char *base, int level)
{
    return level == 1 ? QString::fromLatin1(base)
                      : QString::fromLatin1(base) + QString::number(level);
}

ItemRecord fromRow(const Dialect &dialect, const QSqlRecord &row)
{
    const auto text = [&](const QString &column) { return row.value(column).toString(); };
    const auto money = [&](const QString &column) { return Money::fromVariant(row.value(column)); };

    ItemRecord item;
    item.kodebrg = text(QStringLiteral("kodebrg"));
    item.namabrg = text(QStringLiteral("namabrg"));
    item.kategori = text(QStringLiteral("kategori"));
    item.subkat = text(QStringLiteral("subkat"));
    item.hargabeli = money(QStringLiteral("hargabeli"));
    item.ht = money(QStringLiteral("ht"));
    item.stokakhir = money(QStringLiteral("stokakhir"));
    item.sg = money(QStringLiteral("sg"));
    // The first unit's content is fixed at 1 and it has no quantity condition; isi and s columns
    // are read only from level 2 on.
    item.isi[0] = 1;
    for (int level = 1; level <= 5; ++level) {
        const int i = level - 1;
        item.satuan[i] = text(levelColumn("satuan", level));
        item.hargajual[i] = money(levelColumn("hargajual", level));
        // The hg columns are numbered at every level, hg1 included, unlike the other per-level
        // columns.
        item.hg[i] = money(QStringLiteral("hg") + QString::number(level));
        if (level > 1) {
            item.isi[i] = money(levelColumn("isi", level));
            item.syarat[i] = money(levelColumn("s", level));
        }
    }
    item.sj = row.value(QStringLiteral("sj")).toInt();
    item.diskon = money(QStringLiteral("diskon"));
    item.stokmin = money(QStringLiteral("stokmin"));
    item.kodemaster = text(QStringLiteral("kodemaster"));
    item.pecahan = money(QStringLiteral("pecahan"));
    item.pkp = text(QStringLiteral("pkp"));
    item.stsjual = text(QStringLiteral("stsjual"));
    item.tgledit = dialect.readDateTime(row.value(QStringLiteral("tgledit")));
    item.expired = dialect.readDate(row.value(QStringLiteral("expired")));
    item.idbrg = money(QStringLiteral("idbrg"));
    item.keterangan = text(QStringLiteral("keterangan"));
    item.gambar = text(QStringLiteral("gambar"));
    return item;
}

// The item code of "barcode=item" lines, matched without regard to letter case.
std::optional<QString> listedItem(const QStringList &serialItems, const QString &code)
{
    for (const QString &line : serialItems) {
        const qsizetype eq = line.indexOf(u'=');
        // Only the text before the first '=' is compared, and a line without '=' never matches;
        // the item code is everything after that '='.
        if (eq >= 0 && QStringView(line).left(eq).compare(code, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

std::optional<QString> barcodeItem(Database &db, const QString &code)
{
    const QVariant item = db.scalar(QStringLiteral("select kodebrg from tbarcode where barcode=:c"),
                                    {{QStringLiteral(":c"), code}});
    // An invalid scalar is taken as no tbarcode row for the code.
    return item.isValid() ? std::optional<QString>(item.toString()) : std::nullopt;
}

} // namespace

std::optional<ItemRecord> readItem(Database &db, const QString &kodebrg)
{
    QSqlQuery query = db.exec(QStringLiteral("select * from tm_barang where kodebrg=:k"),
                              {{QStringLiteral(":k"), kodebrg}});
    if (!query.next())
        return std::nullopt;
    return fromRow(db.dialect(), query.record());
}

std::optional<ItemRecord> resolveItemCode(Database &db, const QStringList &serialItems,
                                          const QString &code)
{
    // The order of lookups decides the item. For example, code X with the line "x=B1" reads item
    // B1 even when tbarcode also lists X.
    std::optional<QString> item = listedItem(serialItems, code);
    if (!item)
        item = barcodeItem(db, code);
    // When neither lookup finds the code, the typed code itself is tried as kodebrg; the result is
    // nullopt when that has no row either.
    return readItem(db, item.value_or(code));
}
