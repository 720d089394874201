/*
 * Derives a sale's paid total, deposit use, remainder and "Lunas"/"Tempo" type from its payment
 * lines and totals.
 */
#include "SaleDocument.h"

Money SalePayment::paidTotal() const
{
    Money sum;
    for (const PaymentLine &line : lines)
        sum += line.amount;
    return sum;
}

Money SalePayment::depositUsed() const
{
    Money used;
    for (const PaymentLine &line : lines) {
        // The match ignores case, and a second SALDO line replaces the first rather than adding to
        // it.
        if (line.method.toUpper() == DepositMethod)
            used = line.amount;
    }
    return used;
}

Money SaleDocument::remainder() const
{
    return payment.paidTotal() - (payment.donation + amountDue());
}

QString SaleDocument::paymentType() const
{
    return onCredit() ? QStringLiteral("Tempo") : QStringLiteral("Lunas");
}
