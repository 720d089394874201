/*
 * Takes one instalment of a credit sale in a single runSave transaction, using the fee recomputed
 * for the payment day.
 */
#include "SaleInstalment.h"

#include "SaveRun.h"

PaidSale payInstalment(const StockContext &ctx, qint64 number, QDate paidOn, Money amount,
                       Money lateFeePercent)
{
    // A zero amount is refused before any transaction or lock is taken.
    if (amount <= Money())
        throw DocumentRefused(QStringLiteral("Nilai Bayar masih kosong!"));
    return runSave(ctx.db, [&] {
        const std::optional<CreditSale> sale = lockCreditSale(ctx.db, number);
        if (!sale)
            throw DocumentRefused(QStringLiteral("Nomor Jual %1 tidak ditemukan!").arg(number));
        if (sale->paidUp())
            throw DocumentRefused(
                QStringLiteral("Pembayaran Nomor Jual \"%1\" Sudah Lunas!").arg(number));
        const InstalmentTerms terms = instalmentTerms(*sale, lateFeePercent, paidOn);
        // One id serves as both the collection id and the payment id, since an instalment is a
        // collection of one sale.
        const qint64 id = nextPaymentId(ctx.db);
        return paySale(ctx, *sale, id, id, paidOn, amount, terms.fine, QStringLiteral("Angsuran"));
    });
}
