/*
 * Tests adding, listing and deleting item barcodes, starting from two items and one HP barcode row
 * that carries an xpr and nobeli. Writes go through cn() and checks read through db(), so a lookup
 * by resolveItemCode shows whether a write is seen at once. queuedStatements() shows the central
 * copy each write leaves, and a refusal must leave both the table and the queue as they were.
 */
#include "ItemsFixture.h"

#include "ItemRecord.h"
#include "ItemBarcodes.h"

#include <gtest/gtest.h>

namespace {

class ItemBarcodes : public ItemsFixture {
protected:
    // The writers' connection, on which their central copies are queued too.
    Database &cn() { return state().CN1; }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // The base SetUp may have skipped or failed; seeding then would run on a database that is
        // not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem({u"SBN"_qs, u"SABUN"_qs});
        storeItem({u"HP"_qs, u"TELEPON"_qs});
        db().execute(u"insert into tbarcode(barcode,kodebrg,xpr,nobeli) "
                     "values('IMEI77','HP','2027/01/01',1)"_qs);
    }
    QString itemOf(const QString &code)
    {
        const std::optional<ItemRecord> item = resolveItemCode(db(), code);
        return item ? item->kodebrg : QString();
    }
};

TEST_P(ItemBarcodes, AnAddedBarcodeFindsItsItemAtOnceAndGoesWithItsDeletion)
{
    // The padded input is trimmed before it is stored, since the lookup without spaces then finds
    // SBN.
    EXPECT_EQ(addBarcode(cn(), u" 8991001 "_qs, u"SBN"_qs).refusal, BarcodeRefusal::None);
    EXPECT_EQ(itemOf(u"8991001"_qs), u"SBN"_qs);
    EXPECT_EQ(itemBarcodes(cn(), u"SBN"_qs, false), QStringList{u"8991001"_qs});
    // With false, the HP row IMEI77, which has an xpr and nobeli, is left out; with true it is
    // listed.
    EXPECT_EQ(itemBarcodes(cn(), u"HP"_qs, false), QStringList{});
    EXPECT_EQ(itemBarcodes(cn(), u"HP"_qs, true), QStringList{u"IMEI77"_qs});

    deleteBarcode(cn(), u"8991001"_qs, u"SBN"_qs);
    EXPECT_EQ(itemOf(u"8991001"_qs), QString());
    // The central copies name the item as B1- followed by its code, and the delete matches both
    // barcode and item.
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{u"insert into tbarcode (barcode,kodebrg) values('8991001','B1-SBN')"_qs,
                     u"delete from tbarcode where barcode='8991001' and kodebrg='B1-SBN'"_qs}));
}

TEST_P(ItemBarcodes, RefusesBlankItemCodesAndTakenBarcodesWritingNothing)
{
    addBarcode(cn(), u"8991001"_qs, u"SBN"_qs);
    const QStringList before = queuedStatements();
    const struct {
        QString barcode;
        BarcodeRefusal refusal;
        QString message;
    } cases[] = {
        {u"   "_qs, BarcodeRefusal::Blank, u"Barcode belum diisi!"_qs},
        {u"hp"_qs, BarcodeRefusal::ItemCode, u"Barcode hp sudah dipakai untuk produk : TELEPON"_qs},
        {u"imei77"_qs, BarcodeRefusal::Taken, u"Barcode imei77 sudah ada!"_qs},
        {u"8991001"_qs, BarcodeRefusal::Taken, u"Barcode 8991001 sudah ada!"_qs},
    };
    // Each case is refused: blank after trimming, an item code matched in any letter case, or a
    // barcode already stored in another case or the same case; the message repeats the barcode as
    // typed.
    for (const auto &c : cases) {
        const BarcodeAdding adding = addBarcode(cn(), c.barcode, u"SBN"_qs);
        EXPECT_EQ(adding.refusal, c.refusal) << c.barcode.toStdString();
        EXPECT_EQ(barcodeRefusalText(adding, c.barcode), c.message);
    }
    // Only the SetUp row and the first add remain, and the queue is exactly as it was after that
    // add.
    EXPECT_EQ(column(db(), u"select barcode from tbarcode order by barcode"_qs),
              (QStringList{u"8991001"_qs, u"IMEI77"_qs}));
    EXPECT_EQ(queuedStatements(), before);
}

TEST_P(ItemBarcodes, DeletingKeepsTheSameBarcodeOfAnotherItem)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('X1','HP')"_qs);
    // No X1 row exists for SBN, so the HP row with the same barcode must survive.
    deleteBarcode(cn(), u"X1"_qs, u"SBN"_qs);
    EXPECT_EQ(itemOf(u"X1"_qs), u"HP"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemBarcodes);

} // namespace
