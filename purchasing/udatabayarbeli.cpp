/*
 * Browser of supplier payments made against purchases. Each row is a tbayarbeli payment joined to
 * its purchase and supplier, ordered by payment date and then id. The DocumentBrowser base runs
 * the list described by setup(), which includes the period column, the search fields, the grid
 * columns, a summed payment total and a print template. This class adds a refresh button, allows
 * changes only while the station may edit purchases, and cancels a payment through
 * cancelSupplierPayment once the user confirms.
 */
#include "udatabayarbeli.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SupplierPayments.h"

#include <QPushButton>

namespace {

// The joins and the where clause are shared by the list query and the total query. The trailing
// "where 1=1" lets every later condition begin with "and".
const QString Tables = QStringLiteral(
    "from tbayarbeli a left join tbeli_m b on a.nobeli=b.nobeli left join tsupplier c on "
    "b.kodesupplier=c.kodesupplier where 1=1");

DocumentBrowser::Setup setup()
{
    // The two "and 1=1" entries are neutral condition lines that match every row.
    DocumentBrowser::Setup s{
        QStringLiteral("FDataBayarBeli"),
        QStringLiteral("Data Pembayaran Pembelian"),
        QStringLiteral("Data Pembayaran Pembelian"),
        {},
        // The purchase's total is its net amount, the figure its payments settle.
        {QStringLiteral("select a.id,a.tglbayar,a.nobeli,b.kodesupplier,c.namasupplier,b.tglbeli,"
                        "b.ttl as total,a.hutang,a.bayar,a.sisa,a.tgledit,a.userid,a.host ")
             + Tables,
         QStringLiteral("and 1=1"), QStringLiteral("and 1=1"),
         QStringLiteral("order by a.tglbayar,a.id")},
        2,
        QStringLiteral("a.tglbayar"),
        1,
        -1,
        {{QStringLiteral("Nomor Beli"), QStringLiteral("a.nobeli")},
         {QStringLiteral("Nama Supplier"), QStringLiteral("c.namasupplier")},
         {QStringLiteral("Kode Supplier"), QStringLiteral("b.kodesupplier")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 60},
         {QStringLiteral("Tgl Bayar"), QStringLiteral("tglbayar"), 85, CellFormat::Date},
         {QStringLiteral("No. Beli"), QStringLiteral("nobeli"), 70},
         {QStringLiteral("Kode Supplier"), QStringLiteral("kodesupplier"), 90},
         {QStringLiteral("Nama Supplier"), QStringLiteral("namasupplier"), 160},
         {QStringLiteral("Tgl Beli"), QStringLiteral("tglbeli"), 85, CellFormat::Date},
         {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
         {QStringLiteral("Hutang"), QStringLiteral("hutang"), 100, CellFormat::Amount},
         {QStringLiteral("Bayar"), QStringLiteral("bayar"), 100, CellFormat::Amount},
         {QStringLiteral("Sisa"), QStringLiteral("sisa"), 100, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 120}},
        QStringLiteral("id"),
        QStringLiteral("bayar"),
        QStringLiteral("Total Pembayaran = Rp 0"),
        {},
        {},
        {},
        {},
    };
    // The footer total is built on the same Tables text as the list, so it sums a.bayar over the
    // same joins.
    s.totalSql = QStringLiteral("select sum(a.bayar) ") + Tables;
    s.searchAsYouType = true;
    s.listTemplate = QStringLiteral("LaporanPembayaranBeli");
    s.periodLabel = QStringLiteral("Periode");
    s.noSelection = QStringLiteral("Nomor Beli belum dipilih!");
    return s;
}

} // namespace

TFDataBayarBeli::TFDataBayarBeli(QWidget *parent)
    : DocumentBrowser(setup(), parent),
      BitBtn1(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn1"))
{
    // The refresh button is added beside the base class's buttons.
    addButton(BitBtn1);
    BtnHapus->setObjectName(QStringLiteral("BitBtn2"));
    offer(BtnHapus);
    // Refresh clears the search through the base class instead of only re-running the query.
    connect(BitBtn1, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
}

bool TFDataBayarBeli::mayChange() const
{
    // Changes are allowed only while the main state's CanEditPurchase flag is set.
    return mainState().CanEditPurchase;
}

void TFDataBayarBeli::deleteDocument(qint64 id)
{
    // The prompt names the purchase number of the selected row, not the payment id that is passed
    // in.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Pembayaran Pembelian dengan Nomor Beli \"")
                           + selectedValue(u"nobeli"_qs).toString() + QStringLiteral("\" ?")))
        return;
    // A PurchaseError is shown as a warning and a DbError as an error. In both cases the method
    // returns without rethrowing.
    try {
        cancelSupplierPayment(mainState().CN1, PurchaseContext::ofStation(), id);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
