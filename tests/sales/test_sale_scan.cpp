/*
 * Tests for scanning codes into the cart, for pack breaks, and for the sale and parked-sale
 * counters. storeItem takes a code, a cost, a price, a stock level, a pack code, the contents of
 * the pack and a category. scan feeds a code and a quantity text to the cart and returns an
 * outcome with a message. The counter tests call nextSaleNumber and nextPendingNumber directly on
 * db(), inside and outside Transaction scopes.
 */
#include "PackBreak.h"
#include "SaleNumbers.h"
#include "SalesFixture.h"
#include "StartupDb.h"
#include "Transaction.h"

#include <QSqlQuery>

#include <thread>

namespace {

using SaleScan = SalesFixture;

TEST_P(SaleScan, ItemCodesExtraBarcodesAndSerialsBecomeRows)
{
    // With the defaults, SBN sells at 1500.
    storeItem({u"SBN"_qs});
    storeItem({u"HP"_qs, 900000, 1200000, 3});
    EXPECT_EQ(scan(u"SBN"_qs, u"2"_qs).outcome, ScanOutcome::Added);
    ASSERT_EQ(cart.lines().size(), 1);
    EXPECT_EQ(cart.lines()[0].quantity, Money(2));
    EXPECT_EQ(cart.lines()[0].price, Money(1500));

    // An extra barcode and a serial number added after the lists were loaded.
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991001','SBN')"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('IMEI77','HP',1)"_qs);
    EXPECT_EQ(scan(u"8991001"_qs).outcome, ScanOutcome::Added);
    EXPECT_EQ(cart.lines().last().code(), u"SBN"_qs) << "under the item's own code";
    EXPECT_EQ(scan(u"IMEI77"_qs).outcome, ScanOutcome::Added);
    EXPECT_EQ(cart.lines().last().code(), u"HP"_qs);
    // A second scan of the same serial adds another row, but cart.serials() lists the serial only
    // once.
    EXPECT_EQ(scan(u"IMEI77"_qs).outcome, ScanOutcome::Added);
    EXPECT_EQ(cart.serials(), QStringList{u"IMEI77=HP"_qs}) << "listed once however often scanned";

    // After the barcode rows are removed, the extra barcode no longer resolves.
    db().execute(u"delete from tbarcode"_qs);
    const ScanResult gone = scan(u"8991001"_qs);
    EXPECT_EQ(gone.outcome, ScanOutcome::NotFound);
    EXPECT_EQ(gone.message, u"Kode Barang : 8991001 tidak ditemukan!"_qs);
}

TEST_P(SaleScan, EveryRefusalLeavesTheCartUnchangedAndSaysWhy)
{
    // RUGI costs 2000 and sells at 1500, a loss. HABIS has 0 stock.
    storeItem({u"RUGI"_qs, 2000, 1500});
    storeItem({u"HABIS"_qs, 1000, 1500, 0});
    storeItem({u"SBN"_qs});
    storeItem({u"JASA1"_qs, 0, 50000, 0, {}, {}, u"jasa"_qs});
    options.forbidLossSale = true;
    options.forbidSaleWithoutStock = true;
    // HABIS is also registered as a serial, and the empty stock still refuses it.
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('HABIS','HABIS',1)"_qs);
    ASSERT_EQ(scan(u"SBN"_qs).outcome, ScanOutcome::Added);
    // This snapshot is what every refusal below must leave unchanged.
    const QList<SaleLine> before = cart.lines();

    const struct {
        const char *code;
        const char *quantity;
        ScanOutcome outcome;
        const char *message;
    } cases[] = {
        {"NONE", "1", ScanOutcome::NotFound, "Kode Barang : NONE tidak ditemukan!"},
        {"RUGI", "1", ScanOutcome::Refused,
         "Tidak diizinkan menjual Barang RUGI karena harga jual lebih rendah dari HPP!"},
        {"HABIS", "1", ScanOutcome::Refused, "Kode Barang : HABIS Stok Kosong!"},
        {"SBN", "dua", ScanOutcome::Refused, "Jumlah harus berupa angka!"},
    };
    for (const auto &c : cases) {
        const ScanResult r = scan(QString::fromLatin1(c.code), QString::fromLatin1(c.quantity));
        EXPECT_EQ(r.outcome, c.outcome) << c.code;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.code;
        ASSERT_EQ(cart.lines().size(), before.size()) << c.code;
        EXPECT_EQ(cart.lines()[0].quantity, before[0].quantity) << c.code;
        EXPECT_TRUE(cart.serials().isEmpty()) << c.code;
    }
    // The jasa category has 0 stock, yet it is added even under forbidSaleWithoutStock.
    EXPECT_EQ(scan(u"JASA1"_qs).outcome, ScanOutcome::Added) << "no-stock categories sell at 0";
}

TEST_P(SaleScan, TheSameCodeMergesIntoItsFirstRowWhenTheOptionSaysSo)
{
    storeItem({u"SBN"_qs});
    scan(u"SBN"_qs, u"2"_qs);
    // The text "1,5" is accepted as a quantity.
    EXPECT_EQ(scan(u"SBN"_qs, u"1,5"_qs).outcome, ScanOutcome::Added);
    EXPECT_EQ(cart.lines().size(), 2) << "without the option a new row";

    options.mergeSameCode = true;
    // Although row 1 is current, the merge goes into row 0, which becomes 2+3=5, and row 0 becomes
    // current.
    cart.setCurrent(1);
    EXPECT_EQ(scan(u"SBN"_qs, u"3"_qs).outcome, ScanOutcome::Merged);
    ASSERT_EQ(cart.lines().size(), 2);
    EXPECT_EQ(cart.lines()[0].quantity, Money(5));
    EXPECT_EQ(cart.current(), 0);
}

TEST_P(SaleScan, AnEmptyItemIsRefilledFromItsPackAndSoldAtOnce)
{
    // PCS is empty and opens from DUS with 12 pieces per carton. DUS holds 2 cartons.
    storeItem({u"PCS"_qs, 1000, 1500, 0, u"DUS"_qs, 12});
    storeItem({u"DUS"_qs, 12000, 17000, 2});
    options.forbidSaleWithoutStock = true;
    const ScanResult r = scan(u"PCS"_qs);
    EXPECT_EQ(r.outcome, ScanOutcome::Added) << r.message.toStdString();
    EXPECT_EQ(stockOf(u"PCS"_qs), Money(12));
    EXPECT_EQ(stockOf(u"DUS"_qs), Money(1));
    ASSERT_EQ(cart.lines().size(), 1);
    // startStock is read after the break, so it shows 12 and not 0.
    EXPECT_EQ(cart.lines()[0].startStock, Money(12)) << "the stock read after the break";

    QSqlQuery rec =
        db().exec(u"select kodemaster,jumlah,total,kodebrg,userid from tpecahbarang"_qs);
    ASSERT_TRUE(rec.next());
    EXPECT_EQ(rec.value(0).toString(), u"DUS"_qs);
    EXPECT_EQ(Money::fromVariant(rec.value(2)), Money(12));
    EXPECT_EQ(rec.value(3).toString(), u"PCS"_qs);
    EXPECT_FALSE(rec.next());
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{u"update tm_barang set stokakhir='12' where kodebrg='B1-PCS'"_qs,
                     u"update tm_barang set stokakhir='1' where kodebrg='B1-DUS'"_qs,
                     // The local id centrally too, so an undo of the split reaches it.
                     u"insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,"
                     "kodebrg,namabrg,userid,host,kodecabang,sa_m,sa) values('B1-1','2026/03/10',"
                     "'2026/03/10 03:00:00','B1-DUS','1','12','B1-PCS','Barang PCS',"
                     "'B1-kasir1','10.0.0.5-v1.0.0','B1','1','12')"_qs}));

    // The first sale was never saved, so 12 PCS remain and this scan opens no further carton.
    scan(u"PCS"_qs);
    EXPECT_EQ(stockOf(u"DUS"_qs), Money(1)) << "stock left: no second break";
}

