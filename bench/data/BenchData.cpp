/*
 * Generates the benchmark catalogue and scan codes from fixed seeds and fixed arithmetic over row
 * indexes. insertRows writes each table in batches inside one transaction, asking a callback for
 * each row by index in order. That order matters: fillCatalogue's callbacks draw from one seeded
 * generator, so the draws land on the same rows every time. Sale and purchase lines are written
 * first and their headers after, with header numbers derived from line indexes. scanCodes reads
 * the table sizes back and builds a mix of existing and nonexistent codes for lookup tests.
 */
#include "BenchData.h"

#include "DbError.h"
#include "Transaction.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

const QStringList Brands{u"INDOMIE"_qs,   u"SEDAAP"_qs,    u"ABC"_qs,   u"SANGO"_qs,
                         u"LIFEBUOY"_qs,  u"PEPSODENT"_qs, u"AQUA"_qs,  u"TEH BOTOL"_qs,
                         u"KAPAL API"_qs, u"GOOD DAY"_qs,  u"ROMA"_qs,  u"KHONG GUAN"_qs,
                         u"BIMOLI"_qs,    u"FILMA"_qs,     u"RINSO"_qs, u"SO KLIN"_qs,
                         u"DOWNY"_qs,     u"MAMY POKO"_qs, u"SGM"_qs,   u"DANCOW"_qs};
const QStringList Products{u"MIE GORENG"_qs, u"SOTO"_qs,       u"KARI AYAM"_qs,   u"SUSU COKLAT"_qs,
                           u"SABUN CAIR"_qs, u"PASTA GIGI"_qs, u"AIR MINERAL"_qs, u"KOPI SUSU"_qs,
                           u"BISKUIT"_qs,    u"MINYAK"_qs,     u"DETERJEN"_qs,    u"PELEMBUT"_qs,
                           u"POPOK"_qs,      u"SUSU BUBUK"_qs, u"KECAP"_qs,       u"SAMBAL"_qs};
const QStringList Sizes{u"75G"_qs,  u"200ML"_qs, u"1L"_qs, u"600ML"_qs, u"5KG"_qs,
                        u"900G"_qs, u"S"_qs,     u"M"_qs,  u"L"_qs,     u"1KG"_qs};
// Item index 7 is not a multiple-of-five-minus-one index, so its code is a 13-digit barcode.
constexpr int BusyItem = 7;

const QStringList Units{u"PCS"_qs, u"BKS"_qs, u"BTL"_qs, u"KLG"_qs, u"SCH"_qs};
const QStringList PackUnits{u"DUS"_qs, u"PAK"_qs, u"LUSIN"_qs, u"KRAT"_qs};

// Rows go in as multi-row inserts of bound values, a few hundred at a time.
void insertRows(Database &db, const QString &table, const QStringList &columns, int count,
                const std::function<QVariantList(int)> &row)
{
    constexpr int Batch = 500;
    // One value group of placeholders, for example "(?,?,?)" for three columns, which is repeated
    // once per row of a batch.
    const QString one = u'(' + QStringList(columns.size(), u"?"_qs).join(u',') + u')';
    // All batches of one table share this transaction, which is committed only after every batch
    // has run.
    Transaction t(db);
    for (int start = 0; start < count; start += Batch) {
        // The last batch takes the remainder: for 1201 rows the batches are 500, 500 and 201.
        const int n = std::min(Batch, count - start);
        QSqlQuery q(db.handle());
        q.prepare(u"insert into "_qs + table + u'(' + columns.join(u',') + u") values "_qs
                  + QStringList(n, one).join(u','));
        for (int i = start; i < start + n; ++i) {
            for (const QVariant &v : row(i))
                q.addBindValue(v);
        }
        // A failed batch throws with the table's name before the commit is reached.
        if (!q.exec())
            throw DbError(q.lastError().text(), table);
    }
    t.commit();
}

QString dayText(const QDate &day)
{
    return day.toString(u"yyyy/MM/dd"_qs);
}

} // namespace

QString busyItemCode()
{
    return itemCode(BusyItem);
}

QString itemCode(int i)
{
    // Mostly 13-digit shelf barcodes, every fifth a shop code of its own.
    if (i % 5 == 4)
        return u"BRG-%1"_qs.arg(i, 6, 10, QChar(u'0'));
    // Because 7919 shares no factor with 10, the index-to-code mapping modulo 10^10 gives distinct
    // codes for distinct indexes. For example, i = 7 gives 7 × 7919 + 12345 = 67778, which becomes
    // "8990000067778"; i = 4 gives "BRG-000004".
    return u"899%1"_qs.arg((qint64(i) * 7919 + 12345) % 10000000000LL, 10, 10, QChar(u'0'));
}

