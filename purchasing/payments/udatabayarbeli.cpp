/*
 * Lists supplier payments through PaymentBrowser, configured by kind() with the joined query, key,
 * filter and column names and the report name, and cancels a chosen payment through
 * cancelSupplierPayment after a confirmation.
 */
#include "udatabayarbeli.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "SaveCheck.h"
#include "SupplierPayments.h"

namespace {

// The strings fill PaymentBrowser::Kind by position, so their order must follow its fields; a
// swapped pair would point a filter or column at the wrong field.
PaymentBrowser::Kind kind()
{
    // The purchase's total is its net amount, the figure its payments settle.
    return {QStringLiteral("FDataBayarBeli"),
            QStringLiteral("Data Pembayaran Pembelian"),
            QStringLiteral("from tbayarbeli a left join tbeli_m b on a.nobeli=b.nobeli left join "
                           "tsupplier c on b.kodesupplier=c.kodesupplier where 1=1"),
            QStringLiteral("nobeli"),
            QStringLiteral("Nomor Beli"),
            QStringLiteral("No. Beli"),
            QStringLiteral("kodesupplier"),
            QStringLiteral("Kode Supplier"),
            QStringLiteral("namasupplier"),
            QStringLiteral("Nama Supplier"),
            QStringLiteral("tglbeli"),
            QStringLiteral("b.ttl"),
            QStringLiteral("LaporanPembayaranBeli")};
}

} // namespace

TFDataBayarBeli::TFDataBayarBeli(QWidget *parent) : PaymentBrowser(kind(), parent) {}

bool TFDataBayarBeli::mayChange() const
{
    return rightHeldOrSaid(mainState().CanEditPurchase, QStringLiteral("Edit Pembelian"));
}

void TFDataBayarBeli::deleteDocument(qint64 id)
{
    // The question names the selected row's purchase number, but the cancel uses the payment id,
    // because one purchase can have several payments.
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Pembayaran Pembelian dengan Nomor Beli \"")
                           + selectedValue(u"nobeli"_qs).toString() + QStringLiteral("\" ?")))
        return;
    // A refusal from the cancel is shown as a warning and a database failure as an error; in
    // either case nothing further runs here.
    try {
        cancelSupplierPayment(mainState().CN1, PurchaseContext::ofStation(), id);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
