/*
 * Tests purchase returns from end to end. A saved purchase is loaded for return, a quantity and
 * sometimes a price are set on its first line, and savePurchaseReturn lowers the item's stock and
 * the purchase's nilaibeli and ttl. The same call writes treturn_beli_m and treturn_beli_d rows.
 * Two plain tests check when a price question is raised and the wording of the over-quantity
 * refusal. Other tests confirm that refusals write nothing and that saving a returned purchase
 * again unchanged keeps its figures.
 */
#include "ReturnFixture.h"

#include "IndonesianDesktop.h"
#include "PurchaseDocuments.h"
#include "PurchaseLoad.h"
#include "PurchaseMath.h"
#include "PurchaseReturn.h"
#include "PurchaseSave.h"
#include "SupplierPayment.h"

#include <gtest/gtest.h>

namespace {

class PurchaseReturnSave : public ReturnFixture {
protected:
    // Reloads before each return, so every call starts from what earlier returns left, then
    // returns that many units of the first line, in its own unit and at the loaded price.
    qint64 returnBoxes(qint64 nobeli, Money boxes)
    {
        PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
        loaded.lines[0].direturn = boxes;
        return savePurchaseReturn(db(), PurchaseContext::ofStation(),
                                  {nobeli, returnDate, loaded.lines});
    }
};

// Two boxes of 12 bought on credit for 240,000; one goes back.
TEST_P(PurchaseReturnSave, BoxReturnedInItsUnitLowersStockPurchaseAndDebt)
{
    // Two boxes of 12 lift stock from 6 to 30, and the line loads at 120000 a box.
    const qint64 nobeli = addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    ASSERT_EQ(stock(u"SBN"_qs), Money(30));
    const PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
    ASSERT_EQ(loaded.lines.size(), 1);
    EXPECT_EQ(loaded.lines[0].price, Money(120000));
    EXPECT_EQ(loaded.lines[0].unit, u"BOX"_qs);
    EXPECT_EQ(purchaseReturnTotals(loaded.lines, 0).remaining, Money(240000));

    // One box back: stock is 30 − 12 = 18, nilaibeli and ttl drop to 120000, and the line keeps
    // its total of 240000 while direturn records the return.
    returnBoxes(nobeli, 1);
    EXPECT_EQ(stock(u"SBN"_qs), Money(18));
    EXPECT_EQ(figures(db(), u"select direturn,total from tbeli_d"_qs), QStringList{u"1|240000"_qs});
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl,nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"120000|120000|0|Tempo"_qs});
    EXPECT_EQ(figures(db(), u"select nobeli,nilaireturn,userid,host from treturn_beli_m"_qs),
              QStringList{u"1|120000|kasir|PC1"_qs});
    // The return line keeps the purchase's jumlah 2 and kali 12, and sa holds the stock after the
    // return.
    EXPECT_EQ(figures(db(), u"select kodebrg,jumlah,direturn,hargabeli,total,sat,kali,sa from "
                            "treturn_beli_d"_qs),
              QStringList{u"SBN|2|1|120000|120000|BOX|12|18"_qs});

    // The last box settles the debt: the purchase is no longer on credit.
    returnBoxes(nobeli, 1);
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl,tipebayar from tbeli_m"_qs),
              QStringList{u"0|0|Lunas"_qs});
    EXPECT_EQ(stock(u"SBN"_qs), Money(6));
    // With nothing left to return, a third box is refused and no third return header is written.
    EXPECT_THROW(returnBoxes(nobeli, 1), PurchaseError);
    EXPECT_EQ(count(u"select count(*) from treturn_beli_m"_qs), 2);
}

// "Harga Beli" is typed: the return is valued at it, and the purchase loses that much.
TEST_P(PurchaseReturnSave, AReturnIsValuedAtTheTypedPrice)
{
    const qint64 nobeli = addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
    loaded.lines[0].direturn = 1;
    // A typed 100000 values the return, so the purchase falls from 240000 to 140000, while stock
    // still drops by the full 12; a negative typed price is refused.
    loaded.lines[0].price = 100000;
    savePurchaseReturn(db(), PurchaseContext::ofStation(), {nobeli, returnDate, loaded.lines});
    EXPECT_EQ(figures(db(), u"select nilaireturn from treturn_beli_m"_qs),
              QStringList{u"100000"_qs});
    EXPECT_EQ(figures(db(), u"select hargabeli,total from treturn_beli_d"_qs),
              QStringList{u"100000|100000"_qs});
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl from tbeli_m"_qs),
              QStringList{u"140000|140000"_qs});
    EXPECT_EQ(stock(u"SBN"_qs), Money(18));

    loaded = *loadPurchaseForReturn(db(), nobeli);
    loaded.lines[0].direturn = 1;
    loaded.lines[0].price = -1;
    EXPECT_THROW(
        savePurchaseReturn(db(), PurchaseContext::ofStation(), {nobeli, returnDate, loaded.lines}),
        PurchaseError);
}

