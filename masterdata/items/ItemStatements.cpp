/*
 * Holds the item's four SQL texts and turns an ItemRecord into named values for them. typedValues
 * fills the columns both copies share, using converters the caller passes in. With those,
 * localValues yields QVariants to bind and centralValues yields text to quote. Each then adds the
 * codes, dates and ":oldkey" in its own form. The local insert also writes tgledit and gambar. The
 * local update writes gambar but leaves tgledit and stsjual as they are.
 */
#include "ItemStatements.h"

#include "CentralCopy.h"
#include "Dialect.h"
#include "RowWrite.h"

namespace {

// Takes a 0-based index, unlike levelColumn in ItemRecord.cpp: 0 gives "satuan" and 1 gives
// "satuan2".
QString level(const char *base, int index)
{
    return index == 0 ? QString::fromLatin1(base)
                      : QString::fromLatin1(base) + QString::number(index + 1);
}

// The columns a window types, by name, each as text or as a number.
template <typename Value, typename Number, typename Text>
QMap<QString, Value> typedValues(const ItemRecord &item, Number number, Text text)
{
    QMap<QString, Value> v;
    v.insert(u"namabrg"_qs, text(item.namabrg));
    v.insert(u"kategori"_qs, text(item.kategori));
    v.insert(u"subkat"_qs, text(item.subkat));
    v.insert(u"hargabeli"_qs, number(item.hargabeli));
    v.insert(u"ht"_qs, number(item.ht));
    for (int i = 0; i < 5; ++i) {
        v.insert(level("hargajual", i), number(item.hargajual[i]));
        v.insert(level("satuan", i), text(item.satuan[i]));
        // As in the statements, contents and thresholds start at level 2 ("isi2", "s2").
        if (i > 0) {
            v.insert(level("isi", i), number(item.isi[i]));
            v.insert(level("s", i), number(item.syarat[i]));
        }
    }
    // sj is an int, so it reaches the Money-taking number converter by an implicit conversion.
    v.insert(u"sj"_qs, number(item.sj));
    v.insert(u"diskon"_qs, number(item.diskon));
    v.insert(u"stokmin"_qs, number(item.stokmin));
    v.insert(u"pecahan"_qs, number(item.pecahan));
    v.insert(u"pkp"_qs, text(item.pkp));
    v.insert(u"stsjual"_qs, text(item.stsjual));
    v.insert(u"idbrg"_qs, number(item.idbrg));
    v.insert(u"keterangan"_qs, text(item.keterangan));
    v.insert(u"gambar"_qs, text(item.gambar));
    return v;
}

} // namespace

