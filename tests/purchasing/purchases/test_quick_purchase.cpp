/*
 * Tests quick purchases and serial stock-ins against a database fixture by checking the rows
 * written to the purchase header, line, item and serial tables. Each read-back helper turns rows
 * into '|'-joined strings in key order, so one assertion compares a whole table. The tests start
 * from item SBN with stock 6 and cost 9000. Each one asserts either the exact rows after a
 * posting, or that a refused posting leaves headers, the counter, stock and serials untouched.
 */
#include "PurchaseFixture.h"
#include "QuickPurchase.h"

#include <QSqlQuery>

namespace {

class QuickPurchase : public PurchaseFixture {
protected:
    QStringList headers()
    {
        return figures(db(),
                       u"select nobeli,noasal,sts,nonota,kodesupplier,nilaibeli,ttl,nilaibayar,"
                       "bayarnett,tipebayar,userid from tbeli_m order by nobeli"_qs);
    }
    QStringList lines()
    {
        return figures(db(), u"select nobeli,kodebrg,jumlah,stoklama,sa,sat,kali,hpplama,hppbaru,"
                             "hargabeli,total from tbeli_d order by nobeli"_qs);
    }
    // Returns one item's row as stokakhir|sg|hargabeli|hargajual|hargajual2, in the order the
    // expected strings use.
    QStringList item(const QString &code)
    {
        return figures(db(), u"select stokakhir,sg,hargabeli,hargajual,hargajual2 from tm_barang "
                             "where kodebrg='"_qs
                                 + code + u'\'');
    }
    // Builds each tbarcode row by hand as barcode|kodebrg|xpr|nobeli, sorted by barcode, so
    // assertions list serials in sorted order.
    QStringList serials()
    {
        QStringList rows;
        QSqlQuery q =
            db().exec(u"select barcode,kodebrg,xpr,nobeli from tbarcode order by barcode"_qs);
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(u'|');
        return rows;
    }
    // Every stock-in here is for item SBN from supplier S1 on one fixed date; only the serial list
    // and the run flag vary.
    SerialStockIn stockIn(QStringList serials, bool run)
    {
        return {u"SBN"_qs, u"S1"_qs, QDate(2026, 4, 9), std::move(serials), run};
    }
    // The tnomor counter shows whether a purchase number was used up: it stays 0 when every
    // posting is refused.
    qint64 purchaseCounter() { return db().scalar(u"select nobeli from tnomor"_qs).toLongLong(); }
};

TEST_P(QuickPurchase, APaidPurchaseAtTheCurrentCostRaisesTheStockAndKeepsThePrices)
{
    // A sale elsewhere after the list was read: the line starts from the stock as stored.
    db().execute(u"update tm_barang set stokakhir=7 where kodebrg='SBN'"_qs);
    // With stock at 7, adding 2.5 gives 9.5, and 2.5 × the unchanged cost 9000 = 22500 fills every
    // amount column, marked Lunas.
    const qint64 number = postQuickPurchase(db(), PurchaseContext::ofStation(), u"SBN"_qs, u"S1"_qs,
                                            Money::parse(u"2.5").value());

    EXPECT_EQ(number, 1);
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|0|S1|22500|22500|22500|22500|Lunas|kasir"_qs});
    EXPECT_EQ(lines(), QStringList{u"1|SBN|2.5|7|9.5|PCS|1|9000|9000|9000|22500"_qs});
    EXPECT_EQ(item(u"SBN"_qs), QStringList{u"9.5|2|9000|12000|130000"_qs})
        << "the warehouse part stays";
    // The posting also queues its statements in order: the header carrying 'B1-S1', then the
    // item's new stock, then the line.
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 3) << queued.join(u'\n').toStdString();
    EXPECT_TRUE(queued[0].startsWith(u"insert into tbeli_m("_qs));
    EXPECT_TRUE(queued[0].contains(u"'B1-S1'"_qs));
    EXPECT_TRUE(queued[1].contains(u"stokakhir='9.5'"_qs)) << queued[1].toStdString();
    EXPECT_TRUE(queued[2].startsWith(u"insert into tbeli_d("_qs));
}