TEST_P(SaleScan, PackBreaksCascadeAndStopAtACycle)
{
    // PCS opens from PAK (6 pieces) and PAK opens from DUS (4 packs). PCS and PAK are both empty,
    // so DUS goes from 3 to 2, PAK gets 4 and opens one, and PCS gets 6.
    storeItem({u"PCS"_qs, 1000, 1500, 0, u"PAK"_qs, 6});
    storeItem({u"PAK"_qs, 6000, 8000, 0, u"DUS"_qs, 4});
    storeItem({u"DUS"_qs, 24000, 30000, 3});
    EXPECT_EQ(breakPacks(context(), u"PCS"_qs).breaks, 2);
    EXPECT_EQ(stockOf(u"PCS"_qs), Money(6));
    EXPECT_EQ(stockOf(u"PAK"_qs), Money(3)) << "4 from the carton, 1 opened";
    EXPECT_EQ(stockOf(u"DUS"_qs), Money(2));

    // A and B open into each other. B is broken once, taking A to 2 and B to -1, and then the
    // cascade stops when it reaches A again.
    storeItem({u"A"_qs, 1000, 1500, 0, u"B"_qs, 2});
    storeItem({u"B"_qs, 2000, 3000, 0, u"A"_qs, 2});
    const PackBreakResult loop = breakPacks(context(), u"A"_qs);
    EXPECT_EQ(loop.breaks, 1);
    ASSERT_TRUE(loop.stopped);
    EXPECT_TRUE(loop.stopped->contains(u"A"_qs));
    EXPECT_EQ(stockOf(u"A"_qs), Money(2));
    EXPECT_EQ(stockOf(u"B"_qs), Money(-1));

    // LAYAN has a pack, but its JASA category keeps no stock, so no break is made.
    storeItem({u"LAYAN"_qs, 0, 5000, 0, u"DUS"_qs, 2, u"JASA"_qs});
    EXPECT_EQ(breakPacks(context(), u"LAYAN"_qs).breaks, 0) << "no-stock items open no pack";
}

