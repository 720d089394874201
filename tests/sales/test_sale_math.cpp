/*
 * Exercises the pure sale arithmetic without a database: newSaleLine picks a price level from the
 * member group or from quantity tiers, SaleCart changes levels and holds serials, computeRow and
 * applyStockGuard settle one row, and computeTotals turns the rows plus a TotalsInput into VAT,
 * amount due, remainder, weight and points. Each test builds its inputs by hand with tieredItem,
 * pricedLine or cartOf, so the expected figures can be traced from the literals. The cart tests
 * depend on call order, because SaleCart acts on its current row and the last row added is the
 * current one.
 */
#include "SaleCart.h"
#include "SalePricing.h"
#include "SaleTotals.h"

#include <gtest/gtest.h>

namespace {

// Callers pass only literals the parser accepts, since the parse result is dereferenced unchecked;
// fractions such as 12.5 come through here because the integer Money constructor cannot hold them.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// An item with five levels: pieces, packs of 6 at 9,000 and cartons of 12.5 at 17,000;
// levels 4 and 5 without a price.
ItemRecord tieredItem()
{
    // Levels 4 and 5 have units and contents but a default Money price, so every rule that needs
    // "a price at that level" treats them as unavailable.
    ItemRecord item;
    item.kodebrg = u"SBN"_qs;
    item.namabrg = u"SABUN MANDI"_qs;
    item.stsjual = u"Standar"_qs;
    item.hargabeli = 1200;
    item.hargajual = {Money(1500), Money(9000), Money(17000), Money(), Money()};
    item.satuan = {u"PCS"_qs, u"PAK"_qs, u"DUS"_qs, u"X"_qs, u"Y"_qs};
    item.isi = {Money(1), Money(6), m("12.5"), Money(24), Money(48)};
    item.diskon = 100;
    item.stokakhir = 100;
    return item;
}

TEST(SalePricing, TheMemberGroupChoosesTheLevelWhenTheItemHasAPriceThere)
{
    const ItemRecord item = tieredItem();
    const struct {
        const char *group;
        int level;
        const char *unit;
        const char *contents;
        int price;
    } cases[] = {
        {"Harga 1", 1, "PCS", "1", 1500}, {"", 1, "PCS", "1", 1500},
        {"Harga 2", 2, "PAK", "6", 9000}, {"Harga 3", 3, "DUS", "12.5", 17000},
        {"Harga 4", 1, "PCS", "1", 1500}, // no level-4 price: the base unit
        {"Umum", 1, "PCS", "1", 1500},
    };
    // The discount is 100 per base unit, so a carton of 12.5 gives 1250 per carton and 2500 for
    // the two cartons sold, while a pack gives 600 and 1200.
    for (const auto &c : cases) {
        const SaleLine line =
            newSaleLine(item, 2, QString::fromLatin1(c.group), Money(), true, u'T');
        EXPECT_EQ(line.level, c.level) << c.group;
        EXPECT_EQ(line.unit, QString::fromLatin1(c.unit)) << c.group;
        EXPECT_EQ(line.contents, m(c.contents)) << c.group;
        EXPECT_EQ(line.price, Money(c.price)) << c.group;
        // The discount per base unit times the contents, for the whole quantity.
        EXPECT_EQ(line.discountPerUnit, (Money(100) * m(c.contents)).rounded(0)) << c.group;
        EXPECT_EQ(line.discountTotal, line.discountPerUnit * Money(2)) << c.group;
    }
}

TEST(SalePricing, QuantityTiersFollowTheQuantityInTheBaseUnit)
{
    // Setting sj switches the item to quantity tiers, and syarat holds each level's threshold in
    // base units.
    ItemRecord item = tieredItem();
    item.sj = 1;
    item.syarat = {Money(), Money(10), Money(1), Money(50), Money()}; // level 3 at 1 never applies
    item.hargajual[3] = 800;                                          // level 4 from 50
    const struct {
        int quantity;
        const char *level;
        int price;
    } cases[] = {{9, "Harga 1", 1500},
                 {10, "Harga 2", 9000},
                 {49, "Harga 2", 9000},
                 {50, "Harga 4", 800},
                 {1, "Harga 1", 1500}};
    for (const auto &c : cases) {
        // Whatever the member's group, a tier item sells in its base unit.
        SaleLine line = newSaleLine(item, c.quantity, u"Harga 3"_qs, Money(), true, u'T');
        // levelName turns the chosen level number back into its group name, which lets 50 units be
        // checked as "Harga 4" at the 800 price set above.
        EXPECT_EQ(levelName(line.level), QString::fromLatin1(c.level)) << c.quantity;
        EXPECT_EQ(line.price, Money(c.price)) << c.quantity;
        EXPECT_EQ(line.unit, u"PCS"_qs);
        EXPECT_EQ(line.contents, Money(1));
    }
}

TEST(SalePricing, FunctionKeysSetALevelOnlyWhereItHasAPrice)
{
    // An empty cart has no current row, so even a level that has a price is refused.
    SaleCart cart;
    EXPECT_FALSE(cart.setCurrentLevel(2)) << "an empty cart";
    cart.add(newSaleLine(tieredItem(), 3, u"Harga 1"_qs, Money(), true, u'T'));
    // The row just added is current; level 3 brings the carton's unit and price with it.
    ASSERT_TRUE(cart.setCurrentLevel(3));
    EXPECT_EQ(cart.lines()[0].unit, u"DUS"_qs);
    EXPECT_EQ(cart.lines()[0].price, Money(17000));
    // The discount stays at the level-1 value of 100 and is not rescaled to 1250 for the carton's
    // contents.
    EXPECT_EQ(cart.lines()[0].discountPerUnit, Money(100)) << "F-keys leave the discount";

    EXPECT_FALSE(cart.setCurrentLevel(4)) << "no level-4 price";
    EXPECT_EQ(cart.lines()[0].level, 3) << "and the row is unchanged";
    ASSERT_TRUE(cart.setCurrentLevel(1));
    // Returning to level 1 also resets the contents to the piece's 1.
    EXPECT_EQ(cart.lines()[0].contents, Money(1));

    cart.add(newSaleLine(tieredItem(), 1, u"Harga 1"_qs, Money(), true, u'T'));
    // repriceToGroup applies the group's level to every row, not just the current one.
    cart.repriceToGroup(u"Harga 2"_qs);
    for (const SaleLine &line : cart.lines())
        EXPECT_EQ(line.unit, u"PAK"_qs);
    EXPECT_EQ(cart.current(), 1) << "the last row stays current";
}

TEST(SalePricing, TypedQuantitiesTakeEitherMarkAsDecimalPoint)
{
    const struct {
        const char *typed;
        std::optional<Money> value;
    } cases[] = {{"1,5", m("1.5")}, {"2..5", m("2.5")},    {"2,,5", m("2.5")},  {"", Money(1)},
                 {" 3 ", Money(3)}, {"abc", std::nullopt}, {"-2", std::nullopt}};
    // A comma or a dot may be the decimal mark and a doubled mark counts as one; blank means 1,
    // surrounding spaces are trimmed, and text or a negative value gives no quantity.
    for (const auto &c : cases)
        EXPECT_EQ(readQuantity(QString::fromLatin1(c.typed)), c.value) << c.typed;
}

TEST(SaleTotals, RoundPointsGoesUpOnlyAboveTheThreshold)
{
    const struct {
        const char *value;
        const char *threshold;
        int points;
    } cases[] = {{"4.995", "0.99", 5},    {"4.98", "0.99", 4}, {"2.00005", "0.0001", 2},
                 {"2.0833", "0.0001", 3}, {"0", "0.99", 0},    {"-3.5", "0.99", -3}};
    // Only a fractional part above the threshold rounds up: 4.995 has .995 > .99 and gives 5, 4.98
    // stays 4, 2.00005 stays 2 under 0.0001, 2.0833 gives 3, and −3.5 gives −3.
    for (const auto &c : cases)
        EXPECT_EQ(roundPoints(m(c.value), m(c.threshold)), Money(c.points)) << c.value;
}

SaleLine pricedLine(int price, const char *quantity)
{
    SaleLine line;
    line.item.kodebrg = u"GULA"_qs;
    line.item.namabrg = u"SUGAR 1KG"_qs;
    line.price = price;
    line.quantity = m(quantity);
    return line;
}

TEST(SaleTotals, ARowTakesItsDiscountsThenItsVat)
{
    // Trace: 10,000 × 3 = 30,000, less the 1,500 row discount = 28,500, less 10% = 25,650, plus
    // 11% VAT = 28,471.5, shown as 28,472; the net price is 25,650 / 3 = 8,550, before VAT.
    SaleLine line = pricedLine(10000, "3");
    line.discountTotal = 1500;
    line.discountPercent = 10;
    line.vatPercent = 11;
    line.item.hargabeli = 7000;
    line.contents = m("2.5");
    computeRow(line);
    EXPECT_EQ(line.total, Money(28472));
    EXPECT_EQ(line.netPrice, Money(8550));
    EXPECT_EQ(line.rowCost, Money(52500)) << "cost × quantity × contents as a decimal";

    // A zero quantity leaves both figures at zero, so the per-unit price is never divided by zero.
    SaleLine none = pricedLine(10000, "0");
    computeRow(none);
    EXPECT_EQ(none.total, Money());
    EXPECT_EQ(none.netPrice, Money());
}

TEST(SaleTotals, TheStockGuardComparesBaseUnitsAndSparesNoStockItems)
{
    SaleLine pack = pricedLine(9000, "3");
    pack.contents = 6;
    pack.startStock = 13; // two whole packs and one piece
    // Three packs of 6 need 18 base units against 13 in stock; the quantity is cut to 13 / 6 =
    // 2.1666…, kept as 2.16 rather than rounded up, and the total becomes 9,000 × 2.16 = 19,440.
    EXPECT_EQ(applyStockGuard(pack, true), u"Stok Tidak mencukupi!"_qs);
    EXPECT_EQ(pack.quantity, m("2.16"));
    EXPECT_EQ(pack.total, Money(19440)) << "the row is recomputed after the cut";

    // Two packs need exactly the 12 units held, and equal stock passes.
    SaleLine enough = pricedLine(9000, "2");
    enough.contents = 6;
    enough.startStock = 12;
    EXPECT_EQ(applyStockGuard(enough, true), std::nullopt);
    EXPECT_EQ(applyStockGuard(pack = pricedLine(9000, "5"), false), std::nullopt) << "option off";

    // Negative stock is treated as no stock, so the guard returns a message and cuts the quantity
    // to zero.
    SaleLine negative = pricedLine(9000, "1");
    negative.startStock = -2;
    EXPECT_TRUE(applyStockGuard(negative, true));
    EXPECT_EQ(negative.quantity, Money());

    // A row with stockItem false is never cut, whatever the stock.
    SaleLine service = pricedLine(50000, "4");
    service.stockItem = false;
    EXPECT_EQ(applyStockGuard(service, true), std::nullopt);
    EXPECT_EQ(service.quantity, Money(4));
}

TEST(SaleTotals, GlobalVatDiscountShippingAndRemainder)
{
    // item.idbrg supplies the weight, so one unit at 250.6 totals 251.
    QList<SaleLine> lines{pricedLine(12345, "1")};
    lines[0].item.idbrg = m("250.6");
    TotalsInput in;
    in.vatPercent = 10;
    SaleTotals t = computeTotals(lines, in);
    EXPECT_EQ(t.saleValue, Money(12345));
    EXPECT_EQ(t.vatAmount, m("1234.5"));
    EXPECT_EQ(t.amountDue, m("13579.5"));
    EXPECT_EQ(t.weight, 251);

    in.discount = 579;
    in.shipping = 10000;
    in.paid = 30000;
    in.donation = 500;
    t = computeTotals(lines, in);
    // 12,345 + 1,234.5 VAT − 579 + 10,000 shipping = 23,000.5, so the discount does not lower the
    // VAT base; the remainder is 30,000 − 23,000.5 − 500 donation = 6,499.5.
    EXPECT_EQ(t.amountDue, m("23000.5"));
    EXPECT_EQ(t.remainder, m("6499.5"));
}

QList<SaleLine> cartOf(std::initializer_list<std::pair<int, const char *>> rows)
{
    QList<SaleLine> lines;
    // Each row has quantity 1 and price equal to the wanted total, with its stsjual as the status
    // that point rules look at.
    for (const auto &[total, status] : rows) {
        SaleLine line = pricedLine(total, "1");
        line.item.stsjual = QString::fromLatin1(status);
        lines.append(line);
    }
    return lines;
}

TEST(SaleTotals, PointsPerMemberFollowTheConditionAndSource)
{
    const struct {
        const char *name;
        int condition;
        int source;
        int promoItems;
        QList<SaleLine> lines;
        int points;
    } cases[] = {
        {"no promo row", 0, 0, 1, cartOf({{35000, "Standar"}}), 0},
        {"one promo row", 0, 0, 1, cartOf({{27000, "Standar"}, {8000, "Promo"}}), 3},
        {"promo source below the step", 0, 1, 1, cartOf({{27000, "Standar"}, {8000, "Promo"}}), 0},
        {"not every promo item", 1, 0, 4,
         cartOf({{10000, "Promo"}, {10000, "Promo"}, {10000, "Promo"}}), 0},
        {"every promo item", 1, 0, 3, cartOf({{10000, "Promo"}, {10000, "Promo"}, {9900, "Promo"}}),
         2},
        {"no condition, 0.99 is not above", 2, 0, 0, cartOf({{39900, "Standar"}}), 3},
        {"no condition, within 0.01", 2, 0, 0, cartOf({{39950, "Standar"}}), 4},
        {"no condition, below the step", 2, 0, 0, cartOf({{9999, "Standar"}}), 0},
    };
    // One point per 10,000: condition 0 needs a promo row (35,000 gives 3), source 1 counts only
    // promo value (8,000 gives 0), condition 1 needs as many promo rows as promoItems (29,900 with
    // 3 of 3 gives 2), and condition 2 has no requirement, where 3.99 stays 3 and 3.995 becomes 4.
    for (auto c : cases) {
        TotalsInput in;
        in.pointMultiple = 10000;
        in.pointCondition = c.condition;
        in.pointSource = c.source;
        in.promoItemCount = c.promoItems;
        EXPECT_EQ(computeTotals(c.lines, in).salePoints, Money(c.points)) << c.name;
    }
}

TEST(SaleTotals, PointsByStatusAndByItemCount)
{
    TotalsInput in;
    in.pointSystem = 1;
    in.memberId = u"M01"_qs;
    in.pointRates = {{u"Promo"_qs, u"5000"_qs}, {u"Standar"_qs, u"0"_qs}};
    in.pointValue = 100;
    in.startPoints = 7;
    QList<SaleLine> lines = cartOf({{12000, "Promo"}, {3000, "Promo"}, {50000, "Standar"}});
    // With pointSystem 1 each status earns at its own rate: Promo's 15,000 / 5,000 = 3, Standar's
    // rate 0 adds nothing, and the total adds the starting 7 to make 10, worth 3 × 100 = 300.
    SaleTotals t = computeTotals(lines, in);
    EXPECT_EQ(t.statusTotals.value(u"Promo"_qs), Money(15000));
    EXPECT_EQ(t.statusTotals.value(u"Standar"_qs), Money(50000));
    EXPECT_EQ(t.salePoints, Money(3)) << "a status without a rate earns nothing";
    EXPECT_EQ(t.totalPoints, Money(10));
    EXPECT_EQ(t.salePointsValue(in.pointValue), Money(300));

    in.memberId = u"1"_qs;
    EXPECT_EQ(computeTotals(lines, in).salePoints, Money()) << "the walk-in member";

    in.pointItems = 3;
    // pointItems 3 gives a point per three rows, dropping any remainder: 7 and 6 rows give 2, 9
    // give 3, 2 give none.
    for (const auto &[rows, points] : {std::pair{7, 2}, {6, 2}, {9, 3}, {2, 0}}) {
        QList<SaleLine> many;
        for (int i = 0; i < rows; ++i)
            many.append(pricedLine(1000, "1"));
        EXPECT_EQ(computeTotals(many, in).salePoints, Money(points)) << rows << " rows";
    }
}

TEST(SaleTotals, PoleDisplayLines)
{
    // The first half is padded to 20 columns ("2 SUGAR 1KG   25,000"), and a caption shorter than
    // 20 is right-aligned in the second 20.
    EXPECT_EQ(poleText(u"2"_qs, u"SUGAR 1KG"_qs, u"25,000"_qs, u"Rp 25,000"_qs),
              u"2 SUGAR 1KG   25,000     Total Rp 25,000"_qs);
    // A long name is cut so the total always shows; a long caption is not cut.
    EXPECT_EQ(
        poleText(u"12"_qs, u"MINYAK GORENG 2 LITER"_qs, u"1,250,000"_qs, u"Rp 12,345,678,900"_qs),
        u"12 MINYAK  1,250,000Total Rp 12,345,678,900"_qs);
}

TEST(SaleCart, DeletingARowTakesOnlyItsSerialNumbers)
{
    SaleCart cart;
    ItemRecord hp;
    hp.kodebrg = u"HP"_qs;
    ItemRecord tv;
    tv.kodebrg = u"TV"_qs;
    // Both rows are added before the serials, and each serial is tied to its row by the item code.
    cart.add(newSaleLine(hp, 3, {}, Money(), true, u'T'));
    cart.add(newSaleLine(tv, 1, {}, Money(), true, u'T'));
    for (const char *serial : {"S1", "S2", "S3"})
        cart.addSerial(QString::fromLatin1(serial), u"HP"_qs);
    cart.addSerial(u"S2"_qs, u"HP"_qs);
    cart.addSerial(u"T1"_qs, u"TV"_qs);
    // The duplicate S2 is ignored, so the three HP serials and one TV serial make four
    // "serial=code" entries.
    EXPECT_EQ(cart.serials().size(), 4) << "a serial is listed once";
    cart.setCurrent(0);
    cart.removeCurrent();
    EXPECT_EQ(cart.serials(), QStringList{u"T1=TV"_qs});
    ASSERT_EQ(cart.lines().size(), 1);
    EXPECT_EQ(cart.lines()[0].code(), u"TV"_qs);
}

} // namespace