void fillCatalogue(Database &db, const CatalogueSize &size)
{
    // The fixed seed makes the random draws repeat for the same sizes, but the dates still move
    // with today.
    QRandomGenerator random(17);
    const Dialect &d = db.dialect();
    const QDate today = QDate::currentDate();
    insertRows(
        db, u"tm_barang"_qs,
        {u"kodebrg"_qs, u"namabrg"_qs, u"kategori"_qs, u"subkat"_qs, u"hargabeli"_qs, u"ht"_qs,
         u"stokakhir"_qs, u"sg"_qs, u"satuan"_qs, u"hargajual"_qs, u"satuan2"_qs, u"isi2"_qs,
         u"hargajual2"_qs, u"s2"_qs, u"sj"_qs, u"keterangan"_qs, u"tgledit"_qs, u"expired"_qs},
        size.items, [&](int i) {
            const QString brand = Brands[i % Brands.size()];
            const QString product = Products[(i / Brands.size()) % Products.size()];
            // The price falls in steps of 500 from 1000 to 250500, and the cost is 80 % of it, for
            // example 1000 gives 800.
            const qint64 price = 1000 + (random.bounded(500) * 500);
            const qint64 cost = price * 8 / 10;
            const QDate expires = i % 20 == 0 ? today.addDays(-30) : today.addYears(5);
            return QVariantList{itemCode(i),
                                brand + u' ' + product + u' ' + Sizes[i % Sizes.size()] + u' '
                                    + QString::number(i, 36).toUpper(),
                                product.section(u' ', 0, 0),
                                brand,
                                cost,
                                cost,
                                random.bounded(200),
                                random.bounded(20),
                                Units[i % Units.size()],
                                price,
                                PackUnits[i % PackUnits.size()],
                                12,
                                price * 11,
                                12,
                                i % 2,
                                i % 3 == 0 ? u"RAK %1"_qs.arg(i % 40) : QString(),
                                d.dateTime(QDateTime(today.addDays(-(i % 365)), QTime(9, 0))),
                                d.date(expires)};
        });
    // The first nine tenths of the indexes become serial numbers and the rest extra barcodes; with
    // 1000000 barcodes, index 900000 is the first extra barcode.
    const int serials = size.barcodes * 9 / 10;
    insertRows(db, u"tbarcode"_qs,
               {u"barcode"_qs, u"kodebrg"_qs, u"xpr"_qs, u"nobeli"_qs, u"nojual"_qs, u"cek"_qs},
               size.barcodes, [&](int i) {
                   // The product is done in 64 bits because one million times 104729 does not fit
                   // in an int.
                   const int item = int((qint64(i) * 104729) % size.items);
                   if (i >= serials) {
                       // An extra barcode is "2" followed by the index padded to 12 digits, 13
                       // characters in all, with no expiry and no check state.
                       return QVariantList{u"2%1"_qs.arg(i, 12, 10, QChar(u'0')),
                                           itemCode(item),
                                           QVariant(QMetaType(QMetaType::QString)),
                                           0,
                                           0,
                                           QVariant(QMetaType(QMetaType::QString))};
                   }
                   // A serial is "SN", the item index, "X", and the barcode index in base 36
                   // padded to 7 places, all in upper case; it is tied to purchase 1 + i/50, and
                   // every fourth one to a sale.
                   return QVariantList{u"SN%1X%2"_qs.arg(item).arg(i, 7, 36, QChar(u'0')).toUpper(),
                                       itemCode(item),
                                       dayText(today.addDays(30 + i % 700)),
                                       1 + i / 50,
                                       i % 4 == 0 ? 1 + i / 3 : 0,
                                       u"belum"_qs};
               });
    insertRows(db, u"tjual_d"_qs,
               {u"nojual"_qs, u"kodebrg"_qs, u"jumlah"_qs, u"hargajual"_qs, u"hargabeli"_qs,
                u"hargaakhir"_qs, u"total"_qs, u"sat"_qs},
               size.saleLines, [&](int i) {
                   // Every 500th line sells the busy item, so it always has lines spread through
                   // the year; the others draw a random item.
                   const int item = i % 500 == 0 ? BusyItem : random.bounded(size.items);
                   return QVariantList{1 + i / 4,
                                       itemCode(item),
                                       1 + i % 3,
                                       5000,
                                       4000,
                                       5000,
                                       5000 * (1 + i % 3),
                                       Units[item % Units.size()]};
               });
    // Four lines a sale, spread over the last year; one in fifty replaced by an edit.
    insertRows(db, u"tjual_m"_qs,
               {u"nojual"_qs, u"sts"_qs, u"idmember"_qs, u"tgljual"_qs, u"userid"_qs,
                u"tipebayar"_qs, u"nilaijual"_qs},
               (size.saleLines + 3) / 4, [&](int i) {
                   // Sale numbers start at 1, matching the lines' 1 + i/4, and the row count is
                   // rounded up: 10 lines give 3 sales.
                   return QVariantList{1 + i,
                                       i % 50 == 0 ? u"Diedit"_qs : u"Asli"_qs,
                                       u"1"_qs,
                                       d.date(today.addDays(-(i % 365))),
                                       i % 3 == 0 ? u"kasir"_qs : u"admin"_qs,
                                       u"Lunas"_qs,
                                       20000};
               });
    // Ten lines a purchase, spread over the last year, costs per base unit.
    insertRows(db, u"tbeli_d"_qs,
               {u"nobeli"_qs, u"kodebrg"_qs, u"jumlah"_qs, u"kali"_qs, u"hargabeli"_qs,
                u"total"_qs, u"direturn"_qs, u"sat"_qs},
               size.purchaseLines, [&](int i) {
                   // Purchase line i belongs to purchase 1 + i/10, and every 40th line is marked
                   // returned.
                   const int item = random.bounded(size.items);
                   return QVariantList{1 + i / 10, itemCode(item), 1 + i % 5, 1, 4000,
                                       4000 * (1 + i % 5), i % 40 == 0 ? 1 : 0,
                                       Units[item % Units.size()]};
               });
    insertRows(db, u"tbeli_m"_qs,
               {u"nobeli"_qs, u"sts"_qs, u"kodesupplier"_qs, u"tglbeli"_qs, u"userid"_qs,
                u"tipebayar"_qs},
               (size.purchaseLines + 9) / 10, [&](int i) {
                   return QVariantList{1 + i, i % 50 == 0 ? u"Diedit"_qs : u"Asli"_qs,
                                       u"SUP%1"_qs.arg(i % 40), d.date(today.addDays(-(i % 365))),
                                       u"admin"_qs, i % 3 == 0 ? u"Tempo"_qs : u"Lunas"_qs};
               });
    // Forty suppliers, SUP0 to SUP39, cover every code i % 40 used by the purchase headers.
    insertRows(db, u"tsupplier"_qs, {u"kodesupplier"_qs, u"namasupplier"_qs}, 40, [](int i) {
        return QVariantList{u"SUP%1"_qs.arg(i), u"SUPPLIER %1"_qs.arg(i)};
    });
}

