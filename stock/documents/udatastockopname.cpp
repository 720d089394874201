/*
 * Sets up a browser of saved stock counts over topname_m, with the user name joined from tuser,
 * and topname_d as detail, with item name and unit joined from tm_barang. The master shows both
 * the value of the difference (nilai) and the value of the counted stock (nn). The constructor
 * offers no actions, so a count that has already moved stock can be viewed but never reopened or
 * deleted.
 */
#include "udatastockopname.h"

namespace {

DocumentBrowser::Setup stockCountBrowser()
{
    // Fields are positional and must follow the Setup declaration. Both queries use left joins, so
    // a count whose user or item has since been deleted still lists, with blank name columns.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataStockOpname"),
        QStringLiteral("Data Stock Opname"),
        QStringLiteral("Master Data Stock Opname"),
        QStringLiteral("Detail Data Stock Opname"),
        {QStringLiteral("select a.notrx,a.tglopname,a.nilai,a.nn,a.tgledit,a.userid,b.username,"
                        "a.host from topname_m a left join tuser b on a.userid=b.userid where 1=1"),
         2, QStringLiteral("order by notrx")},
        2,
        QStringLiteral("tglopname"),
        1,
        -1,
        {{QStringLiteral("Nomor Transaksi"), QStringLiteral("notrx")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")},
         {QStringLiteral("User Name"), QStringLiteral("username")}},
        {{QStringLiteral("No. Transaksi"), QStringLiteral("notrx"), 90},
         {QStringLiteral("Tgl Opname"), QStringLiteral("tglopname"), 90, CellFormat::Date},
         {QStringLiteral("Nilai Selisih"), QStringLiteral("nilai"), 110, CellFormat::Amount},
         {QStringLiteral("Nilai Stok"), QStringLiteral("nn"), 110, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 90},
         {QStringLiteral("User Name"), QStringLiteral("username"), 140},
         {QStringLiteral("Host"), QStringLiteral("host"), 160}},
        QStringLiteral("notrx"),
        QStringLiteral("nilai"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.stokpc,a.stoknyata,a.selisih,b.satuan,"
                       "a.hargajual,a.total from topname_d a left join tm_barang b on "
                       "a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("notrx"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Stok PC"), QStringLiteral("stokpc"), 80, CellFormat::Quantity},
         {QStringLiteral("Stok Nyata"), QStringLiteral("stoknyata"), 80, CellFormat::Quantity},
         {QStringLiteral("Selisih"), QStringLiteral("selisih"), 80, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         // The column holds the unit cost the count was valued at, whatever its name.
         {QStringLiteral("Harga Beli"), QStringLiteral("hargajual"), 100, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount}},
        {},
    };
    s.escapeDeletes = true;
    return s;
}

} // namespace

// Unlike the disposal browser, nothing is offered here, so there is no edit or delete for a count.
TFDataStockOpname::TFDataStockOpname(QWidget *parent) : DocumentBrowser(stockCountBrowser(), parent)
{
}
