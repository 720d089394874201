/*
 * Tests how a purchase line is filled from an item record and how typed input is read. They cover
 * the starting unit and cost of a new line, switching units, adding serial-number units to one
 * line, and refusing duplicate serials. They also cover reading numbers and percentages typed with
 * either mark as the separator. All cases share the one sample item built by soap().
 */
#include "ItemRecord.h"
#include "PurchaseEntry.h"

#include <gtest/gtest.h>

namespace {

// The sample item has five unit slots with only three named, and DUS has contents 0, which the
// unit-key test relies on.
ItemRecord soap()
{
    ItemRecord item;
    item.kodebrg = u"SBN"_qs;
    item.namabrg = u"SABUN MANDI"_qs;
    item.satuan = {u"PCS"_qs, u"BOX"_qs, u"DUS"_qs, QString(), QString()};
    item.isi = {1, 12, 0, 0, 0};
    item.hargabeli = 9000;
    item.stokakhir = 6;
    item.hargajual = {12000, 130000, 0, 0, 0};
    item.keterangan = u"wangi"_qs;
    return item;
}

TEST(PurchaseEntry, ANewLineStartsInUnitOneAtTheItemsCost)
{
    // The total is quantity times the item's cost, 3 x 9000 = 27000, and the old stock and old
    // cost come from stokakhir and hargabeli.
    const PurchaseLine line = lineForItem(soap(), 3, LineGrid::Units);
    EXPECT_EQ(line.satuan, u"PCS"_qs);
    EXPECT_EQ(line.baseUnit, u"PCS"_qs);
    EXPECT_EQ(line.kali, Money(1));
    EXPECT_EQ(line.total, Money(27000));
    EXPECT_EQ(line.stoklama, Money(6));
    EXPECT_EQ(line.hpplama, Money(9000));
    EXPECT_EQ(line.hargajual[1], Money(130000));
    EXPECT_EQ(line.keterangan, u"wangi"_qs);
}

TEST(PurchaseEntry, UnitKeysTakeTheUnitsContentsAndOneForNone)
{
    PurchaseLine line = lineForItem(soap(), 1, LineGrid::Units);
    struct Case {
        int unit;
        const char *name;
        Money contents;
    } cases[] = {{2, "BOX", 12}, {3, "DUS", 1}, {1, "PCS", 1}};
    for (const Case &c : cases) {
        // Unit 3 (DUS) has contents 0, and the line takes 1 as its multiplier instead.
        useUnit(line, soap(), c.unit);
        EXPECT_EQ(line.satuan, QString::fromLatin1(c.name)) << c.unit;
        EXPECT_EQ(line.kali, c.contents) << c.unit;
    }
}

TEST(PurchaseEntry, SerialNumbersCountOnTheItemsLineAtItsUnitPrice)
{
    QList<PurchaseLine> lines;
    // A serial unit's line starts with an empty keterangan even though the item has one.
    addSerialUnit(lines, soap());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].keterangan.isEmpty());
    lines[0].total = 9500;
    // A second serial of the same item adds to the existing line at the line's current unit price:
    // the total of 9500 for one unit becomes 2 x 9500 = 19000.
    addSerialUnit(lines, soap());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].jumlah, Money(2));
    EXPECT_EQ(lines[0].total, Money(19000));

    const QList<SerialEntry> entered{{u"SBN"_qs, u"SN-2"_qs, {}}};
    // The boolean says the serial already exists in the database, which takes precedence over the
    // list of serials entered on the grid.
    EXPECT_EQ(serialRefusal(u"SN-1"_qs, true, entered),
              u"SN:SN-1 sudah terdaftar di Database!"_qs);
    EXPECT_EQ(serialRefusal(u"SN-2"_qs, false, entered),
              u"SN:SN-2 sudah terdaftar di Grid!"_qs);
    EXPECT_EQ(serialRefusal(u"sn-2"_qs, false, entered), u"SN:sn-2 sudah terdaftar di Grid!"_qs)
        << "the key of serials ignores letter case";
    EXPECT_EQ(serialRefusal(u"SN-3"_qs, false, entered), std::nullopt);
}

// A mark followed by exactly three digits groups thousands, as in "12.500" = 12500. With fewer
// digits, or as the last of two different marks, the mark is the decimal point, as in "1.234,5" =
// 1234.5.
TEST(PurchaseEntry, TypedNumbersReadACommaAsTheDecimalPoint)
{
    struct Case {
        const char *typed;
        std::optional<Money> expected;
    } cases[] = {
        {"12,5", *Money::parse(u"12.5")},
        {"12.500", 12500},
        {"1.234.567", 1234567},
        {"1,234,567", 1234567},
        {"1.5", *Money::parse(u"1.5")},
        {"1,234.5", *Money::parse(u"1234.5")},
        {"1.234,5", *Money::parse(u"1234.5")},
        {" 7 ", 7},
        {"-2", -2},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typedNumber(QString::fromLatin1(c.typed)).value, c.expected) << c.typed;
}

// Unlike typedNumber, a percentage always reads the single mark as the decimal point. Empty text,
// or text with more than one mark, reads as 0.
TEST(PurchaseEntry, APercentageReadsBothMarksAsTheDecimalPoint)
{
    const struct {
        const char *typed, *expected;
    } cases[] = {{"12.500", "12.5"}, {"12,5", "12.5"}, {"11", "11"}, {"", "0"}, {"1.2.3", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(typedPercent(QString::fromLatin1(c.typed)),
                  *Money::parse(QString::fromLatin1(c.expected)))
            << c.typed;
}

} // namespace
