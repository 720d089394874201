#include "DataBarangGrid.h"

namespace DataBarangGrid {

QStringList queryLines()
{
    // The select also returns fields the grid does not show, such as s2 to s5 and gambar. The
    // auto-price entry of the popup menu reads s2 to s5 from the model.
    return {
        QStringLiteral("select kodebrg,namabrg,hargabeli,ht,stokakhir,hargajual,hargajual2,"
                       "hargajual3,hargajual4,hargajual5,diskon,stokmin,pecahan,satuan,satuan2,"
                       "satuan3,satuan4,satuan5,isi2,isi3,isi4,isi5,s2,s3,s4,s5,sj,kategori,"
                       "subkat,pkp,kodemaster,stsjual,tgledit,expired,idbrg,keterangan,gambar,"
                       "hargabeli * stokakhir as total,sg,stokakhir-sg as stoko "
                       "from tm_barang where 1=1"),
        QStringLiteral("and 1=1"),
        QStringLiteral("and 1=1"),
        QStringLiteral("and 1=1"),
        QStringLiteral("and 1=1"),
        QStringLiteral("order by namabrg"),
    };
}

QList<GridColumn> columns()
{
    // Each entry gives a title, a field, an optional width and an optional format. Entries that
    // leave the width or format out use GridColumn's defaults.
    QList<GridColumn> c{
        {u"Tgl Expired"_qs, u"expired"_qs, 0, CellFormat::Date},
        {u"Kode Barang"_qs, u"kodebrg"_qs},
        {u"Nama Barang"_qs, u"namabrg"_qs, 200},
        {u"Kategori"_qs, u"kategori"_qs},
        {u"Sub Kat"_qs, u"subkat"_qs},
        {u"PPN"_qs, u"pkp"_qs},
        {u"Sts Jual"_qs, u"stsjual"_qs},
        {u"Sis Jual"_qs, u"sj"_qs},
        {u"Stok Gdng"_qs, u"sg"_qs, 0, CellFormat::Number},
        {u"Stok Toko"_qs, u"stoko"_qs, 0, CellFormat::Number},
        {u"Stok Akhir"_qs, u"stokakhir"_qs, 0, CellFormat::Quantity},
        {u"Harga Beli"_qs, u"hargabeli"_qs, 0, CellFormat::Amount},
        {u"Hrg Terakhir"_qs, u"ht"_qs, 0, CellFormat::Amount},
        {u"Total"_qs, u"total"_qs, 0, CellFormat::Amount},
        {u"Harga Jual 1"_qs, u"hargajual"_qs, 0, CellFormat::Amount},
        {u"Satuan 1"_qs, u"satuan"_qs},
    };
    // Adds the price, unit and contents columns for levels 2 to 5 in turn. For level 2 these are
    // Harga Jual 2 on hargajual2, Satuan 2 on satuan2 and Isi 2 on isi2, which makes 12 columns
    // after Satuan 1.
    for (int level = 2; level <= 5; ++level) {
        const QString n = QString::number(level);
        c.append({QStringLiteral("Harga Jual ") + n, QStringLiteral("hargajual") + n, 0,
                  CellFormat::Amount});
        c.append({QStringLiteral("Satuan ") + n, QStringLiteral("satuan") + n});
        c.append({QStringLiteral("Isi ") + n, QStringLiteral("isi") + n, 0, CellFormat::Number});
    }
    // Berat shows the idbrg field and Tgl Opname the tgledit field, as the select returns them.
    c.append({
        {u"Diskon"_qs, u"diskon"_qs, 0, CellFormat::Amount},
        {u"Stok Min"_qs, u"stokmin"_qs, 0, CellFormat::Quantity},
        {u"Berat"_qs, u"idbrg"_qs, 0, CellFormat::Amount},
        {u"Jml Ambil"_qs, u"pecahan"_qs, 0, CellFormat::Number},
        {u"Keterangan"_qs, u"keterangan"_qs},
        {u"Ambil Stok Ke"_qs, u"kodemaster"_qs},
        {u"Tgl Opname"_qs, u"tgledit"_qs, 0, CellFormat::DateTime},
    });
    return c;
}

QString orderExpression(const QString &field)
{
    // total and stoko are aliases made in the select, so their expressions are returned instead.
    // For example, ordering by total gives "hargabeli * stokakhir". Any other field comes back
    // unchanged.
    if (field == u"total"_qs)
        return u"hargabeli * stokakhir"_qs;
    if (field == u"stoko"_qs)
        return u"stokakhir-sg"_qs;
    return field;
}

bool isCostField(const QString &field)
{
    // total counts as a cost field because it is hargabeli times stokakhir.
    return field == u"hargabeli"_qs || field == u"ht"_qs || field == u"total"_qs;
}

} // namespace DataBarangGrid