namespace ItemStatements {

// A new item's stokakhir and sg are written as literal 0, so an item starts with no stock.
const QString LocalInsert = QStringLiteral(
    "insert into tm_barang(stokakhir,sg,kodebrg,namabrg,hargabeli,ht,hargajual,hargajual2,"
    "hargajual3,hargajual4,hargajual5,diskon,stokmin,pecahan,satuan,satuan2,satuan3,satuan4,"
    "satuan5,isi2,isi3,isi4,isi5,s2,s3,s4,s5,sj,kategori,subkat,kodemaster,stsjual,tgledit,"
    "expired,idbrg,keterangan,gambar,pkp) values(0,0,:kodebrg,:namabrg,:hargabeli,:ht,"
    ":hargajual,:hargajual2,:hargajual3,:hargajual4,:hargajual5,:diskon,:stokmin,:pecahan,"
    ":satuan,:satuan2,:satuan3,:satuan4,:satuan5,:isi2,:isi3,:isi4,:isi5,:s2,:s3,:s4,:s5,:sj,"
    ":kategori,:subkat,:kodemaster,:stsjual,:tgledit,:expired,:idbrg,:keterangan,:gambar,:pkp)");

// Updates the row found by :oldkey, so the same statement also changes kodebrg when the code is
// renamed.
const QString LocalUpdate = QStringLiteral(
    "update tm_barang set kodebrg=:kodebrg,namabrg=:namabrg,hargabeli=:hargabeli,ht=:ht,"
    "hargajual=:hargajual,hargajual2=:hargajual2,hargajual3=:hargajual3,hargajual4=:hargajual4,"
    "hargajual5=:hargajual5,diskon=:diskon,stokmin=:stokmin,pecahan=:pecahan,satuan=:satuan,"
    "satuan2=:satuan2,satuan3=:satuan3,satuan4=:satuan4,satuan5=:satuan5,isi2=:isi2,isi3=:isi3,"
    "isi4=:isi4,isi5=:isi5,s2=:s2,s3=:s3,s4=:s4,s5=:s5,sj=:sj,kategori=:kategori,subkat=:subkat,"
    "pkp=:pkp,keterangan=:keterangan,kodemaster=:kodemaster,expired=:expired,idbrg=:idbrg,"
    "gambar=:gambar where kodebrg=:oldkey");

// The central row carries the branch in kodecabang and starts at 0 stock. It has no tgledit and no
// gambar.
const QString CentralInsert = QStringLiteral(
    "insert into tm_barang(kodebrg,kodecabang,namabrg,hargabeli,ht,hargajual,hargajual2,"
    "hargajual3,hargajual4,hargajual5,diskon,stokmin,pecahan,satuan,satuan2,satuan3,satuan4,"
    "satuan5,isi2,isi3,isi4,isi5,s2,s3,s4,s5,sj,kategori,subkat,pkp,kodemaster,stsjual,expired,"
    "idbrg,keterangan,sg,stokakhir) values(:kodebrg,:kodecabang,:namabrg,:hargabeli,:ht,"
    ":hargajual,:hargajual2,:hargajual3,:hargajual4,:hargajual5,:diskon,:stokmin,:pecahan,"
    ":satuan,:satuan2,:satuan3,:satuan4,:satuan5,:isi2,:isi3,:isi4,:isi5,:s2,:s3,:s4,:s5,:sj,"
    ":kategori,:subkat,:pkp,:kodemaster,:stsjual,:expired,:idbrg,:keterangan,0,0)");

// The central copy leaves the VAT flag and the picture out.
const QString CentralUpdate = QStringLiteral(
    "update tm_barang set kodebrg=:kodebrg,namabrg=:namabrg,hargabeli=:hargabeli,ht=:ht,"
    "hargajual=:hargajual,hargajual2=:hargajual2,hargajual3=:hargajual3,hargajual4=:hargajual4,"
    "hargajual5=:hargajual5,diskon=:diskon,stokmin=:stokmin,pecahan=:pecahan,satuan=:satuan,"
    "satuan2=:satuan2,satuan3=:satuan3,satuan4=:satuan4,satuan5=:satuan5,isi2=:isi2,isi3=:isi3,"
    "isi4=:isi4,isi5=:isi5,s2=:s2,s3=:s3,s4=:s4,s5=:s5,sj=:sj,kategori=:kategori,subkat=:subkat,"
    "keterangan=:keterangan,kodemaster=:kodemaster,expired=:expired,idbrg=:idbrg "
    "where kodebrg=:oldkey");

// oldKey is empty for an insert; LocalInsert has no ":oldkey" placeholder.
QVariantMap localValues(const ItemRecord &item, const Dialect &dialect, const QString &oldKey)
{
    QVariantMap v = typedValues<QVariant>(
        item, [](const Money &m) { return m.toVariant(); },
        [](const QString &s) { return QVariant(s); });
    // The codes are added here, not in typedValues, because the central copy prefixes them with
    // the branch code.
    v.insert(u"kodebrg"_qs, item.kodebrg);
    v.insert(u"kodemaster"_qs, item.kodemaster);
    // Both dates are converted by the dialect into the form its database stores.
    v.insert(u"tgledit"_qs, dialect.dateTime(item.tgledit));
    v.insert(u"expired"_qs, dialect.date(item.expired));
    v.insert(u"oldkey"_qs, oldKey);
    return v;
}

// Numbers become plain decimal text through toSqlText, and each code, kodemaster and oldKey alike,
// goes through centralKey with the branch code.
NamedValues centralValues(const ItemRecord &item, const QString &branchCode, const QString &oldKey)
{
    NamedValues v = typedValues<QString>(
        item, [](const Money &m) { return m.toSqlText(); }, [](const QString &s) { return s; });
    v.insert(u"kodebrg"_qs, centralKey(branchCode, item.kodebrg));
    v.insert(u"kodemaster"_qs, centralKey(branchCode, item.kodemaster));
    v.insert(u"kodecabang"_qs, branchCode);
    v.insert(u"expired"_qs, centralDate(item.expired));
    v.insert(u"oldkey"_qs, centralKey(branchCode, oldKey));
    return v;
}

} // namespace ItemStatements
