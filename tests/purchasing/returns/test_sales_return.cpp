/*
 * Exercises saving sales returns against the fixture database, under both protocols. A sale is
 * added and read back with loadSaleForReturn. Its lines get returned quantities, and the document
 * is saved through saveSalesReturn. The checks then read tjual_d, tjual_m, the return tables and
 * item stock to confirm three things: each line's returned total stays within what was sold, stock
 * comes back in base units, and a refused save writes nothing. Two plain tests check per-line VAT
 * rounding and the document totals without a database.
 */
#include "ReturnFixture.h"

#include "SalesReturn.h"

#include <gtest/gtest.h>

namespace {

class SalesReturnSave : public ReturnFixture {
protected:
    // Soap by the piece and by the box of 12, and a service with VAT.
    qint64 sale()
    {
        // Sold value is 5*12000 + 2*130000 + 50000 with 10% VAT (55000) = 375000, the saleValue
        // every refused scenario keeps; each box counts as 12 pieces of SBN stock.
        return addSale(1, {{"SBN", 5, 12000, 0, 1, "PCS", 9000},
                           {"SBN", 2, 130000, 0, 12, "BOX", 108000},
                           {"SRV", 1, 50000, 10}});
    }

    SalesReturnDocument returning(const SaleForReturn &loaded, const QList<int> &quantities)
    {
        // Lines keep their loaded order, so quantities[i] goes to the i-th line; lines past the
        // end of the list keep the values they were loaded with.
        SalesReturnDocument doc{loaded.nojual, returnDate, u"Lunas"_qs, loaded.lines};
        for (int i = 0; i < quantities.size(); ++i)
            doc.lines[i].direturn = quantities[i];
        return doc;
    }

    qint64 save(const SalesReturnDocument &doc)
    {
        return saveSalesReturn(db(), PurchaseContext::ofStation(), doc);
    }