using SaleNumbers = SalesFixture;

TEST_P(SaleNumbers, NumbersComeFromTheCountersAndARollbackGivesThemBack)
{
    // A stored sale numbered 50 does not move the counter.
    db().execute(u"insert into tjual_m(nojual,nilaijual) values(50,0)"_qs);
    EXPECT_EQ(nextSaleNumber(db()), 1) << "the counter, not the stored sales";
    EXPECT_EQ(nextSaleNumber(db()), 2);
    {
        // The transaction is never committed, so its destruction rolls back the draw and 3 is
        // given again.
        Transaction tx(db());
        EXPECT_EQ(nextSaleNumber(db()), 3);
    }
    EXPECT_EQ(nextSaleNumber(db()), 3);
    // The parked-sale counter runs separately from the sale counter.
    EXPECT_EQ(nextPendingNumber(db()), 1);
    EXPECT_EQ(nextPendingNumber(db()), 2);
}

// A database from before the parked-sale counter gets it at start-up, above the parked
// sales it already holds.
TEST_P(SaleNumbers, StartUpRaisesTheParkedCounterToTheParkedSales)
{
    // Rebuild tnomor without a parked-sale counter column.
    db().execDirect(u"drop table tnomor"_qs);
    db().execDirect(u"create table tnomor (nobeli bigint not null default 0, nojual bigint not "
                    "null default 0, nopindah bigint not null default 0, noopname bigint not "
                    "null default 0, nobuang bigint not null default 0)"_qs);
    db().execute(u"insert into tnomor values(0,0,0,0,0)"_qs);
    for (int number : {5, 7})
        db().execute(u"insert into tpending_m(nojual,nilaijual) values(:n,0)"_qs,
                     {{u":n"_qs, number}});
    // ensureCounterColumns adds the column, and renumberCounters raises it to the highest parked
    // sale, 7. Deleting sale 7 afterwards still yields 8.
    ensureCounterColumns(db());
    renumberCounters(db());
    db().execute(u"delete from tpending_m where nojual=7"_qs);
    EXPECT_EQ(nextPendingNumber(db()), 8) << "a deleted number is not given again";
}

TEST_P(SaleNumbers, TwoStationsSavingAtOnceGetTwoNumbers)
{
    // The first connection holds number 1 inside an open transaction.
    Transaction first(db());
    const qint64 a = nextSaleNumber(db());
    qint64 b = 0;
    std::thread other([&] {
        Database second(u"second"_qs);
        second.open(settings());
        Transaction tx(second);
        b = nextSaleNumber(second); // waits for the first station's commit
        tx.commit();
    });
    // The commit releases the counter so that the other thread can draw 2. b is only read after
    // join.
    first.commit();
    other.join();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

// Each fixture runs once per protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleScan);
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleNumbers);

} // namespace
