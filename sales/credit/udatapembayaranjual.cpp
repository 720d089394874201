#include "udatapembayaranjual.h"

#include "CollectionDelete.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SaleMember.h"

#include <QPushButton>

namespace {

const QString Tables = QStringLiteral(
    "from tbayarjual a left join tjual_m b on a.nojual=b.nojual left join tmember c on "
    "b.idmember=c.idmember where 1=1");

DocumentBrowser::Setup setup()
{
    DocumentBrowser::Setup s{
        QStringLiteral("FDataBayarJual"),
        QStringLiteral("Data Pembayaran Penjualan"),
        QStringLiteral("Data Pembayaran Penjualan"),
        {},
        // The sale's total is what its collections settle: the charge with its late fee.
        {QStringLiteral("select a.id,a.tglbayar,a.nojual,b.idmember,c.namamember,b.tgljual,")
             + chargedExpression(QStringLiteral("b"))
             + QStringLiteral("+b.denda as total,a.hutang,a.bayar,a.sisa,a.tgledit,a.userid,"
                              "a.host ")
             + Tables,
         QStringLiteral("and 1=1"), QStringLiteral("and 1=1"),
         QStringLiteral("order by a.tglbayar,a.id")},
        2,
        QStringLiteral("a.tglbayar"),
        1,
        -1,
        {{QStringLiteral("Nomor Jual"), QStringLiteral("a.nojual")},
         {QStringLiteral("Nama Member"), QStringLiteral("c.namamember")},
         {QStringLiteral("ID Member"), QStringLiteral("b.idmember")}},
        {{QStringLiteral("ID"), QStringLiteral("id"), 60},
         {QStringLiteral("Tgl Bayar"), QStringLiteral("tglbayar"), 85, CellFormat::Date},
         {QStringLiteral("No. Jual"), QStringLiteral("nojual"), 70},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 90},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 160},
         {QStringLiteral("Tgl Beli"), QStringLiteral("tgljual"), 85, CellFormat::Date},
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
    s.totalSql = QStringLiteral("select sum(a.bayar) ") + Tables;
    s.searchAsYouType = true;
    s.listTemplate = QStringLiteral("CetakPembayaranPenjualan");
    s.periodLabel = QStringLiteral("Periode");
    s.noSelection = QStringLiteral("Nomor Jual belum dipilih!");
    return s;
}

} // namespace

TFDataBayarJual::TFDataBayarJual(QWidget *parent)
    : DocumentBrowser(setup(), parent),
      BitBtn1(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn1"))
{
    addButton(BitBtn1);
    BtnHapus->setObjectName(QStringLiteral("BitBtn2"));
    offer(BtnHapus);
    connect(BitBtn1, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
}

bool TFDataBayarJual::mayChange() const
{
    return mainState().CanEditSale;
}

void TFDataBayarJual::deleteDocument(qint64 id)
{
    QString question = QStringLiteral("Yakin Hapus Pembayaran Penjualan dengan Nomor Jual \"")
                       + selectedValue(QStringLiteral("nojual")).toString()
                       + QStringLiteral("\" ?");
    // A settlement goes whole: the cashier sees every sale it paid.
    const QList<qint64> sales = collectionSales(mainState().CN1, id);
    if (sales.size() > 1) {
        QStringList numbers;
        for (const qint64 n : sales)
            numbers << QString::number(n);
        question += QStringLiteral("\nPelunasan ini dihapus seluruhnya: Nomor Jual ")
                    + numbers.join(QStringLiteral(", "));
    }
    if (!dialogs().confirm(question))
        return;
    try {
        deleteCollection(StockContext::of(mainState()), id);
    } catch (const DocumentRefused &refused) {
        dialogs().warning(refused.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    mainState().SalesChanged = true;
}