    // Collects the first column of every row in row order as Money.
    QList<Money> column(const QString &sql)
    {
        QList<Money> values;
        QSqlQuery q = db().exec(sql);
        while (q.next())
            values << Money::fromVariant(q.value(0));
        return values;
    }
};

struct Scenario {
    const char *name;
    // One list per save, with one quantity per sale line.
    QList<QList<int>> returns;
    bool staleLoad; // every return made from the first load of the sale
    // Refers to the last save only; earlier saves in the same scenario may have gone through.
    bool lastRefused;
    QList<Money> direturn;
    // SBN stock after all saves, from a start of 6: the full return adds 5 pieces and 2 boxes of
    // 12, so 6 + 5 + 24 = 35.
    Money soapStock;
    Money saleValue;
    int documents;
};

TEST_P(SalesReturnSave, ReturnsAddUpPerLineAndNeverExceedWhatIsLeft)
{
    // In the stale case, the first return of 4 goes through (stock 10, value 375000 - 48000 =
    // 327000). The second is built from a load that still shows 5 left and asks for 2 when only 1
    // remains, so it is refused.
    const Scenario scenarios[] = {
        {"partial", {{2, 0, 0}}, false, false, {2, 0, 0}, 8, 351000, 1},
        {"full", {{5, 2, 1}}, false, false, {5, 2, 1}, 35, 0, 1},
        {"second on the same line", {{2, 0, 0}, {3, 0, 0}}, false, false, {5, 0, 0}, 11, 315000, 2},
        {"same item on two lines", {{1, 1, 0}}, false, false, {1, 1, 0}, 19, 233000, 1},
        {"over-return", {{6, 0, 0}}, false, true, {0, 0, 0}, 6, 375000, 0},
        {"negative", {{-1, 1, 0}}, false, true, {0, 0, 0}, 6, 375000, 0},
        {"nothing returned", {{0, 0, 0}}, false, true, {0, 0, 0}, 6, 375000, 0},
        {"over-return from a stale load", {{4, 0, 0}, {2, 0, 0}}, true, true, {4, 0, 0}, 10,
         327000, 1},
    };
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario starts from empty sale and return tables and soap stock 6, so no scenario
        // sees another's documents.
        for (const char *table : {"tjual_m", "tjual_d", "treturn_jual_m", "treturn_jual_d"})
            db().execute(u"delete from "_qs + QLatin1String(table));
        db().execute(u"update tm_barang set stokakhir=6 where kodebrg='SBN'"_qs);
        const qint64 number = sale();
        const std::optional<SaleForReturn> first = loadSaleForReturn(db(), number);
        ASSERT_TRUE(first);
        bool refused = false;
        for (const QList<int> &quantities : s.returns) {
            // A fresh load sees what earlier returns took; the stale load reuses the first read.
            const SaleForReturn loaded = s.staleLoad ? *first : *loadSaleForReturn(db(), number);
            try {
                save(returning(loaded, quantities));
                // Reset on success, so after the loop this holds only the last save's outcome.
                refused = false;
            } catch (const PurchaseError &) {
                refused = true;
            }
        }
        EXPECT_EQ(refused, s.lastRefused);
        EXPECT_EQ(column(u"select direturn from tjual_d order by id"_qs), s.direturn);
        EXPECT_EQ(stock(u"SBN"_qs), s.soapStock);
        EXPECT_EQ(stock(u"SRV"_qs), Money(0));
        EXPECT_EQ(money(u"select nilaijual from tjual_m"_qs), s.saleValue);
        EXPECT_EQ(count(u"select count(*) from treturn_jual_m"_qs), s.documents);
        // Every document keeps all three sale lines, including lines with nothing returned.
        EXPECT_EQ(count(u"select count(*) from treturn_jual_d"_qs), 3 * s.documents);
        // What stays sold on each line keeps its value.
        const QList<Money> totals = column(u"select total from tjual_d order by id"_qs);
        // Unreturned quantity times price, with 10% VAT on the service line; for "partial", the
        // first line is 3*12000 = 36000.
        const QList<Money> expected{(Money(5) - s.direturn[0]) * 12000,
                                    (Money(2) - s.direturn[1]) * 130000,
                                    withLineVat((Money(1) - s.direturn[2]) * 50000, 10)};
        EXPECT_EQ(totals, expected);
    }
}

TEST_P(SalesReturnSave, DocumentKeepsEveryLineWithItsValuesAndTheStockAfterIt)
{
    // The first document gets number 1. nilaireturn is 12000 + 130000 + 55000 = 197000 with VAT,
    // and nilaibeli is 9000 + 108000 + 0 = 117000 at purchase prices. sa is soap stock after each
    // line: 7 after one piece, then 19 after a box of 12, and 0 on the service line.
    const qint64 number = save(returning(*loadSaleForReturn(db(), sale()), {1, 1, 1}));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(figures(db(), u"select nojual,nilaireturn,nilaibeli,userid,host,tb from "
                            "treturn_jual_m"_qs),
              QStringList{u"1|197000|117000|kasir|PC1|Lunas"_qs});
    EXPECT_EQ(figures(db(), u"select kodebrg,jumlah,direturn,hargajual,hargabeli,total,sat,kali,"
                            "ppn,sa from treturn_jual_d order by id"_qs),
              (QStringList{u"SBN|5|1|12000|9000|12000|PCS|1|0|7"_qs,
                           u"SBN|2|1|130000|108000|130000|BOX|12|0|19"_qs,
                           u"SRV|1|1|50000|0|55000|PCS|1|10|0"_qs}));
    // ss equals the stock value over every item as it stands after the return.
    EXPECT_EQ(money(u"select ss from treturn_jual_m"_qs),
              money(u"select sum(hargabeli*stokakhir) from tm_barang"_qs));
    // A second return on the same sale takes the next number.
    EXPECT_EQ(save(returning(*loadSaleForReturn(db(), 1), {1, 0, 0})), 2);
}

