/*
 * Sets up the browser that lists purchase returns: a master query joining each return to its
 * purchase and supplier, the fields it can be searched by, the master grid columns, and a detail
 * query of return lines keyed by noreturn. The positional Setup values are passed through to
 * DocumentBrowser as they stand. The constructor adds a fixed total label to the footer.
 */
#include "udatareturbeli.h"

#include "NamedWidgets.h"

#include <QLabel>

namespace {

// The list query and totalSql share these tables, so the sum covers the same join and filters. The
// trailing "where 1=1" lets conditions be added as "and" clauses.
const QString PurchaseReturnTables = QStringLiteral(
    "from treturn_beli_m a left join tbeli_m b on a.nobeli=b.nobeli left join tsupplier c on "
    "b.kodesupplier=c.kodesupplier where 1=1");

DocumentBrowser::Setup purchaseReturnBrowser()
{
    // The master select also reads nobeli, tglbeli and nilaibeli, but none of them is among the
    // grid columns below. The searchable fields are the return number, the supplier name and the
    // user.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataReturBeli"),
        QStringLiteral("Data Return Pembelian"),
        QStringLiteral("Master Data Return Pembelian"),
        QStringLiteral("Detail Data Return Pembelian"),
        {QStringLiteral("select a.noreturn,a.tglreturn,a.nobeli,b.tglbeli,b.kodesupplier,"
                        "c.namasupplier,b.nilaibeli,a.nilaireturn,a.tgledit,a.userid,a.host ")
             + PurchaseReturnTables,
         3, QStringLiteral("order by a.noreturn")},
        3,
        QStringLiteral("a.tglreturn"),
        2,
        -1,
        {{QStringLiteral("No Return"), QStringLiteral("a.noreturn")},
         {QStringLiteral("Nama Supplier"), QStringLiteral("c.namasupplier")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Return"), QStringLiteral("noreturn"), 80},
         {QStringLiteral("Tgl Return"), QStringLiteral("tglreturn"), 85, CellFormat::Date},
         {QStringLiteral("Kode Supplier"), QStringLiteral("kodesupplier"), 90},
         {QStringLiteral("Nama Supplier"), QStringLiteral("namasupplier"), 180},
         {QStringLiteral("Nilai Return"), QStringLiteral("nilaireturn"), 110, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 120}},
        QStringLiteral("noreturn"),
        QStringLiteral("nilaireturn"),
        // The unit is the line's own: its quantities are counted in it.
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.direturn,a.sat as satuan,"
                       "a.hargabeli,a.total,a.keterangan from treturn_beli_d a left join "
                       "tm_barang b on a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("noreturn"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 80, CellFormat::Quantity},
         {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Number},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 70},
         {QStringLiteral("Harga Beli"), QStringLiteral("hargabeli"), 100, CellFormat::Amount},
         {QStringLiteral("Total"), QStringLiteral("total"), 110, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        {},
    };
    // totalSql is set after the braced setup and sums nilaireturn over the same tables as the
    // list.
    s.totalSql = QStringLiteral("select sum(a.nilaireturn) ") + PurchaseReturnTables;
    return s;
}

} // namespace

// Label8 is created with a fixed text; nothing here updates it.
TFDataReturBeli::TFDataReturBeli(QWidget *parent)
    : DocumentBrowser(purchaseReturnBrowser(), parent),
      Label8(named(new QLabel(QStringLiteral("Total Hutang = Rp 0")), "Label8"))
{
    // The label is added to the footer only after DocumentBrowser has been built from the setup.
    addFooter(Label8);
}