TEST_P(PurchaseReturnSave, TotalKeepsItsDiscountAndVatShare)
{
    // Paid 100000 with percentages {10, 11}: 240000 − 10% = 216000, then + 11% = 239760.
    const qint64 nobeli = addPurchase({line(u"SBN"_qs, 2, 240000, 2)}, 100000, {10, 11});
    ASSERT_EQ(money(u"select ttl from tbeli_m"_qs), Money(239760));
    returnBoxes(nobeli, 1);
    // After one box back, the gross of 120000 goes through the same steps to 108000 and then
    // 119880, leaving 19880 owed after the 100000 paid, so the purchase stays Tempo.
    const PurchaseTotals left = totalsOfGross(120000, {10, 11});
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl,nilaibayar,tipebayar from tbeli_m"_qs),
              QStringList{u"120000|"_qs + left.net.toSqlText() + u"|100000|Tempo"_qs});
    EXPECT_EQ(left.net, Money(119880));
    EXPECT_EQ(stillOwed(money(u"select ttl from tbeli_m"_qs), 100000), Money(19880));
}

// Beside a line taken back (a total below 0) every other good may go back: the purchase
// stops at that line's figures, its discount and VAT share included, and not a rupiah lower.
TEST_P(PurchaseReturnSave, AFullReturnBesideALineTakenBackStopsAtThatLine)
{
    // The KOPI line, with quantity −2 and total −4000, is the line taken back.
    const qint64 nobeli =
        addPurchase({line(u"SBN"_qs, 1, 120000, 2), line(u"KOPI"_qs, -2, -4000)}, 0, {10, 11});
    PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
    ASSERT_EQ(loaded.lines.size(), 2);
    const Money own = loaded.lines[0].price;
    loaded.lines[0].direturn = 1;
    // One rupiah above the line's own price would push the purchase below the KOPI line's figures,
    // so the save is refused.
    loaded.lines[0].price = own + 1;
    EXPECT_THROW(
        savePurchaseReturn(db(), PurchaseContext::ofStation(), {nobeli, returnDate, loaded.lines}),
        PurchaseError);
    loaded.lines[0].price = own;
    savePurchaseReturn(db(), PurchaseContext::ofStation(), {nobeli, returnDate, loaded.lines});
    // At its own price, the purchase keeps only KOPI: nilaibeli −4000 and ttl the net of that
    // under the same percentages, with stock back at 6.
    EXPECT_EQ(figures(db(), u"select nilaibeli,ttl from tbeli_m"_qs),
              QStringList{u"-4000|"_qs + totalsOfGross(-4000, {10, 11}).net.toSqlText()});
    EXPECT_EQ(stock(u"SBN"_qs), Money(6));
}

// The price question compares the prices as the grid shows them, in whole rupiah: a cost of
// 3,333.3333 a piece retyped for a pack of 3 as shown ("10,000") asks nothing.
TEST(PurchaseReturnPrice, AsksOnlyAboveTheShownPurchasePrice)
{
    const struct {
        Money price;
        bool asks;
    } cases[] = {{10000, false}, {Money::fromRaw(100004999), false}, {10001, true}};
    for (const auto &c : cases) {
        ReturnLine line;
        line.namabrg = u"SABUN"_qs;
        line.direturn = 1;
        // The pack costs 3 × 3333.3333 = 9999.9999, shown as 10,000. Typed prices of 10000 and
        // 10000.4999 both show as 10,000 and ask nothing, while 10001 asks.
        line.hargabeli = Money::fromRaw(33333333) * 3;
        line.price = c.price;
        EXPECT_EQ(priceQuestions({line}).size(), c.asks ? 1 : 0)
            << c.price.toSqlText().toStdString();
    }
}

// What is left to return is told in the desktop's decimal form.
TEST(PurchaseReturnRefusal, TellsWhatIsLeftInTheDesktopsForm)
{
    // Constructed before the cases, which expect decimal commas such as 2,5 and 1250,75 in the
    // refusal.
    IndonesianDesktop desktop;
    const struct {
        const char *left, *returned;
        std::optional<QString> refusal;
    } cases[] = {
        {"2.5", "3", u"Jumlah return SABUN melebihi sisa 2,5!"_qs},
        {"2.5", "2.5", std::nullopt},
        {"1250.75", "1251", u"Jumlah return SABUN melebihi sisa 1250,75!"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.returned);
        ReturnLine line;
        line.namabrg = u"SABUN"_qs;
        // Here jumlah stands for what is left to return, so returning exactly that amount gives no
        // refusal.
        line.jumlah = *Money::parse(QString::fromLatin1(c.left));
        line.direturn = *Money::parse(QString::fromLatin1(c.returned));
        EXPECT_EQ(returnRefusal({line}), c.refusal);
    }
}