TEST_P(QuickPurchase, ACostWithDecimalsStaysWhateverThePriceUpdateOption)
{
    // An unrounded cost exposes any rounding: two purchases of 3 must total 2 × 3 × 1234.5678 =
    // 7407.4068, and under options 0 and 1 hargabeli stays as stored.
    db().execute(u"update tm_barang set hargabeli=1234.5678 where kodebrg='SBN'"_qs);
    for (int option : {0, 1}) {
        state().OptPurchasePriceUpdate = option;
        postQuickPurchase(db(), PurchaseContext::ofStation(), u"SBN"_qs, u"S1"_qs, 3);
        EXPECT_EQ(money(u"select hargabeli from tm_barang where kodebrg='SBN'"_qs),
                  Money::parse(u"1234.5678").value());
    }
    EXPECT_EQ(money(u"select sum(total) from tbeli_d"_qs), Money::parse(u"7407.4068").value());
}

TEST_P(QuickPurchase, RefusedPurchasesWriteNothingAndGiveTheNumberBack)
{
    // A zero or negative quantity, a blank supplier and an unknown item code are each refused with
    // PurchaseError.
    EXPECT_THROW(postQuickPurchase(db(), PurchaseContext::ofStation(), u"SBN"_qs, u"S1"_qs, 0),
                 PurchaseError);
    EXPECT_THROW(postQuickPurchase(db(), PurchaseContext::ofStation(), u"SBN"_qs, u"S1"_qs, -2),
                 PurchaseError);
    EXPECT_THROW(postQuickPurchase(db(), PurchaseContext::ofStation(), u"SBN"_qs, u" "_qs, 1),
                 PurchaseError);
    EXPECT_THROW(postQuickPurchase(db(), PurchaseContext::ofStation(), u"GONE"_qs, u"S1"_qs, 1),
                 PurchaseError);
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_EQ(purchaseCounter(), 0);
    EXPECT_EQ(stock(u"SBN"_qs), 6);
}

TEST_P(QuickPurchase, SerialsComeInWithTheirPurchaseInOneGo)
{
    // Three serials post as one line of quantity 3: stock 6 becomes 9, and 3 × 9000 = 27000.
    const qint64 number =
        postSerialStockIn(db(), PurchaseContext::ofStation(),
                          stockIn({u"000120"_qs, u"000121"_qs, u"000122"_qs}, true));
    EXPECT_EQ(lines(), QStringList{u"1|SBN|3|6|9|PCS|1|9000|9000|9000|27000"_qs});
    // Each serial row gets the stock-in date in xpr and the new purchase number 1.
    EXPECT_EQ(serials(), (QStringList{u"000120|SBN|2026/04/09|1"_qs, u"000121|SBN|2026/04/09|1"_qs,
                                      u"000122|SBN|2026/04/09|1"_qs}));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|0|S1|27000|27000|27000|27000|Lunas|kasir"_qs});
}

TEST_P(QuickPurchase, KnownOrRepeatedSerialsRefuseTheWholeStockIn)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,xpr) values('121','SBN','2026/05/01')"_qs);
    const auto refusal = [&](const SerialStockIn &in) {
        try {
            postSerialStockIn(db(), PurchaseContext::ofStation(), in);
        } catch (const PurchaseError &e) {
            return e.message();
        }
        return QString();
    };
    // Only 000121 is refused, matched against the stored 121 even though the texts differ.
    EXPECT_EQ(refusal(stockIn({u"000120"_qs, u"000121"_qs}, true)),
              u"SN berikut kosong, ganda atau sudah terdaftar, hapus dulu:\n000121"_qs);
    // Refused entries are listed in input order: a1 as a repeat of A1, the empty entry as
    // (kosong), then kopi.
    EXPECT_EQ(refusal(stockIn({u"A1"_qs, u"a1"_qs, u""_qs, u"kopi"_qs}, false)),
              u"SN berikut kosong, ganda atau sudah terdaftar, hapus dulu:\na1\n(kosong)\nkopi"_qs);
    // An empty serial list is refused as well.
    EXPECT_FALSE(refusal(stockIn({}, false)).isEmpty());
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_EQ(purchaseCounter(), 0);
    EXPECT_EQ(stock(u"SBN"_qs), 6);
    // No refusal adds a serial, so the table still holds only the seeded one.
    EXPECT_EQ(column(db(), u"select barcode from tbarcode"_qs), QStringList{u"121"_qs});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(QuickPurchase);

} // namespace
