/*
 * Checks that the queued copies of a purchase's save, edit and cancel, replayed on a MariaDB
 * central database, leave it with the same figures as the local database. It also checks that
 * empty expiry and due dates arrive there as NULL. The fixture first sets up the local purchase
 * state, then builds a CentralReplica over the purchase and item tables. Each test writes locally,
 * calls replay() after every save or cancel, and compares rows of both databases with figures().
 * Central keys carry a three-character branch prefix such as "B1-", so the comparisons strip it
 * with substr(...,4).
 */
#include "PurchaseFixture.h"

#include "CentralReplica.h"
#include "ItemRecord.h"
#include "ItemWrites.h"
#include "PurchaseDocuments.h"
#include "PurchaseSave.h"

#include <gtest/gtest.h>

namespace {

// The queued central copies, run on a central database (the central rendering of the
// schema) that held the branch's items, leave it with the branch's figures.
class PurchaseCentralCopies : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        // The base fixture may already have skipped or failed, and then no central replica is
        // built.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!TestDatabase::mysqlAvailable())
            GTEST_SKIP() << "the central database needs the MariaDB server";
        // The first list names the tables to replicate; the second list names the tm_barang
        // columns that the final items comparison reads.
        central = std::make_unique<CentralReplica>(
            db(), QStringList{u"tm_barang"_qs, u"tbeli_m"_qs, u"tbeli_d"_qs, u"tbayarbeli"_qs},
            QStringList{u"stokakhir"_qs, u"sg"_qs, u"hargabeli"_qs, u"ht"_qs, u"hargajual"_qs,
                        u"hargajual2"_qs});
    }

    std::unique_ptr<CentralReplica> central;
};

TEST_P(PurchaseCentralCopies, SaveEditAndCancelReachTheCentralDatabaseAsWrittenHere)
{
    // The option is set before any save, so both saves below also write new purchase prices to the
    // items.
    state().OptPurchasePriceUpdate = 1;
    const PurchaseContext ctx = PurchaseContext::ofStation();
    PurchaseDocument doc = document(
        {line(u"SBN"_qs, 2, 240000, 2), plainLine(u"SBN"_qs, 10, 8000), line(u"SRV"_qs, 1, 50000)});
    doc.percent = {10, 11};
    doc.paid = 100000;
    doc.target = StockTarget::Warehouse;
    savePurchase(db(), ctx, doc);
    central->replay();
    // One payment row is written straight into each database, outside the replicated save, to see
    // what the later edit and cancel do with payment rows already present on both sides.
    db().execute(u"insert into tbayarbeli(id,nobeli,bayar) values(1,1,25000)"_qs);
    central->db().execDirect(
        u"insert into tbayarbeli(id,nobeli,bayar,kodecabang) values('B1-1','B1-1',25000,'B1')"_qs);
    // Setting replaces makes this second save an edit of purchase 1, now with two lines and the
    // first raised to 3 units at 360000.
    doc.replaces = 1;
    doc.lines.removeLast();
    doc.lines[0].jumlah = 3;
    doc.lines[0].total = 360000;
    savePurchase(db(), ctx, doc);
    central->replay();
    cancelPurchase(db(), ctx, 3);
    central->replay();

    // The local row count is checked first, so an empty local result cannot pass just by matching
    // an empty central one.
    const auto same = [&](const QString &centralSql, const QString &localSql, int rows) {
        const QStringList here = figures(db(), localSql);
        EXPECT_EQ(here.size(), rows) << localSql.toStdString();
        EXPECT_EQ(figures(central->db(), centralSql), here) << centralSql.toStdString();
    };
    const QString headers = u"select %1,%2,sts,nonota,%3,nilaibeli,diskon,nilaippn,ttl,nilaibayar,"
                            "bayarnett,tipebayar,%4,host,stokmasuk from tbeli_m"_qs;
    // Casting the stripped number to unsigned sorts "B1-10" after "B1-9", matching the local order
    // by nobeli.
    same(headers.arg(u"substr(nobeli,4)"_qs, u"substr(noasal,4)"_qs, u"substr(kodesupplier,4)"_qs,
                     u"substr(userid,4)"_qs)
             + u" where kodecabang='B1' order by cast(substr(nobeli,4) as unsigned)"_qs,
         headers.arg(u"nobeli"_qs, u"noasal"_qs, u"kodesupplier"_qs, u"userid"_qs)
             + u" order by nobeli"_qs,
         4);
    const QString lines = u"select %1,%2,jumlah,sat,kali,total,hargabeli,stoklama,hpplama,hppbaru,"
                          "sa,direturn,keterangan from tbeli_d"_qs;
    // Central line ids end in a number after the last '-', and that tail is cast so lines sort in
    // the same order as the local ids.
    same(lines.arg(u"nomor"_qs, u"substr(kodebrg,4)"_qs)
             + u" order by nomor,cast(substring_index(id,'-',-1) as unsigned)"_qs,
         lines.arg(u"nobeli"_qs, u"kodebrg"_qs) + u" order by nobeli,id"_qs, 10);
    const QString items = u"select %1,stokakhir,sg,hargabeli,ht,hargajual,hargajual2 from "
                          "tm_barang order by kodebrg"_qs;
    same(items.arg(u"substr(kodebrg,4)"_qs), items.arg(u"kodebrg"_qs), 4);
    // Only the payment row of purchase 3 is left centrally; the row written directly under B1-1
    // does not survive the edit and cancel.
    EXPECT_EQ(figures(central->db(), u"select nobeli from tbayarbeli"_qs), QStringList{u"B1-3"_qs});
}

// MariaDB refuses an empty date: an item without an expiry date and a purchase without a
// due date reach it with NULL there.
TEST_P(PurchaseCentralCopies, NoExpiryOrDueDateReachesTheCentralDatabaseAsNull)
{
    std::optional<ItemRecord> item = readItem(db(), u"SBN"_qs);
    ASSERT_FALSE(item->expired.isValid());
    // The name changes, so updateItem writes the item and that write is queued for the central
    // database with its empty expiry.
    item->namabrg = u"SABUN CAIR"_qs;
    updateItem(db(), *item, u"SBN"_qs);
    PurchaseDocument doc = document({line(u"SBN"_qs, 1, 120000, 2)});
    doc.jatuhtempo = {};
    savePurchase(db(), PurchaseContext::ofStation(), doc);
    // The replay must get through MariaDB without an error on either empty date.
    ASSERT_NO_THROW(central->replay());
    // coalesce turns NULL into 'none', so the check tells NULL apart from an empty string.
    EXPECT_EQ(figures(central->db(), u"select namabrg,coalesce(expired,'none') from tm_barang "
                                     "where kodebrg='B1-SBN'"_qs),
              QStringList{u"SABUN CAIR|none"_qs});
    EXPECT_EQ(figures(central->db(), u"select coalesce(jatuhtempo,'none') from tbeli_m"_qs),
              QStringList{u"none"_qs});
    // Locally the same two fields are NULL as well.
    EXPECT_TRUE(db().scalar(u"select jatuhtempo from tbeli_m"_qs).isNull());
    EXPECT_TRUE(db().scalar(u"select expired from tm_barang where kodebrg='SBN'"_qs).isNull());
}

// Runs every test of this fixture once for each protocol the macro provides.
INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseCentralCopies);

} // namespace