ScanCodes scanCodes(Database &db, int count)
{
    // This seed is separate from the catalogue's, so the codes chosen do not depend on how the
    // catalogue was filled.
    QRandomGenerator random(29);
    ScanCodes codes;
    // The counts are read from the database rather than taken from a size, so scanning works
    // against any filled catalogue; std::max keeps the bound at least 1 when a table is empty.
    const int items = int(db.scalar(u"select count(*) from tm_barang"_qs).toLongLong());
    const int barcodes = int(db.scalar(u"select count(*) from tbarcode"_qs).toLongLong());
    for (int i = 0; i < count; ++i) {
        // Every index adds one item code here, whatever kind of code goes to mixed, so both lists
        // have count entries.
        const QString item = itemCode(random.bounded(std::max(items, 1)));
        codes.itemCodes << item;
        switch (i % 4) {
        case 0: // an item code, sometimes typed in lower case
            codes.mixed << (i % 8 == 0 ? item.toLower() : item);
            break;
        case 1:
        case 2: { // a serial or an extra barcode, read from the table
            // The text is compared as a string, so the query returns the first barcode at or after
            // it in string order, for example "SN123" finds the next serial sorted after it.
            const QString near =
                (i % 4 == 1 ? u"SN%1"_qs : u"2%1"_qs).arg(random.bounded(std::max(barcodes, 1)));
            const QVariant code = db.scalar(
                u"select barcode from tbarcode where barcode >= :b order by barcode limit 1"_qs,
                {{u":b"_qs, near}});
            // The code found is stored in lower case; when the query gives no valid value, the
            // item code stands in.
            codes.mixed << (code.isValid() ? code.toString().toLower() : item);
            break;
        }
        // With count 8, mixed holds 2 item codes, 2 serials, 2 extra barcodes and 2 such unknown
        // codes.
        default: // a code that is nothing
            codes.mixed << u"TIDAK-ADA-%1"_qs.arg(i);
        }
    }
    return codes;
}
