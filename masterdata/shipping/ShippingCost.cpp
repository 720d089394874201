/*
 * Turns a parcel's weight text and a courier's tongkir rates into a shipping cost, and reads and
 * writes the manual courier list. chargedWeight gives the kilograms, courierServices says which
 * rate columns price each service, and shippingCost combines the two. The courier list is kept as
 * comma text under one topsi key, written inside a transaction.
 */
#include "ShippingCost.h"

#include "CommaText.h"
#include "Database.h"
#include "ShopOptions.h"
#include "SharedHelpers.h"
#include "Transaction.h"

namespace {

const QString CourierOption = QStringLiteral("exp");
const Money ThreeKg = 3;

} // namespace

ChargedWeight chargedWeight(const QString &weightText)
{
    const QString digits = digitsOnly(weightText);
    // A text with no digits is charged 1 kg but not flagged, so the weight edit keeps what was
    // typed.
    if (digits.isEmpty())
        return {Money(1), false};
    const Money grams = Money::parse(digits).value_or(Money());
    const Money kg = grams.dividedBy(1000);
    // 400 grams is 0.4 kg, raised to 1 kg and flagged; 1500 grams stays 1.5 kg.
    if (kg < Money(1))
        return {Money(1), true};
    return {kg, false};
}

const QList<CourierService> &courierServices(const QString &courier)
{
    // Kilat is priced by column 1 alone; Ekonomi takes column 2 flat up to 3 kg and column 3 per
    // kg above that.
    static const QList<CourierService> pos{{QStringLiteral("Kilat"), 1, 1, false},
                                           {QStringLiteral("Ekonomi"), 2, 3, true}};
    static const QList<CourierService> jne{{QStringLiteral("REG"), 1},
                                           {QStringLiteral("OKE"), 2},
                                           {QStringLiteral("YES"), 3}};
    // Any courier other than "JNE" gets the POS services.
    return courier == u"JNE" ? jne : pos;
}

Money shippingCost(const CourierService &service, Money kg, Money rate, Money secondRate)
{
    Money cost;
    if (!service.flatUpToThreeKg)
        cost = kg.times(rate);
    else if (kg <= ThreeKg)
        cost = rate;
    else
        cost = rate + (kg - ThreeKg).times(secondRate);
    return cost.rounded(0, Rounding::HalfUp);
}

QStringList loadCouriers(Database &db)
{
    return fromCommaText(
        db.scalar(QStringLiteral("select isi from topsi where ket=:k"), {{QStringLiteral(":k"), CourierOption}})
            .toString());
}

void storeCouriers(Database &db, const QStringList &couriers)
{
    Transaction transaction(db);
    storeShopOption(db, CourierOption, toCommaText(couriers));
    transaction.commit();
}