TEST_P(SalesReturnSave, ReplacedCancelledOrMissingSalesAreNotFound)
{
    // Sales marked Diedit or Dibatalkan load as nothing, as does number 9, which was never added.
    addSale(7, {{"SBN", 1, 12000, 0}}, 0, u"Diedit"_qs);
    addSale(8, {{"SBN", 1, 12000, 0}}, 0, u"Dibatalkan"_qs);
    for (const qint64 number : {7, 8, 9})
        EXPECT_FALSE(loadSaleForReturn(db(), number)) << number;
    SaleForReturn loaded = *loadSaleForReturn(db(), sale());
    // A valid load pointed at a replaced sale must still be refused when saved, and no document
    // may be written.
    loaded.nojual = 7;
    loaded.lines = {loaded.lines.first()};
    EXPECT_THROW(save(returning(loaded, {1})), PurchaseError);
    EXPECT_EQ(count(u"select count(*) from treturn_jual_m"_qs), 0);
}

TEST_P(SalesReturnSave, LineOfARemovedItemIsKeptAndMovesNoStock)
{
    addSale(3, {{"SBN", 2, 12000, 0}, {"GONE", 1, 5000, 0}});
    const SaleForReturn loaded = *loadSaleForReturn(db(), 3);
    ASSERT_EQ(loaded.lines.size(), 2);
    // The GONE line is stored with sa 0 and moves no stock, while SBN, with nothing returned,
    // reads 6. The sale value drops to 2*12000 = 24000.
    save(returning(loaded, {0, 1}));
    EXPECT_EQ(figures(db(), u"select kodebrg,direturn,sa from treturn_jual_d order by id"_qs),
              (QStringList{u"SBN|0|6"_qs, u"GONE|1|0"_qs}));
    EXPECT_EQ(money(u"select nilaijual from tjual_m"_qs), Money(24000));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SalesReturnSave);

struct LineCase {
    Money jumlah, direturn, price, ppn;
    Money remaining, returned;
};

TEST(SalesReturnValues, VatGoesOnEachSideOfTheLineInWholeRupiah)
{
    // Remaining and returned values each get VAT and are rounded separately: 2*15000*1.1 = 33000
    // and 15000*1.1 = 16500, while 27.5 rounds to 28.
    const LineCase cases[] = {
        {3, 1, 15000, 10, 33000, 16500},
        {2, 0, 12000, 0, 24000, 0},
        {2, 1, 15, 10, 16, 16}, // 16.5: a half goes to the even neighbour
        {2, 1, 25, 10, 28, 28},
        {4, 4, 2500, 0, 0, 10000},
    };
    for (const LineCase &c : cases) {
        ReturnLine line;
        line.kodebrg = u"X"_qs;
        line.jumlah = c.jumlah;
        line.direturn = c.direturn;
        line.price = c.price;
        line.ppn = c.ppn;
        const SalesReturnValues v = salesReturnValues(line);
        EXPECT_EQ(v.remaining, c.remaining) << c.price.toSqlText().toStdString();
        EXPECT_EQ(v.returned, c.returned) << c.price.toSqlText().toStdString();
    }
}

TEST(SalesReturnValues, BalanceAndPaymentTypeFollowWhatStaysSold)
{
    ReturnLine a;
    a.jumlah = 5;
    a.price = 12000;
    ReturnLine b = a;
    // remaining is 2*5*12000 = 120000 and withExtras adds 5000 and 1000 to make 126000. balance is
    // 50000 - 126000 = -76000, and a negative balance gives Tempo.
    const SalesReturnTotals t = salesReturnTotals({a, b}, 5000, 1000, 50000);
    EXPECT_EQ(t.remaining, Money(120000));
    EXPECT_EQ(t.withExtras, Money(126000));
    EXPECT_EQ(t.balance, Money(-76000));
    EXPECT_EQ(t.paymentType, u"Tempo"_qs);
    // Paying 60000 against 60000 leaves a balance of 0, which counts as Lunas.
    EXPECT_EQ(salesReturnTotals({a}, 0, 0, 60000).paymentType, u"Lunas"_qs);
}

} // namespace