TEST_P(PurchaseReturnSave, WarehousePurchaseTakesTheGoodsFromTheWarehouse)
{
    PurchaseDocument doc = document({line(u"SBN"_qs, 1, 120000, 2)});
    // Bought into the warehouse, the box raises sg from 2 to 14 and leaves stokakhir at 6, and the
    // return takes the 12 back out of sg.
    doc.target = StockTarget::Warehouse;
    const qint64 nobeli = savePurchase(db(), PurchaseContext::ofStation(), doc).number;
    ASSERT_EQ(money(u"select sg from tm_barang where kodebrg='SBN'"_qs), Money(14));
    returnBoxes(nobeli, 1);
    EXPECT_EQ(figures(db(), u"select stokakhir,sg from tm_barang where kodebrg='SBN'"_qs),
              QStringList{u"6|2"_qs});
}

TEST_P(PurchaseReturnSave, ReplacedPurchaseOrOverReturnWritesNothing)
{
    const qint64 nobeli = addPurchase({line(u"SBN"_qs, 2, 240000, 2)});
    PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
    // Returning 3 boxes against 2 bought is refused.
    loaded.lines[0].direturn = 3;
    EXPECT_THROW(savePurchaseReturn(db(), PurchaseContext::ofStation(),
                                    {nobeli, returnDate, loaded.lines}),
                 PurchaseError);
    cancelPurchase(db(), PurchaseContext::ofStation(), nobeli);
    // A cancelled purchase loads as empty, and the lines loaded before the cancel are refused too;
    // neither refusal leaves a return header or line.
    EXPECT_FALSE(loadPurchaseForReturn(db(), nobeli));
    loaded.lines[0].direturn = 1;
    EXPECT_THROW(savePurchaseReturn(db(), PurchaseContext::ofStation(),
                                    {nobeli, returnDate, loaded.lines}),
                 PurchaseError);
    EXPECT_EQ(count(u"select count(*) from treturn_beli_m"_qs), 0);
    EXPECT_EQ(count(u"select count(*) from treturn_beli_d"_qs), 0);
}

// The return lowers the purchase by an unrounded share, or at a typed price; saving the
// purchase again as loaded keeps its total, what was paid, what the supplier owes back and
// the item's cost.
TEST_P(PurchaseReturnSave, AnUnchangedEditOfAReturnedPurchaseKeepsItsFigures)
{
    // Cost updating is on, so the comparison also covers hargabeli after the save is repeated.
    state().OptPurchasePriceUpdate = 1;
    struct Case {
        const char *name;
        Money quantity, total;
        int unit;
        Percentages percent;
        Money paid;
        int returns;
        Money back, price; // price 0: the line's own
        bool payTheRest;
    } cases[] = {
        {"paid up, 10 of 24 back: the supplier owes", 24, 337019, 1, {}, 337019, 1, 10, 0, false},
        {"on credit, the rest paid to the fraction", 24, 337019, 1, {}, 0, 1, 10, 0, true},
        {"twice back, discount and VAT", 7, 100003, 1, {10, 11}, 50000, 2, 2, 0, false},
        {"a box back at a typed price", 3, 350001, 2, {5, 0}, 0, 1, 1, 100000, false},
    };
    // Joins the purchase header's figures with the item's cost and stock, so one comparison covers
    // both.
    const auto figuresOf = [&](qint64 nobeli) {
        return figures(db(),
                       u"select nilaibeli,ttl,nilaibayar,tipebayar from tbeli_m "
                       "where nobeli=:n"_qs,
                       {{u":n"_qs, nobeli}})
               + figures(db(), u"select hargabeli,stokakhir from tm_barang where kodebrg='SBN'"_qs);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case, 10 of 24 back takes 337019 × 10 / 24 = 140424.58… off the purchase, a
        // share that keeps its fraction.
        const qint64 nobeli =
            addPurchase({line(u"SBN"_qs, c.quantity, c.total, c.unit)}, c.paid, c.percent);
        for (int i = 0; i < c.returns; ++i) {
            PurchaseForReturn loaded = *loadPurchaseForReturn(db(), nobeli);
            loaded.lines[0].direturn = c.back;
            if (!c.price.isZero())
                loaded.lines[0].price = c.price;
            savePurchaseReturn(db(), PurchaseContext::ofStation(),
                               {nobeli, returnDate, loaded.lines});
        }
        // Pays the negated balance read back, so the purchase is settled down to the fraction
        // before the snapshot is taken.
        if (c.payTheRest)
            savePayment(db(), PurchaseContext::ofStation(), nobeli, QDate(2026, 3, 13),
                        -readPurchaseToPay(db(), nobeli)->balance());
        const QStringList before = figuresOf(nobeli);
        // Saving again may give a new number, so the figures afterwards are read under edited.
        const qint64 edited =
            savePurchase(db(), PurchaseContext::ofStation(), loadPurchase(db(), nobeli).doc).number;
        EXPECT_EQ(figuresOf(edited), before);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseReturnSave);

} // namespace
