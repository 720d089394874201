/*
 * Sets up the browser that lists sales returns: a master query joining each return to its sale and
 * member, five searchable fields, the master grid columns, and a detail query of return lines
 * keyed by noreturn. The master query also works out each sale's remaining balance per row. The
 * positional Setup values go to DocumentBrowser as they stand, and the constructor adds nothing of
 * its own.
 */
#include "udatareturjual.h"

namespace {

// The list query and totalSql share these tables, so the footer sum matches the rows listed. The
// closing "where 1=1" lets filters follow as "and" clauses.
const QString SalesReturnTables = QStringLiteral(
    "from treturn_jual_m a left join tjual_m b on a.nojual=b.nojual left join tmember c on "
    "b.idmember=c.idmember where 1=1");

DocumentBrowser::Setup salesReturnBrowser()
{
    // nilaireturn is selected twice, once as total and once under its own name, and the grid shows
    // both. sisa is nilaibayar less nilaijual and nilaiongkir: paid 100000 on a sale of 90000 with
    // 5000 shipping gives 5000. The columns sisa, nilaiongkir, nilaibayar, tipebayar and
    // jatuhtempo are selected but not shown.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataReturJual"),
        QStringLiteral("Data Return Penjualan"),
        QStringLiteral("Master Data Return Penjualan"),
        QStringLiteral("Detail Data Return Penjualan"),
        {QStringLiteral("select a.noreturn,a.tglreturn,a.nojual,b.tgljual,b.idmember,"
                        "c.namamember,b.nilaijual,b.nilaiongkir,b.nilaibayar,"
                        "a.nilaireturn as total,b.nilaibayar - (b.nilaijual + b.nilaiongkir) "
                        "as sisa,a.nilaireturn,a.tgledit,a.userid,a.host,b.tipebayar,"
                        "b.jatuhtempo ")
             + SalesReturnTables,
         2, QStringLiteral("order by a.noreturn")},
        2,
        QStringLiteral("a.tglreturn"),
        1,
        -1,
        {{QStringLiteral("Nomor Jual"), QStringLiteral("a.nojual")},
         {QStringLiteral("Nomor Return"), QStringLiteral("a.noreturn")},
         {QStringLiteral("ID Member"), QStringLiteral("b.idmember")},
         {QStringLiteral("Nama Member"), QStringLiteral("c.namamember")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Return"), QStringLiteral("noreturn"), 80},
         {QStringLiteral("Tgl Return"), QStringLiteral("tglreturn"), 85, CellFormat::Date},
         {QStringLiteral("Nilai Return"), QStringLiteral("nilaireturn"), 110, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Nomor Jual"), QStringLiteral("nojual"), 80},
         {QStringLiteral("Tgl Jual"), QStringLiteral("tgljual"), 85, CellFormat::Date},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 160},
         {QStringLiteral("Nilai Jual"), QStringLiteral("nilaijual"), 110, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 120}},
        QStringLiteral("noreturn"),
        QStringLiteral("nilaireturn"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.sat,a.kali,a.hargajual,"
                       "a.hargabeli,a.direturn,a.total,a.keterangan from treturn_jual_d a "
                       "left join tm_barang b on a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("noreturn"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("sat"), 70},
         {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 100, CellFormat::Amount},
         {QStringLiteral("Direturn"), QStringLiteral("direturn"), 80, CellFormat::Quantity},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        {},
    };
    // The footer total sums nilaireturn with the same join as the list.
    s.totalSql = QStringLiteral("select sum(a.nilaireturn) ") + SalesReturnTables;
    return s;
}

} // namespace

// The browser is built from the setup alone, with no footer label added.
TFDataReturJual::TFDataReturJual(QWidget *parent) : DocumentBrowser(salesReturnBrowser(), parent) {}
