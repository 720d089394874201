/*
 * Provides the purchase arithmetic on Money values: a line's cost after discount and VAT, the
 * moving-average and edit-adjusted stock cost, document totals, the share left after returns, the
 * payment status, and the refusals that stop a save. Costs come from exact __int128 products
 * divided once by divideRounded, so no intermediate rounding creeps in. recalcLine feeds
 * costPerBaseUnit into movingAverageCost, and purchaseTotals feeds the sum of the lines into
 * totalsOfGross. purchaseRefusal runs discountRefusal and negativeCostRefusal after its own
 * checks.
 */
#include "PurchaseMath.h"

#include <algorithm>

namespace {

// 100 in raw Money form, the form in which percentages are held.
constexpr std::int64_t Hundred = 100 * Money::Scale;

Money atLeast(Money value, Money floor)
{
    return std::max(value, floor);
}

// amount x percent / 100 to whole rupiah from the exact product, an exact half toward zero.
Money percentOf(Money amount, Money percent)
{
    // Dividing by Hundred x Scale turns the product of two raw values into whole rupiah. For
    // example, 10 % of 5 is exactly 0.5 and gives 0, and 10 % of 100000 gives 10000.
    const __int128 whole = divideRounded(__int128(amount.raw()) * percent.raw(),
                                         __int128(Hundred) * Money::Scale, Rounding::HalfDown);
    return Money::fromWhole(std::int64_t(whole));
}

// Units and their value at eight decimals, exact: the numerator of an average is rounded
// once, after every product is summed.
struct Goods {
    Money units;
    __int128 value = 0;

    // The value holds the raw product, scaled twice, so adding Goods together loses nothing.
    static Goods of(Money units, Money cost) { return {units, __int128(units.raw()) * cost.raw()}; }
    static Goods of(const QList<BoughtQuantity> &bought)
    {
        Goods sum;
        for (const BoughtQuantity &b : bought)
            sum = sum + of(b.baseQuantity, b.cost);
        return sum;
    }
    Goods operator+(const Goods &other) const { return {units + other.units, value + other.value}; }
    // The value to four decimals, divided by the units (above 0), to four decimals.
    Money averageCost() const
    {
        // Two half-to-even roundings are made, first the value and then the quotient. The units
        // must be above 0, which both callers check first.
        const __int128 rounded = divideRounded(value, Money::Scale, Rounding::HalfEven);
        return Money::fromRaw(
            std::int64_t(divideRounded(rounded * Money::Scale, units.raw(), Rounding::HalfEven)));
    }
};

} // namespace

QString stockTargetText(StockTarget target)
{
    return target == StockTarget::Warehouse ? QStringLiteral("GUDANG") : QStringLiteral("TOKO");
}

StockTarget stockTargetOf(const QString &text)
{
    // Any text other than exactly "GUDANG", empty included, reads as the shop.
    return text == u"GUDANG" ? StockTarget::Warehouse : StockTarget::Shop;
}

Money roundAmount(Money amount)
{
    return amount.rounded(0, Rounding::HalfDown);
}

Money costPerBaseUnit(Money total, Money baseQuantity, const Percentages &percent)
{
    // total x (100 - discount)/100 x (100 + VAT)/100 / units, in one exact step so the
    // percentages lose nothing before the one rounding to four decimals.
    const __int128 n = __int128(total.raw()) * (Hundred - percent.discount.raw())
                       * (Hundred + percent.vat.raw()) * Money::Scale;
    // For example, a total of 110000 with discount 10, VAT 11 and 10 base units gives 110000 x 0.9
    // x 1.11 / 10 = 10989.
    const __int128 d = __int128(Hundred) * Hundred * baseQuantity.raw();
    return Money::fromRaw(std::int64_t(divideRounded(n, d, Rounding::HalfEven)));
}

