/*
 * Tests the purchase arithmetic: the cost per base unit after document discount and VAT, and the
 * moving average cost. They also cover the cost after an edit, recalculating one line, document
 * totals, the amount still owed with its payment type, and the refusals that keep a document from
 * being saved. Costs are checked to four decimals, while totals are checked in whole rupiah. The
 * moving average and edit cases are built on one worked example: 6 in stock at 9000, then 24
 * bought at 9990.
 */
#include "PurchaseMath.h"

#include <gtest/gtest.h>

namespace {

// Parses the literal text the cases are written in; every text used here is a valid number.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// The cost is total / units, less the discount, plus VAT on what is left, rounded once: 240000 /
// 24 = 10000, then 9000, then 9990. A negative total over negative units gives a positive cost.
TEST(PurchaseMath, CostPerBaseUnitAppliesDiscountAndVatExactlyBeforeOneRounding)
{
    struct Case {
        const char *total, *units, *discount, *vat, *expected;
    } cases[] = {
        {"240000", "24", "10", "11", "9990"},  // 2 boxes of 12: 216,000 then 239,760
        {"10000", "3", "0", "0", "3333.3333"}, // four decimals, half to even
        {"1", "8", "0", "0", "0.125"},
        {"99999", "1", "12.5", "11", "97124.0288"}, // 87,499.125 x 1.11 = 97,124.02875
        {"-5000", "-2", "0", "0", "2500"},          // a returned line keeps a positive cost
    };
    for (const Case &c : cases)
        EXPECT_EQ(costPerBaseUnit(m(c.total), m(c.units), {m(c.discount), m(c.vat)}), m(c.expected))
            << c.total << " / " << c.units;
}

// The average is (stock x cost + each line's quantity x cost) over (stock + quantities). In the
// worked example that is (54000 + 239760) / 30 = 9792. A negative stock or cost weighs as 0, as in
// (0 + 10000) / 20 = 500. When stock plus quantities is not positive, as 2 - 3 is, the last line's
// price is taken.
TEST(PurchaseMath, MovingAverageCostOverStockAndEveryLineOfTheItem)
{
    struct Case {
        const char *name;
        Money stock, cost;
        QList<BoughtQuantity> bought;
        Money expected;
    } cases[] = {
        {"worked example", 6, 9000, {{24, 9990}}, 9792},
        {"negative stock counts as none", -5, 9000, {{24, 9990}}, 9990},
        {"negative cost counts as none", 10, -100, {{10, 1000}}, 500},
        {"one item on two lines", 6, 9000, {{24, 9990}, {10, 8000}}, 9344},
        {"nothing left in stock takes the last price", 2, 9000, {{-3, 9500}}, 9500},
        {"result to four decimals", 1, 1, {{2, 2}}, m("1.6667")},
        {"the value is rounded once, after the sum",
         0,
         0,
         {{m("0.5"), m("9000.0001")}, {m("0.5"), m("9990.0001")}},
         m("9495.0001")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(movingAverageCost(c.stock, c.cost, c.bought), c.expected) << c.name;
}

// The cost is recomputed over the stock including the replaced goods, with the value difference of
// the edit added. For "fewer bought" that is (30 x 9792 - 12 x 9990) / 18 = 9660. The result is
// then held between the lowest and highest prices paid. For the dearer-refill typo, 24000 / 2 =
// 12000 is capped at 5000. For the cheaper refill, 4200 / 2 = 2100 is raised to 2800.
TEST(PurchaseMath, AnEditMovesTheCostByItsDifferenceWithinThePricesPaid)
{
    const QList<BoughtQuantity> boxes{{24, 9990}};
    const QList<BoughtQuantity> tenAt1000{{10, 1000}};
    struct Case {
        const char *name;
        Money stock, cost; // the stock with the replaced goods taken out
        QList<BoughtQuantity> replaced, bought;
        QList<Money> costsPaid; // the other costs the item came in at
        Money expected;
    } cases[] = {
        {"unchanged", 6, 9792, boxes, boxes, {9000}, 9792},
        {"unchanged after a later purchase moved the cost", 16, 9594, boxes, boxes, {9000}, 9594},
        {"unchanged with the replaced goods partly sold", -10, 9792, boxes, boxes, {9000}, 9792},
        {"fewer bought", 6, 9792, boxes, {{12, 9990}}, {9000}, 9660},
        {"dropped from the edit", 6, 9792, boxes, {}, {9000}, 9000},
        {"another price", 6, 9792, boxes, {{24, 9000}}, {9000}, 9000},
        {"no stock left to take back from", 0, 9792, boxes, {{12, 9000}}, {9000}, 9000},
        {"nothing sold, fewer bought", 10, 1500, tenAt1000, {{5, 1000}}, {2000}, m("1666.6667")},
        // Part sold, the shelf refilled at another price: the difference weighs on few units.
        {"a quantity typo mended after a dearer refill", 1, 3000, tenAt1000, {{1, 1000}}, {5000},
         5000},
        {"dropped after a dearer refill", 1, 3000, tenAt1000, {}, {5000}, 5000},
        {"dropped with a tenth left", m("0.1"), 3000, tenAt1000, {}, {5000}, 5000},
        {"a quantity typo mended after a cheaper refill", 1, 3000, {{10, 3200}}, {{1, 3200}},
         {2800}, 2800},
        {"a price typo mended after the stock was refilled", -3, m("2428.5714"), tenAt1000,
         {{10, 1001}}, {3000}, 2430},
        {"replaced goods worth more than the stock", 2, 100, boxes, {{2, 300}}, {}, 100},
        // Nothing left after the edit: no average.
        {"no stock after the edit takes the new price", -10, 3000, tenAt1000, {{1, 1200}}, {5000},
         1200},
        {"dropped with nothing left keeps the cost", -4, 9792, boxes, {}, {9000}, 9792},
    };
    // The price-typo case traces as (7 x 2428.5714 + 10) / 7, about 2429.99997, which rounds to
    // 2430 at four decimals.
    for (const Case &c : cases)
        EXPECT_EQ(editedCost(c.stock, c.cost, c.replaced, c.bought, c.costsPaid), c.expected)
            << c.name;
}

TEST(PurchaseMath, RecalcLineDerivesCostAndKeepsATypedNewCost)
{
    PurchaseLine line;
    line.jumlah = 2;
    line.kali = 12;
    line.total = 240000;
    line.stoklama = 6;
    line.hpplama = 9000;
    // The base units are jumlah x kali = 24, so hargabeli is 9990 as in costPerBaseUnit, and
    // hppbaru averages it with 6 at 9000 to give 9792.
    recalcLine(line, {10, 11}, false);
    EXPECT_EQ(line.hargabeli, Money(9990));
    EXPECT_EQ(line.hppbaru, Money(9792));

    line.hppbaru = 9500;
    // With the new cost marked as typed, hppbaru keeps 9500 while hargabeli is still derived,
    // 240000 / 24 = 10000 with no discount or VAT.
    recalcLine(line, {0, 0}, true);
    EXPECT_EQ(line.hargabeli, Money(10000));
    EXPECT_EQ(line.hppbaru, Money(9500));

    PurchaseLine plain;
    plain.grid = LineGrid::Plain;
    plain.jumlah = m("2.5");
    plain.price = 12500;
    // On the plain grid the total is jumlah x price, 2.5 x 12500 = 31250. The per-unit 12500 less
    // 10% gives 11250, and with no old stock the new cost equals it.
    recalcLine(plain, {10, 0}, false);
    EXPECT_EQ(plain.total, Money(31250));
    EXPECT_EQ(plain.hargabeli, Money(11250)); // the document discount enters its cost too
    EXPECT_EQ(plain.hppbaru, Money(11250));

    PurchaseLine none;
    none.jumlah = 0;
    none.total = 5000;
    none.hargabeli = 77;
    // With zero quantity there is nothing to divide by, and the existing hargabeli is left as it
    // was.
    recalcLine(none, {0, 0}, false);
    EXPECT_EQ(none.hargabeli, Money(77));
}

// The discount is taken off the gross and VAT is charged on the rest: 216000 x 11% = 23760. The
// quantity sums every line's jumlah, 3 + 2, including the line with no total.
TEST(PurchaseMath, TotalsRoundDiscountAndVatToWholeRupiahWithHalvesDown)
{
    struct Case {
        Money gross, discount, vat;
        Money expDiscount, expVat, expNet;
    } cases[] = {
        {99999, 10, 0, 10000, 0, 89999}, // 9,999.9 rounds up
        {99995, 10, 0, 9999, 0, 89996},  // 9,999.5 rounds down
        {240000, 10, 11, 24000, 23760, 239760},
        {1001, 0, 11, 0, 110, 1111},                // 110.11
        {m("100005"), 0, m("0.5"), 0, 500, 100505}, // 500.025
    };
    for (const Case &c : cases) {
        PurchaseLine l;
        l.total = c.gross;
        l.jumlah = 3;
        PurchaseLine empty;
        empty.jumlah = 2;
        const PurchaseTotals t = purchaseTotals({l, empty}, {c.discount, c.vat});
        EXPECT_EQ(t.gross, c.gross);
        EXPECT_EQ(t.discount, c.expDiscount) << c.gross.toSqlText().toStdString();
        EXPECT_EQ(t.vat, c.expVat) << c.gross.toSqlText().toStdString();
        EXPECT_EQ(t.net, c.expNet);
        EXPECT_EQ(t.quantity, Money(5));
    }
}

TEST(PurchaseMath, StillOwedDecidesThePaymentType)
{
    // What is still owed never drops below 0, and a payment type of "Tempo" is chosen only while
    // something is owed.
    EXPECT_EQ(stillOwed(120000, 100000), Money(20000));
    EXPECT_EQ(stillOwed(120000, 150000), Money(0));
    EXPECT_EQ(paymentTypeFor(120000, 100000), u"Tempo"_qs);
    EXPECT_EQ(paymentTypeFor(120000, 120000), u"Lunas"_qs);
    EXPECT_EQ(paymentTypeFor(120000, 150000), u"Lunas"_qs);
}

// Checks run in order: supplier first, then an empty line list, then each line's zero quantity,
// and the message names the line's namabrg.
TEST(PurchaseMath, RefusesWhatCannotBeSaved)
{
    PurchaseDocument doc;
    EXPECT_EQ(purchaseRefusal(doc), u"Kode Supplier Belum Dipilih!"_qs);
    doc.kodesupplier = u"S1"_qs;
    EXPECT_EQ(purchaseRefusal(doc), u"Daftar Barang yang dibeli masih kosong!"_qs);
    PurchaseLine zero;
    zero.namabrg = u"SABUN"_qs;
    zero.jumlah = 0;
    doc.lines.append(zero);
    EXPECT_EQ(purchaseRefusal(doc), u"Jumlah barang SABUN tidak boleh 0!"_qs);
    doc.lines[0].jumlah = 1;
    EXPECT_EQ(purchaseRefusal(doc), std::nullopt);
}

// A total must not have the opposite sign to its quantity, though a zero total passes. A negative
// new cost is refused only when the document marks costs as typed.
TEST(PurchaseMath, RefusesALineWhoseCostWouldFallBelow0)
{
    struct Case {
        const char *name;
        LineGrid grid;
        Money jumlah, total, price, hppbaru;
        bool manualCost;
        const char *refusal; // nullptr: saves
        // The raw value of the discount-above-100 case lies just above 100, so any fraction over
        // 100 is refused while exactly 100 saves.
        Money discount = {}; // of the document, in percent
    } cases[] = {
        {"a negative total", LineGrid::Units, 10, -50000, 0, 0, false,
         "Total Nett SABUN tidak boleh berlawanan tanda dengan Jumlah!"},
        {"a positive total on a negative quantity", LineGrid::Units, -1, 5000, 0, 0, false,
         "Total Nett SABUN tidak boleh berlawanan tanda dengan Jumlah!"},
        {"a line taken back", LineGrid::Units, -2, -10000, 0, 0, false, nullptr},
        {"given free", LineGrid::Units, 2, 0, 0, 0, false, nullptr},
        {"a negative price of the second grid", LineGrid::Plain, -2, 2000, -1000, 0, false,
         "HARGA SABUN tidak boleh negatif!"},
        {"a typed new cost below 0", LineGrid::Units, 1, 5000, 0, -1, true,
         "HPP Baru SABUN tidak boleh negatif!"},
        {"a new cost below 0 that is not typed", LineGrid::Units, 1, 5000, 0, -1, false, nullptr},
        {"a discount above 100", LineGrid::Units, 10, 10000, 0, 0, false,
         "Diskon (%) tidak boleh lebih dari 100!", Money::fromRaw(1000001)},
        {"a discount of 100", LineGrid::Units, 10, 10000, 0, 0, false, nullptr, 100},
    };
    for (const Case &c : cases) {
        PurchaseDocument doc;
        doc.kodesupplier = u"S1"_qs;
        doc.manualCost = c.manualCost;
        doc.percent.discount = c.discount;
        PurchaseLine line;
        line.namabrg = u"SABUN"_qs;
        line.grid = c.grid;
        line.jumlah = c.jumlah;
        line.total = c.total;
        line.price = c.price;
        line.hppbaru = c.hppbaru;
        doc.lines = {line};
        const std::optional<QString> expected =
            c.refusal ? std::optional(QString::fromUtf8(c.refusal)) : std::nullopt;
        EXPECT_EQ(purchaseRefusal(doc), expected) << c.name;
    }
}

} // namespace
