/*
 * Checks the barcode price lookup and the scoped setting of price thresholds, under both
 * protocols. SetUp seeds three items: A1 and A2 share the category SABUN, and A1 and B1 share
 * CAIR, so each scope picks out its own set. Writes go through cn(), the writers' connection, and
 * results are read back on db().
 */
#include "ItemsFixture.h"

#include "PriceCheck.h"
#include "TierThresholds.h"

#include <gtest/gtest.h>

namespace {

class PriceTiers : public ItemsFixture {
protected:
    // The writers' connection, on which their central copies are queued too.
    Database &cn() { return state().CN1; }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"A1"_qs, u"SABUN A"_qs, u"SABUN"_qs, 1000, 1500, 0, u"CAIR"_qs});
        storeItem({u"A2"_qs, u"SABUN B"_qs, u"SABUN"_qs, 1000, 1500, 0, u"BATANG"_qs});
        storeItem({u"B1"_qs, u"SAMPO"_qs, u"SAMPO"_qs, 1000, 1500, 0, u"CAIR"_qs});
    }
    // Reads s2 row by row and compares it as Money, so it returns the matching codes in code
    // order.
    QStringList itemsWithThreshold(Money s2)
    {
        QStringList codes;
        for (const QString &code :
             column(db(), u"select kodebrg from tm_barang order by kodebrg"_qs))
            if (Money::fromVariant(db().scalar(u"select s2 from tm_barang where kodebrg=:k"_qs,
                                               {{u":k"_qs, code}}))
                == s2)
                codes << code;
        return codes;
    }
};

TEST_P(PriceTiers, ShowsTheFirstThreeLevelsOfAScannedBarcodesItem)
{
    db().execute(u"update tm_barang set hargajual=12500,satuan='PCS',hargajual2=140000,"
                 "satuan2='LUSIN',hargajual3=0,satuan3='' where kodebrg='A1'"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991','A1')"_qs);

    const std::optional<PriceCheckResult> shown = checkPrice(cn(), u"8991"_qs);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->code, u"A1"_qs);
    EXPECT_EQ(shown->name, u"SABUN A"_qs);
    EXPECT_EQ(shown->levels, (std::array<QString, 3>{u"Rp 12,500 / PCS"_qs,
                                                     u"Rp 140,000 / LUSIN"_qs, u"Rp 0 / "_qs}));
    EXPECT_FALSE(checkPrice(cn(), u"TIDAKADA"_qs));
}

TEST_P(PriceTiers, SetsTheThresholdsOfTheScopeOnlyAndNothingCentrally)
{
    // Category scope takes A1 and A2, and the other scope takes A1 and B1. Both together leave
    // only A1, the one item with both SABUN and CAIR.
    const struct {
        bool category;
        bool subCategory;
        QStringList changed;
    } cases[] = {
        {false, false, {u"A1"_qs}},
        {true, false, {u"A1"_qs, u"A2"_qs}},
        {false, true, {u"A1"_qs, u"B1"_qs}},
        {true, true, {u"A1"_qs}},
    };
    int round = 0;
    for (const auto &c : cases) {
        // s2 is 1, 2, 3 and 4 in turn, so only rows written in this round match it.
        const Money s2 = ++round;
        setTierThresholds(cn(), thresholdScope(c.category, c.subCategory),
                          {u"A1"_qs, u"SABUN"_qs, u"CAIR"_qs}, {s2, 5, 10, Money::fromRaw(25000)});
        EXPECT_EQ(itemsWithThreshold(s2), c.changed) << c.category << c.subCategory;
    }
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select s5 from tm_barang where kodebrg='A1'"_qs)),
              Money::fromRaw(25000));
    // cn() queues central copies, yet setting thresholds queued none.
    EXPECT_EQ(queuedStatements(), QStringList{});
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PriceTiers);

} // namespace
