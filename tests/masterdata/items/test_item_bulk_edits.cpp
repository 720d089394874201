/*
 * Tests the bulk item edits: sale status, selling system, VAT and life flags set for one item, a
 * category, ticked items or all items, plus counting, deleting and pushing one item to the centre.
 * SetUp stores four items, C1 without a category, with barcodes for three of them and one sales
 * line for A1. Each table case clears the flags and the queue, runs one edit through cn(), finds
 * the changed items with a condition and compares the queue. Among the flag edits, VAT and ticked
 * life edits queue central copies, while status, selling-system and single-item life edits change
 * local rows alone.
 */
#include "ItemsFixture.h"

#include "ItemBulkEdits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ItemBulkEdits : public ItemsFixture {
protected:
    // The writers' connection, on which their central copies are queued too.
    Database &cn() { return state().CN1; }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Money::fromRaw counts ten-thousandths: 10005000 is 1000.5, the hargabeli that the push
        // of A1 sends along with stokakhir 5.
        storeItem({u"A1"_qs, u"SABUN A"_qs, u"SABUN"_qs, Money::fromRaw(10005000), 1500, 5});
        storeItem({u"A2"_qs, u"SABUN B"_qs, u"SABUN"_qs});
        storeItem({u"B1"_qs, u"SAMPO"_qs, u"SAMPO"_qs});
        storeItem({u"C1"_qs, u"LAIN"_qs, QString()});
        db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991','A1'),('8992','A2'),"
                     "('SN1','B1')"_qs);
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah) values(1,'A1',2)"_qs);
    }
    // The condition is pasted into the SQL as given; any values in it go through binds.
    QStringList codesWhere(const QString &condition, const Binds &binds = {})
    {
        return column(
            db(), u"select kodebrg from tm_barang where "_qs + condition + u" order by kodebrg"_qs,
            binds);
    }
    // Every flag empty and nothing queued, so a case finds exactly the items it changed.
    void clearFlags()
    {
        db().execute(u"update tm_barang set stsjual=null,sj=null,pkp=null,expired=null"_qs);
        db().execute(u"delete from tantrian"_qs);
    }
    // The expected expired value is bound in the dialect's own date form, so the comparison holds
    // under each protocol.
    QVariant day(const QDate &date) { return db().dialect().date(date); }
};

