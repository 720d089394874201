/*
 * Tests reading items: resolveItemCode turning a typed or scanned code into an item, through
 * barcodes first and then the item code, and readItem filling the price, unit, stock and date
 * fields of one row. It also tests the startup purge of expired serials. SetUp writes BRG01 with
 * its level columns filled, adds BRG02 through addItem and stores three barcode rows, SN-0001 with
 * an xpr and nojual 7.
 */
#include "MasterDataFixture.h"

#include "ItemRecord.h"
#include "StartupDb.h"

#include <gtest/gtest.h>

namespace {

class ItemRecordTest : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // hargabeli 1250.5 reads back as fromRaw(12505000), and sg 5 against stokakhir 3 gives the
        // negative shop stock checked below.
        db().execute(
            u"insert into tm_barang(kodebrg,namabrg,kategori,hargabeli,hargajual,"
            "hargajual3,isi3,s3,stokakhir,sg,satuan,satuan3,sj,expired) "
            "values('BRG01','SABUN MANDI','SABUN',1250.5,2000,22000,12,6,3,5,'PCS','PAK',1,:e)"_qs,
            {{u":e"_qs, db().dialect().date(QDate(2030, 1, 31))}});
        addItem(u"BRG02"_qs, u"TELEPON GENGGAM"_qs, QDate(2030, 1, 31));
        barcode(u"8991001"_qs, u"BRG01"_qs, QVariant());
        barcode(u"SN-0001"_qs, u"BRG02"_qs, u"2027/01/01"_qs, 7);
        barcode(u"8991002"_qs, u"BRG01"_qs, QVariant());
    }

    // xpr is a null QVariant for a plain barcode and a text date for a serial.
    void barcode(const QString &code, const QString &item, const QVariant &xpr, int nojual = 0)
    {
        db().execute(u"insert into tbarcode(barcode,kodebrg,xpr,nojual) values(:b,:k,:x,:j)"_qs,
                     {{u":b"_qs, code}, {u":k"_qs, item}, {u":x"_qs, xpr}, {u":j"_qs, nojual}});
    }
};

TEST_P(ItemRecordTest, ACodeResolvesThroughBarcodesFirstThenTheItemCodeInAnyLetterCase)
{
    // Stored in lower case, so looking up SN-KECIL tests matching in any letter case on the
    // barcode side.
    barcode(u"sn-kecil"_qs, u"BRG02"_qs, u"2027/01/01"_qs);
    struct Case {
        const char *code;
        const char *item; // nullptr: not an item code
    } cases[] = {
        {"BRG01", "BRG01"},    {"brg01", "BRG01"},   {"8991001", "BRG01"},
        {"SN-0001", "BRG02"},  {"sn-0001", "BRG02"}, {"SN-KECIL", "BRG02"},
        {"TIDAKADA", nullptr}, {"", nullptr},        {"BRG0", nullptr},
    };
    // BRG0 shows that a prefix of a code is no match, and an empty code resolves to nothing.
    for (const Case &c : cases) {
        const auto item = resolveItemCode(db(), QString::fromLatin1(c.code));
        if (c.item) {
            ASSERT_TRUE(item.has_value()) << c.code;
            EXPECT_EQ(item->kodebrg, QString::fromLatin1(c.item)) << c.code;
        } else {
            EXPECT_FALSE(item.has_value()) << c.code;
        }
    }
}

TEST_P(ItemRecordTest, SerialsAddedOrDeletedAreFollowedAtOnce)
{
    EXPECT_EQ(resolveItemCode(db(), u"SN-BARU"_qs), std::nullopt);
    barcode(u"SN-BARU"_qs, u"BRG02"_qs, u"2027/01/01"_qs);
    ASSERT_TRUE(resolveItemCode(db(), u"sn-baru"_qs).has_value());
    EXPECT_EQ(resolveItemCode(db(), u"sn-baru"_qs)->kodebrg, u"BRG02"_qs);

    db().execute(u"delete from tbarcode where barcode='SN-BARU'"_qs);
    EXPECT_EQ(resolveItemCode(db(), u"SN-BARU"_qs), std::nullopt);
    // A serial whose item is gone stands for nothing, not for an item of its own code.
    db().execute(u"delete from tm_barang where kodebrg='BRG02'"_qs);
    EXPECT_EQ(resolveItemCode(db(), u"SN-0001"_qs), std::nullopt);
}

TEST_P(ItemRecordTest, TheRowCarriesItsLevelsStockAndDates)
{
    const auto item = readItem(db(), u"BRG01"_qs);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->namabrg, u"SABUN MANDI"_qs);
    EXPECT_EQ(item->hargabeli, Money::fromRaw(12505000));
    EXPECT_EQ(item->hargajual[0], Money(2000));
    EXPECT_EQ(item->hargajual[2], Money(22000));
    EXPECT_EQ(item->satuan[2], u"PAK"_qs);
    EXPECT_EQ(item->isi[0], Money(1));
    EXPECT_EQ(item->isi[2], Money(12));
    EXPECT_EQ(item->isi[1], Money(1)); // the table's default
    // Indexes run from 0, so hargajual[2], satuan[2], isi[2] and syarat[2] come from hargajual3,
    // satuan3, isi3 and s3.
    EXPECT_EQ(item->syarat[2], Money(6));
    EXPECT_EQ(item->sj, 1);
    // stsjual is not inserted in SetUp, yet it reads as Standar.
    EXPECT_EQ(item->stsjual, u"Standar"_qs);
    EXPECT_EQ(item->expired, QDate(2030, 1, 31));
    // More in the warehouse than in total: the shop stock is negative.
    EXPECT_EQ(item->shopStock(), Money(-2));
}

TEST_P(ItemRecordTest, TheStartUpPurgeKeepsPlainExtraBarcodes)
{
    barcode(u"SN-LAMA"_qs, u"BRG02"_qs, u"2026/03/10"_qs);
    // SN-LAMA's xpr is the purge day itself, so it goes; SN-0001, dated later, and both barcodes
    // without an xpr stay.
    deleteExpiredSerials(db(), QDate(2026, 3, 10));
    EXPECT_EQ(column(db(), u"select barcode from tbarcode order by barcode"_qs),
              (QStringList{u"8991001"_qs, u"8991002"_qs, u"SN-0001"_qs}));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemRecordTest);

} // namespace
