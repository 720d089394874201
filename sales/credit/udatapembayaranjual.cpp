/*
 * Sets up the payment browser for sales collections and decides who may change a row and how a row
 * is deleted. kind() hands PaymentBrowser the query, key and display columns, the sale-total
 * expression and the report name. A delete asks the cashier first, removes the collection in one
 * write, and only then sets SalesChanged.
 */
#include "udatapembayaranjual.h"

#include "CollectionDelete.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "RunWrite.h"
#include "SaleMember.h"
#include "SaveCheck.h"

namespace {

// The fields go in the order PaymentBrowser::Kind takes them; the join aliases a, b and c are what
// the "b" passed to chargedExpression refers to.
PaymentBrowser::Kind kind()
{
    // The sale's total is what its collections settle: the charge with its late fee.
    return {QStringLiteral("FDataBayarJual"),
            QStringLiteral("Data Pembayaran Penjualan"),
            QStringLiteral("from tbayarjual a left join tjual_m b on a.nojual=b.nojual left join "
                           "tmember c on b.idmember=c.idmember where 1=1"),
            QStringLiteral("nojual"),
            QStringLiteral("Nomor Jual"),
            QStringLiteral("No. Jual"),
            QStringLiteral("idmember"),
            QStringLiteral("ID Member"),
            QStringLiteral("namamember"),
            QStringLiteral("Nama Member"),
            QStringLiteral("tgljual"),
            chargedExpression(QStringLiteral("b")) + QStringLiteral("+b.denda"),
            QStringLiteral("CetakPembayaranPenjualan")};
}

} // namespace

TFDataBayarJual::TFDataBayarJual(QWidget *parent) : PaymentBrowser(kind(), parent) {}

bool TFDataBayarJual::mayChange() const
{
    return rightHeldOrSaid(mainState().CanEditSale, QStringLiteral("Edit Penjualan"));
}

void TFDataBayarJual::deleteDocument(qint64 id)
{
    QString question = QStringLiteral("Yakin Hapus Pembayaran Penjualan dengan Nomor Jual \"")
                       + selectedValue(QStringLiteral("nojual")).toString()
                       + QStringLiteral("\" ?");
    // A settlement goes whole: the cashier sees every sale it paid.
    const QList<qint64> sales = collectionSales(mainState().CN1, id);
    // Only a collection that paid more than one sale lists the numbers, e.g. sales 12 and 15 add
    // "Nomor Jual 12, 15"; a single sale is already named in the question.
    if (sales.size() > 1) {
        QStringList numbers;
        for (const qint64 n : sales)
            numbers << QString::number(n);
        question += QStringLiteral("\nPelunasan ini dihapus seluruhnya: Nomor Jual ")
                    + numbers.join(QStringLiteral(", "));
    }
    if (!dialogs().confirm(question))
        return;
    // runWrite returns false when the delete did not go through, so SalesChanged is set only after
    // a delete that succeeded.
    if (!runWrite([&] { deleteCollection(StockContext::of(mainState()), id); }))
        return;
    mainState().SalesChanged = true;
}