Money movingAverageCost(Money stock, Money oldCost, const QList<BoughtQuantity> &bought)
{
    // Flooring at 0 means a stock shortfall or a negative cost never pulls the average.
    const Money s = atLeast(stock, 0);
    const Money h = atLeast(oldCost, 0);
    const Goods goods = Goods::of(s, h) + Goods::of(bought);
    // With no units overall the result falls back to the last purchase's cost, or to the old cost
    // when nothing was bought.
    if (goods.units <= Money(0))
        return bought.isEmpty() ? h : bought.last().cost;
    // For example, 10 in stock at 1000 plus 10 bought at 1200 gives 22000 / 20 = 1100.
    return goods.averageCost();
}

Money editedCost(Money stock, Money cost, const QList<BoughtQuantity> &replaced,
                 const QList<BoughtQuantity> &bought, const QList<Money> &costsPaid)
{
    const Goods taken = Goods::of(replaced);
    const Goods added = Goods::of(bought);
    // Only the summed units and values are compared, so an equal purchase split or ordered
    // differently leaves the cost unchanged.
    if (taken.units == added.units && taken.value == added.value)
        return cost;
    if (stock + added.units <= Money(0))
        return bought.isEmpty() ? cost : bought.last().cost;
    // For example, stock 5, cost 1000, 10 replaced at 1000 and 10 bought at 1200 give (15000 -
    // 10000 + 12000) / 15 = 1133.3333, which lies inside 1000..1200.
    const Goods before = Goods::of(stock + taken.units, cost);
    const Goods after{stock + added.units, before.value - taken.value + added.value};
    // Once part of the replaced goods was sold and others refilled the shelf, the
    // difference can weigh on few units: the cost stays within the prices ever paid.
    Money lowest = cost;
    Money highest = cost;
    const auto widen = [&](Money paid) {
        lowest = std::min(lowest, paid);
        highest = std::max(highest, paid);
    };
    for (const QList<BoughtQuantity> *goods : {&replaced, &bought})
        for (const BoughtQuantity &b : *goods)
            widen(b.cost);
    for (Money paid : costsPaid)
        widen(paid);
    // Both bounds start at the current cost, so lowest never exceeds highest for std::clamp.
    return std::clamp(after.averageCost(), lowest, highest);
}

void recalcLine(PurchaseLine &line, const Percentages &percent, bool manualCost)
{
    if (line.grid == LineGrid::Plain)
        line.total = (line.price * line.jumlah).rounded(0);
    // Contents of 0 or below count as 1, so 2 bought at contents 12 is 24 base units, and 2 at
    // contents 0 is 2.
    const Money contents = atLeast(line.kali, 1);
    const Money units = line.jumlah * contents;
    // With no base units, hargabeli and hppbaru keep their previous values.
    if (units.isZero())
        return;
    line.hargabeli = costPerBaseUnit(line.total, units, percent);
    // Only this line's units weigh against the entered stock; a typed cost (manualCost) is left as
    // it is.
    if (!manualCost)
        line.hppbaru = movingAverageCost(line.stoklama, line.hpplama, {{units, line.hargabeli}});
}

PurchaseTotals purchaseTotals(const QList<PurchaseLine> &lines, const Percentages &percent,
                              Money grossAdjustment)
{
    PurchaseTotals t;
    // Starting from the adjustment lets an edited, partly returned purchase keep the gross its
    // remaining lines no longer show.
    t.gross = grossAdjustment;
    for (const PurchaseLine &line : lines) {
        t.gross += line.total;
        t.quantity += line.jumlah;
    }
    const PurchaseTotals amounts = totalsOfGross(t.gross, percent);
    t.discount = amounts.discount;
    t.vat = amounts.vat;
    t.net = amounts.net;
    return t;
}

PurchaseTotals totalsOfGross(Money gross, const Percentages &percent)
{
    PurchaseTotals t;
    t.gross = gross;
    t.discount = percentOf(gross, percent.discount);
    // VAT is taken after the discount: a gross of 100000 at 10 % and 11 % gives discount 10000,
    // VAT 9900 and net 99900.
    t.vat = percentOf(gross - t.discount, percent.vat);
    t.net = gross - t.discount + t.vat;
    return t;
}

