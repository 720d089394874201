/*
 * Builds the purchase tests' database and the helpers they share. SetUp runs the master-data
 * setup, then sets the station's user, host and non-stock categories, adds supplier S1 and inserts
 * four items. line and plainLine read an item back through readItem and turn it into a purchase
 * line. document wraps lines into a supplier document with its totals recalculated. money, count
 * and stock read single values through the station connection db(). Derived fixtures call this
 * SetUp first and stop early when it skipped or failed.
 */
#include "PurchaseFixture.h"

#include "ItemRecord.h"
#include "PurchaseMath.h"

#include <QSqlRecord>

void PurchaseFixture::SetUp()
{
    MasterDataFixture::SetUp();
    // When the base setup skipped or failed fatally, nothing more is written, so the test ends
    // with the base's outcome instead of failing on a missing database.
    if (IsSkipped() || HasFatalFailure())
        return;
    state().UserId = u"kasir"_qs;
    state().HostId = u"PC1"_qs;
    // SRV's category "JASA" is in this list, which lets the return tests expect SRV's stock to
    // stay at 0.
    state().NoStockCategories = noStock;
    addSupplier(u"S1"_qs, u"PT SUMBER"_qs, u"Jl. Pasar 1"_qs);
    // The :b bind fills both hargabeli and ht, so each item starts with the same value in both
    // columns.
    const QString insert =
        u"insert into tm_barang(kodebrg,namabrg,kategori,hargabeli,ht,stokakhir,sg,satuan,"
        "satuan2,isi2,satuan3,isi3,hargajual,hargajual2,kodemaster,pecahan) "
        "values(:k,:n,:c,:b,:b,:s,:g,:u1,:u2,:i2,:u3,:i3,:j1,:j2,:m,:p)"_qs;
    // The fields follow the bind order of the insert, except cost, which feeds two columns; isi2
    // and isi3 are the contents of the second and third units, and SBN's third unit "DUS" has
    // contents 0.
    struct Row {
        const char *code, *name, *category;
        Money cost, stock, sg;
        const char *unit1, *unit2;
        Money isi2;
        const char *unit3;
        Money isi3, price1, price2;
        const char *master;
        Money pack;
    };
    // KOPI10 names "KOPI" as its master with pack 10, and SRV sits in the non-stock category
    // "JASA".
    const Row rows[] = {
        {"SBN", "SABUN MANDI", "SABUN", 9000, 6, 2, "PCS", "BOX", 12, "DUS", 0, 12000, 130000, "",
         1},
        {"KOPI", "KOPI SACHET", "MINUMAN", 2000, 0, 0, "PCS", "", 1, "", 1, 2500, 0, "", 1},
        {"KOPI10", "KOPI RENTENG", "MINUMAN", 19000, 3, 0, "RTG", "", 1, "", 1, 24000, 0, "KOPI",
         10},
        {"SRV", "SERVIS", "JASA", 0, 0, 0, "KALI", "", 1, "", 1, 50000, 0, "", 1},
    };
    for (const Row &r : rows)
        db().execute(insert, {{u":k"_qs, QString::fromLatin1(r.code)},
                              {u":n"_qs, QString::fromLatin1(r.name)},
                              {u":c"_qs, QString::fromLatin1(r.category)},
                              {u":b"_qs, r.cost.toVariant()},
                              {u":s"_qs, r.stock.toVariant()},
                              {u":g"_qs, r.sg.toVariant()},
                              {u":u1"_qs, QString::fromLatin1(r.unit1)},
                              {u":u2"_qs, QString::fromLatin1(r.unit2)},
                              {u":i2"_qs, r.isi2.toVariant()},
                              {u":u3"_qs, QString::fromLatin1(r.unit3)},
                              {u":i3"_qs, r.isi3.toVariant()},
                              {u":j1"_qs, r.price1.toVariant()},
                              {u":j2"_qs, r.price2.toVariant()},
                              {u":m"_qs, QString::fromLatin1(r.master)},
                              {u":p"_qs, r.pack.toVariant()}});
}

PurchaseLine PurchaseFixture::line(const QString &code, Money quantity, Money total, int unit)
{
    // The line is filled from the stored row, so its names, units, old stock and old cost match
    // what the save will find in the database.
    const std::optional<ItemRecord> item = readItem(db(), code);
    EXPECT_TRUE(item) << code.toStdString();
    PurchaseLine l;
    l.kodebrg = code;
    l.namabrg = item->namabrg;
    l.jumlah = quantity;
    // unit is 1-based and indexes the item's unit arrays: line("SBN", 2, 260000, 2) gives satuan
    // "BOX" and kali 12, while unit 3 gives "DUS" with kali 1 because its isi is 0.
    l.satuan = item->satuan[unit - 1];
    l.kali = unit == 1 || item->isi[unit - 1].isZero() ? Money(1) : item->isi[unit - 1];
    l.baseUnit = item->satuan[0];
    // stoklama and hpplama keep the stock and cost from before the purchase, next to the line's
    // own total.
    l.total = total;
    l.stoklama = item->stokakhir;
    l.hpplama = item->hargabeli;
    l.hargajual = item->hargajual;
    return l;
}

PurchaseLine PurchaseFixture::plainLine(const QString &code, Money quantity, Money price)
{
    // The plain grid is priced by unit price, so the total passed to line() is 0 and price carries
    // the amount.
    PurchaseLine l = line(code, quantity, 0);
    l.grid = LineGrid::Plain;
    l.price = price;
    return l;
}

PurchaseDocument PurchaseFixture::document(QList<PurchaseLine> lines)
{
    PurchaseDocument doc;
    doc.kodesupplier = u"S1"_qs;
    doc.nonota = u"NT-7"_qs;
    doc.tglbeli = QDate(2026, 3, 10);
    doc.jatuhtempo = QDate(2026, 3, 17);
    doc.lines = std::move(lines);
    // Each line is recalculated with the document's percentages before the totals are summed, and
    // paid is set to the net so the document is paid in full.
    for (PurchaseLine &l : doc.lines)
        recalcLine(l, doc.percent, false);
    doc.paid = purchaseTotals(doc.lines, doc.percent).net;
    return doc;
}

Money PurchaseFixture::money(const QString &sql, const Binds &binds)
{
    // Reads the first column of the first row and converts it to Money.
    return Money::fromVariant(db().scalar(sql, binds));
}

qlonglong PurchaseFixture::count(const QString &sql, const Binds &binds)
{
    return db().scalar(sql, binds).toLongLong();
}

Money PurchaseFixture::stock(const QString &code)
{
    return money(u"select stokakhir from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}});
}
