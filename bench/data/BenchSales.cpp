#include "BenchSales.h"

#include "SalePricing.h"

SaleDocument walkInCashSale(const QList<SaleLine> &lines)
{
    SaleDocument sale;
    sale.memberId = u"1"_qs;
    sale.memberName = u"UMUM"_qs;
    sale.saleDate = QDateTime::currentDateTime();
    sale.dueDate = sale.saleDate.date();
    sale.lines = lines;
    TotalsInput in;
    in.memberId = sale.memberId;
    sale.totals = computeTotals(sale.lines, in);
    sale.payment.lines = {{u"TUNAI"_qs, sale.amountDue()}};
    return sale;
}