Money totalLeft(Money total, Money jumlah, Money direturn)
{
    // No return, or a bought quantity not above 0, keeps the total. For example, a total of 120000
    // with 12 bought and 4 returned gives 80000.
    if (direturn.isZero() || jumlah <= Money(0))
        return total;
    return Money::fromRaw(std::int64_t(divideRounded(
        __int128(total.raw()) * (jumlah - direturn).raw(), jumlah.raw(), Rounding::HalfEven)));
}

Money paidKept(Money paid, Money net, Money owedBack)
{
    // For example, 150000 paid on a net of 100000 with 20000 owed back keeps 120000, and a
    // negative payment keeps 0.
    return std::clamp(paid, Money(0), atLeast(net, 0) + atLeast(owedBack, 0));
}

Money stillOwed(Money net, Money paid)
{
    return atLeast(net - paid, 0);
}

QString purchaseStillOwedSql(const QString &alias)
{
    // Works out the same claim as stillOwed, so stored headers can be filtered by what is still
    // owed.
    return QStringLiteral("case when %1.ttl>%1.nilaibayar then %1.ttl-%1.nilaibayar else 0 end")
        .arg(alias);
}

QString paymentTypeFor(Money net, Money paid)
{
    // A payment above the net also counts as paid in full.
    return stillOwed(net, paid).isZero() ? QStringLiteral("Lunas") : QStringLiteral("Tempo");
}

std::optional<QString> negativeCostRefusal(const PurchaseLine &line, CostCell cell)
{
    switch (cell) {
    case CostCell::TotalNett:
        // A zero total or a zero quantity passes; only non-zero values of opposite signs are
        // refused.
        if (line.grid == LineGrid::Units
            && ((line.total.isNegative() && line.jumlah > Money(0))
                || (line.total > Money(0) && line.jumlah.isNegative())))
            return QStringLiteral("Total Nett %1 tidak boleh berlawanan tanda dengan Jumlah!")
                .arg(line.namabrg);
        break;
    case CostCell::Price:
        if (line.grid == LineGrid::Plain && line.price.isNegative())
            return QStringLiteral("HARGA %1 tidak boleh negatif!").arg(line.namabrg);
        break;
    case CostCell::NewCost:
        if (line.hppbaru.isNegative())
            return QStringLiteral("HPP Baru %1 tidak boleh negatif!").arg(line.namabrg);
        break;
    }
    return std::nullopt;
}

std::optional<QString> discountRefusal(Money discount)
{
    // A discount of exactly 100 is accepted.
    if (discount > Money(100))
        return QStringLiteral("Diskon (%) tidak boleh lebih dari 100!");
    return std::nullopt;
}

std::optional<QString> purchaseRefusal(const PurchaseDocument &doc)
{
    // The checks run in this order and only the first failure is reported; a supplier code of
    // spaces counts as none.
    if (doc.kodesupplier.trimmed().isEmpty())
        return QStringLiteral("Kode Supplier Belum Dipilih!");
    if (doc.lines.isEmpty())
        return QStringLiteral("Daftar Barang yang dibeli masih kosong!");
    for (const PurchaseLine &line : doc.lines)
        if (line.jumlah.isZero())
            return QStringLiteral("Jumlah barang %1 tidak boleh 0!").arg(line.namabrg);
    if (const auto refusal = discountRefusal(doc.percent.discount))
        return refusal;
    QList<CostCell> cells{CostCell::TotalNett, CostCell::Price};
    // A new cost is only checked when it was typed.
    if (doc.manualCost)
        cells << CostCell::NewCost;
    for (const PurchaseLine &line : doc.lines)
        for (CostCell cell : cells)
            if (const auto refusal = negativeCostRefusal(line, cell))
                return refusal;
    return std::nullopt;
}
