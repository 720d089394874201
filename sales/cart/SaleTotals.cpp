/*
 * Computes a cart's money from its rows. computeRow prices each row, and computeTotals sums the
 * rows into sale value, cost, weight and points before adding global VAT, discount, shipping and
 * payment. applyStockGuard cuts a row back to the stock and prices it again. Every point quotient
 * is rounded by roundPoints with PointThreshold.
 */
#include "SaleTotals.h"

#include "MemberRecord.h"

#include <QStringList>

Money roundPoints(Money value, Money threshold)
{
    const Money whole = Money::fromWhole(value.toWhole(Rounding::Down));
    // Example: 3.995 has a fraction of 0.995, above 0.99, so it gives 4, while 3.5 gives 3.
    return value - whole > threshold ? whole + Money(1) : whole;
}

void computeRow(SaleLine &line)
{
    const Money quantity = line.quantity;
    // Example: price 10000, quantity 3 and a discount total of 1500 give 28500. Then 10 percent
    // off gives 25650 and a net price of 8550, and 10 percent VAT makes the total 28215. A percent
    // below 1 is ignored.
    Money amount = line.price * quantity - line.discountTotal;
    if (line.discountPercent >= 1)
        amount -= (amount * Money(line.discountPercent) / Money(100)).rounded(0);
    line.netPrice = quantity.isZero() ? Money() : (amount / quantity).rounded(0);
    const Money vat =
        line.vatPercent > Money() ? (amount * line.vatPercent / Money(100)).rounded(0) : Money();
    line.total = amount.rounded(0) + vat;
    line.rowCost = line.item.hargabeli * quantity * line.contents;
}

std::optional<QString> applyStockGuard(SaleLine &line, bool forbidSaleWithoutStock)
{
    if (!forbidSaleWithoutStock || !line.stockItem)
        return std::nullopt;
    if (line.quantity * line.contents <= line.startStock)
        return std::nullopt;
    // Example: a stock of 25 with 12 per unit gives 2.0833, cut down to 2.08; a negative stock
    // cuts the row to 0.
    line.quantity =
        line.startStock.isNegative()
            ? Money()
            : line.startStock.dividedBy(line.contents, Rounding::Down).rounded(2, Rounding::Down);
    computeRow(line);
    return QStringLiteral("Stok Tidak mencukupi!");
}

namespace {

const Money PointThreshold = Money::fromRaw(9900); // 0.99

Money memberPoints(const SaleTotals &t, Money promoSum, int promoRows, const TotalsInput &in)
{
    const Money m = in.pointMultiple;
    if (in.pointSystem == 0) {
        if (m <= Money())
            return {};
        const Money base = in.pointSource == 1 ? promoSum : t.saleValue;
        // Condition 2 uses the whole sale value whatever the source. Condition 1 needs as many
        // promo rows as there are promo items, so two rows of one item count twice. Example:
        // 250000 at 100000 per point earns 2.
        switch (in.pointCondition) {
        case 2:
            return t.saleValue >= m ? roundPoints(t.saleValue / m, PointThreshold) : Money();
        case 1:
            if (promoRows > 0 && promoRows == in.promoItemCount && base >= m)
                return roundPoints(base / m, PointThreshold);
            return {};
        case 0:
            if (promoRows > 0 && base >= m)
                return roundPoints(base / m, PointThreshold);
            return {};
        default:
            return {};
        }
    }
    // Under the status scheme the walk-in member earns nothing, and so does any other pointSystem
    // value.
    if (in.pointSystem != 1 || in.memberId == WalkInMember)
        return {};
    Money points;
    for (auto it = t.statusTotals.cbegin(); it != t.statusTotals.cend(); ++it) {
        const Money rate = Money::parse(in.pointRates.value(it.key())).value_or(Money());
        // A status without a rate earns nothing rather than dividing by zero.
        if (it.value() > Money() && rate > Money())
            points += roundPoints(it.value() / rate, PointThreshold);
    }
    return points;
}

} // namespace

SaleTotals computeTotals(QList<SaleLine> &lines, const TotalsInput &in)
{
    SaleTotals t;
    // Every rated status is seeded with 0, so only rated statuses gather row totals, and each
    // appears in the result even when unsold.
    for (auto it = in.pointRates.cbegin(); it != in.pointRates.cend(); ++it)
        t.statusTotals.insert(it.key(), Money());
    Money promoSum;
    int promoRows = 0;
    for (SaleLine &line : lines) {
        computeRow(line);
        t.saleValue += line.total;
        t.costValue += line.rowCost;
        t.weight += (line.item.idbrg * line.quantity).toWhole();
        t.itemQuantity += line.quantity;
        const QString &status = line.item.stsjual;
        if (in.pointSystem == 0 && status == QStringLiteral("Promo")) {
            promoSum += line.total;
            ++promoRows;
        } else if (in.pointSystem == 1 && t.statusTotals.contains(status)) {
            t.statusTotals[status] += line.total;
        }
    }
    if (in.pointItems > 0 && !lines.isEmpty())
        t.itemPoints = roundPoints(Money(int(lines.size())) / Money(in.pointItems), PointThreshold);
    t.salePoints = memberPoints(t, promoSum, promoRows, in) + t.itemPoints;
    t.vatAmount = t.saleValue * Money(in.vatPercent) / Money(100);
    t.amountDue = t.saleValue + t.vatAmount - in.discount + in.shipping;
    t.totalPoints = in.startPoints + t.salePoints;
    t.remainder = in.paid - (t.amountDue + in.donation);
    return t;
}

QString poleText(const QString &quantity, const QString &name, const QString &rowTotal,
                 const QString &amountDueCaption)
{
    const QString tail = QStringLiteral(" ") + rowTotal;
    // The 120 spaces pad a short name, and left() cuts the head so head and tail make 20
    // characters. A total of "15.000" gives a 7-character tail and a 13-character head. The second
    // line is padded to 20 but never cut.
    const QString head = (quantity + QStringLiteral(" ") + name + QString(120, u' '))
                             .left(std::max<qsizetype>(0, 20 - tail.size()));
    return head + tail + (QStringLiteral("Total ") + amountDueCaption).rightJustified(20, u' ');
}
