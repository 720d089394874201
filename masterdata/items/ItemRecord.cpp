/*
 * Reads item rows of tm_barang into ItemRecord values. readItem and resolveItemCode build a select
 * whose code comparison comes from the database's dialect. Both hand that select to firstItem,
 * which executes the prepared statement, maps at most the first row through fromRow and then
 * finishes the query. purchasedSerialItem asks tbarcode for a single value instead of a whole row.
 * Per-level column names come from levelColumn, except the hg columns, which always carry their
 * level number.
 */
#include "ItemRecord.h"

#include "Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Level 1 uses the bare column name and later levels append their number: ("satuan", 1) gives
// "satuan" and ("hargajual", 4) gives "hargajual4".
QString levelColumn(const char *base, int level)
{
    return level == 1 ? QString::fromLatin1(base)
                      : QString::fromLatin1(base) + QString::number(level);
}

ItemRecord fromRow(const Dialect &dialect, const QSqlRecord &row)
{
    const auto text = [&](const QString &column) { return row.value(column).toString(); };
    // Every numeric column is read as Money, the stock and content counts included.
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
    // Level 1 is the base unit, so its content is fixed at 1 and no isi or s column is read for
    // it; syarat[0] keeps its default.
    item.isi[0] = 1;
    for (int level = 1; level <= 5; ++level) {
        const int i = level - 1;
        item.satuan[i] = text(levelColumn("satuan", level));
        item.hargajual[i] = money(levelColumn("hargajual", level));
        // Unlike the other level columns, hg is numbered from level 1, so it reads "hg1" and not
        // "hg".
        item.hg[i] = money(QStringLiteral("hg") + QString::number(level));
        if (level > 1) {
            // The content and threshold columns exist only for levels 2..5, for example "isi2" and
            // "s2".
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
    // Dates go through the dialect because their stored form depends on the database behind it.
    item.tgledit = dialect.readDateTime(row.value(QStringLiteral("tgledit")));
    item.expired = dialect.readDate(row.value(QStringLiteral("expired")));
    item.idbrg = money(QStringLiteral("idbrg"));
    item.keterangan = text(QStringLiteral("keterangan"));
    item.gambar = text(QStringLiteral("gambar"));
    return item;
}

// One row of a statement prepared once, read and released.
std::optional<ItemRecord> firstItem(Database &db, const QString &sql, const Binds &binds)
{
    QSqlQuery &query = db.execPrepared(sql, binds);
    std::optional<ItemRecord> item;
    if (query.next())
        item = fromRow(db.dialect(), query.record());
    // Only one next() is called, so any further matching row is ignored.
    query.finish();
    return item;
}

} // namespace

std::optional<ItemRecord> readItem(Database &db, const QString &kodebrg)
{
    // The code comparison comes from the dialect, which the header describes as ignoring letter
    // case.
    return firstItem(db,
                     QStringLiteral("select * from tm_barang where ")
                         + db.dialect().sameCode(QStringLiteral("kodebrg"), QStringLiteral(":k")),
                     {{QStringLiteral(":k"), kodebrg}});
}

std::optional<ItemRecord> resolveItemCode(Database &db, const QString &code)
{
    const Dialect &d = db.dialect();
    // The barcode's item when the code is an extra barcode or serial, else the code itself.
    const QString item = QStringLiteral("coalesce((select kodebrg from tbarcode where ")
                         + d.sameCode(QStringLiteral("barcode"), QStringLiteral(":c"))
                         + QStringLiteral(" limit 1),:c2)");
    // The same code is bound under two names, one for each of its uses in the text.
    return firstItem(db,
                     QStringLiteral("select * from tm_barang where ")
                         + d.sameCode(QStringLiteral("kodebrg"), item),
                     {{QStringLiteral(":c"), code}, {QStringLiteral(":c2"), code}});
}

QString purchasedSerialItem(Database &db, const QString &code)
{
    // The nobeli>0 condition keeps only barcodes recorded with a purchase number. When there is no
    // row, the invalid variant converts to an empty string.
    return db
        .scalar(QStringLiteral("select kodebrg from tbarcode where ")
                    + db.dialect().sameCode(QStringLiteral("barcode"), QStringLiteral(":c"))
                    + QStringLiteral(" and nobeli>0 limit 1"),
                {{QStringLiteral(":c"), code}})
        .toString();
}