TEST_P(ItemBulkEdits, EachScopeChangesItsItemsAndQueuesOnlyTheTaxFlagAndTickedCopies)
{
    // Expired writes this day and Active the same day ten years on, as the queued expired values
    // show.
    const QDate today(2026, 3, 10);
    const QDate inTenYears(2036, 3, 10);
    // The promo case passes a1 in lower case and still changes A1; the empty-category case matches
    // C1, whose category is null, through the coalesce in its queued copy.
    const struct {
        const char *name;
        std::function<void()> edit;
        QString changed; // the condition that finds the changed items
        Binds binds;
        QStringList codes;
        QStringList central;
    } cases[] = {
        {"promo current",
         [&] { setItemFlag(cn(), saleStatusFlag(true), u"a1"_qs); },
         u"stsjual='Promo'"_qs,
         {},
         {u"A1"_qs},
         {}},
        {"standard all",
         [&] { setAllItemsFlag(cn(), saleStatusFlag(false)); },
         u"stsjual='Standar'"_qs,
         {},
         {u"A1"_qs, u"A2"_qs, u"B1"_qs, u"C1"_qs},
         {}},
        {"automatic current",
         [&] { setItemFlag(cn(), sellingSystemFlag(true), u"B1"_qs); },
         u"sj=1"_qs,
         {},
         {u"B1"_qs},
         {}},
        {"manual all",
         [&] { setAllItemsFlag(cn(), sellingSystemFlag(false)); },
         u"sj=0"_qs,
         {},
         {u"A1"_qs, u"A2"_qs, u"B1"_qs, u"C1"_qs},
         {}},
        {"vat current",
         [&] { setItemFlag(cn(), vatFlag(true), u"A2"_qs); },
         u"pkp='YA'"_qs,
         {},
         {u"A2"_qs},
         {u"update tm_barang set pkp='YA' where kodebrg='B1-A2'"_qs}},
        {"vat category",
         [&] { setCategoryFlag(cn(), vatFlag(true), u"SABUN"_qs); },
         u"pkp='YA'"_qs,
         {},
         {u"A1"_qs, u"A2"_qs},
         {u"update tm_barang set pkp='YA' where kodecabang='B1' and coalesce(kategori,'')='SABUN'"_qs}},
        {"vat empty category",
         [&] { setCategoryFlag(cn(), vatFlag(true), QString()); },
         u"pkp='YA'"_qs,
         {},
         {u"C1"_qs},
         {u"update tm_barang set pkp='YA' where kodecabang='B1' and coalesce(kategori,'')=''"_qs}},
        {"active current",
         [&] { setItemLife(cn(), u"A1"_qs, ItemLife::Active); },
         u"expired=:e"_qs,
         {{u":e"_qs, day(inTenYears)}},
         {u"A1"_qs},
         {}},
        {"expired ticked",
         [&] {
             // Copies are queued in the order the codes are given, B1 before A2.
             setItemsLife(cn(), {u"B1"_qs, u"A2"_qs}, ItemLife::Expired);
         },
         u"expired=:e"_qs,
         {{u":e"_qs, day(today)}},
         {u"A2"_qs, u"B1"_qs},
         {u"update tm_barang set expired='2026/03/10' where kodebrg='B1-B1'"_qs,
          u"update tm_barang set expired='2026/03/10' where kodebrg='B1-A2'"_qs}},
        {"active ticked",
         [&] { setItemsLife(cn(), {u"C1"_qs}, ItemLife::Active); },
         u"expired=:e"_qs,
         {{u":e"_qs, day(inTenYears)}},
         {u"C1"_qs},
         {u"update tm_barang set expired='2036/03/10' where kodebrg='B1-C1'"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset makes every case start from empty flags and an empty queue, so the all-items
        // cases change all four items.
        clearFlags();
        c.edit();
        EXPECT_EQ(codesWhere(c.changed, c.binds), c.codes);
        EXPECT_EQ(queuedStatements(), c.central);
    }
}

TEST_P(ItemBulkEdits, CountsTheItemsAnAllItemsEditChanges)
{
    setItemFlag(cn(), saleStatusFlag(true), u"A1"_qs);
    // Items whose value differs from the target are counted: after A1 turns Promo, three remain to
    // turn Promo and only A1 differs from Standar.
    EXPECT_EQ(itemsToChange(cn(), saleStatusFlag(true)), 3);
    EXPECT_EQ(itemsToChange(cn(), saleStatusFlag(false)), 1);
    db().execute(u"update tm_barang set sj=null where kodebrg='B1'"_qs);
    // A null sj counts as differing from both values: only B1 for manual, and all four for
    // automatic.
    EXPECT_EQ(itemsToChange(cn(), sellingSystemFlag(false)), 1);
    EXPECT_EQ(itemsToChange(cn(), sellingSystemFlag(true)), 4);
}

TEST_P(ItemBulkEdits, DeletesTheTickedItemsWithTheirBarcodesAndKeepsTheirSalesLines)
{
    // Each ticked item queues a pair, its item row and then its barcodes, in the order the codes
    // are given.
    deleteItems(cn(), {u"A1"_qs, u"B1"_qs});
    EXPECT_EQ(codesWhere(u"1=1"_qs), (QStringList{u"A2"_qs, u"C1"_qs}));
    EXPECT_EQ(column(db(), u"select barcode from tbarcode"_qs), QStringList{u"8992"_qs});
    // A1's sales line stays after A1 is deleted.
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_d"_qs).toInt(), 1);
    EXPECT_EQ(queuedStatements(), (QStringList{u"delete from tm_barang where kodebrg='B1-A1'"_qs,
                                               u"delete from tbarcode where kodebrg='B1-A1'"_qs,
                                               u"delete from tm_barang where kodebrg='B1-B1'"_qs,
                                               u"delete from tbarcode where kodebrg='B1-B1'"_qs}));
}

TEST_P(ItemBulkEdits, PushesTheStoredStockAndCostOfOneItemOnlyWhileOnline)
{
    EXPECT_TRUE(pushItemToCentre(cn(), u"A1"_qs));
    // An unknown code gives false.
    EXPECT_FALSE(pushItemToCentre(cn(), u"X9"_qs));
    // Offline the push still returns true but queues nothing, since the final queue holds only
    // A1's push and the later VAT edit.
    state().OnlineSync = false;
    EXPECT_TRUE(pushItemToCentre(cn(), u"A2"_qs));
    state().OnlineSync = true;
    // vatFlag(false) writes pkp='TIDAK'; this queued edit shows that queuing resumes once
    // OnlineSync is back on.
    setItemFlag(cn(), vatFlag(false), u"A2"_qs);
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{u"update tm_barang set stokakhir=5,hargabeli=1000.5 where kodebrg='B1-A1'"_qs,
                     u"update tm_barang set pkp='TIDAK' where kodebrg='B1-A2'"_qs}));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemBulkEdits);

} // namespace
