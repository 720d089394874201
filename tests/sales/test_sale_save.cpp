/*
 * Tests for saving a sale document. Each test builds a document with sale() and line(), saves it
 * through save() or saveSale(), and reads the result back. Local rows come back through figures()
 * and money(), and the statements queued for the central copy through queuedStatements(). The
 * tests rely on the fixture's seeded data: member M01 with a deposit of 50000 and 10 points, fixed
 * stock for SBN, AIR, DUS and PLT, and a sale counter at 0. The tests that loop over cases restore
 * that data themselves after each case, because a single fixture setup serves every case.
 */
#include "SaveFixture.h"

#include "DbError.h"
#include "PendingFill.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "StartupDb.h"

namespace {

using SaleSave = SaveFixture;

// Each way of paying a sale of 10,000 leaves its own header, payment rows, deposit and
// deposit history.
TEST_P(SaleSave, PaymentScenariosWriteTheirRows)
{
    // In each row, header is the one tjual_m row joined with '|', payments are the tjualbayar rows
    // in id order, deposit is the member's balance after the save, and history holds the
    // thistorydep rows.
    const struct {
        const char *name;
        QList<PaymentLine> payment;
        Money toDeposit;    // change put into the deposit, -1 for none
        const char *header; // tipebayar|nilaibayar|bayarnett|nilaisaldo
        QStringList payments;
        Money deposit;
        QStringList history;
    } cases[] = {
        {"exact",
         {{u"TUNAI"_qs, 10000}},
         -1,
         "Lunas|10000|10000|0",
         {u"TUNAI|10000"_qs},
         50000,
         {}},
        {"overpay",
         {{u"TUNAI"_qs, 15000}},
         -1,
         "Lunas|15000|10000|0",
         {u"TUNAI|15000"_qs, u"SISA/KEMBALIAN|-5000"_qs},
         50000,
         {}},
        {"short", {{u"TUNAI"_qs, 4000}}, -1, "Tempo|4000|4000|0", {u"TUNAI|4000"_qs}, 50000, {}},
        {"deposit",
         {{u"SALDO"_qs, 6000}, {u"TUNAI"_qs, 4000}},
         -1,
         "Lunas|10000|10000|6000",
         {u"SALDO|6000"_qs, u"TUNAI|4000"_qs},
         44000,
         {u"0|6000|44000|PENJUALAN : 1"_qs}},
        {"change to deposit",
         {{u"TUNAI"_qs, 20000}},
         10000,
         "Lunas|20000|10000|0",
         {u"TUNAI|20000"_qs, u"SISA/KEMBALIAN|-10000"_qs},
         60000,
         {u"10000|0|60000|DEPOSIT PENJUALAN : 1"_qs}},
    };
    // For example, "overpay" pays 15000 against 10000 due, so bayarnett stays 10000 and a
    // SISA/KEMBALIAN row of -5000 records the change. "deposit" takes 6000 from SALDO, which
    // lowers 50000 to 44000 with keluar 6000. "short" pays 4000 and leaves a Tempo header.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two SBN and one AIR make the 10000 due that the next line asserts, so every case's
        // expected figures rest on that total.
        SaleDocument doc = sale({line(u"SBN"_qs, 2), line(u"AIR"_qs, 1)}, c.payment);
        ASSERT_EQ(doc.amountDue(), Money(10000));
        // A toDeposit of -1 becomes changeToDeposit false and changeDeposit 0. A value of 10000
        // becomes true and 10000, which raises the deposit from 50000 to 60000 and writes a
        // history row with masuk 10000.
        doc.payment.changeToDeposit = c.toDeposit >= Money();
        doc.payment.changeDeposit = std::max(c.toDeposit, Money());
        const SavedSale saved = save(doc);
        // The number is 1 in every case only because the cleanup below resets tnomor.nojual to 0.
        EXPECT_EQ(saved.number, 1);
        EXPECT_EQ(saved.depositAfter, c.deposit);
        EXPECT_EQ(
            figures(db(), u"select tipebayar,nilaibayar,bayarnett,nilaisaldo from tjual_m"_qs),
            QStringList{QString::fromLatin1(c.header)});
        EXPECT_EQ(figures(db(), u"select ket,nilai from tjualbayar where nojual=1 order by id"_qs),
                  c.payments);
        // The member's deposit balance is kept in the email column, so it is read from there.
        EXPECT_EQ(money(u"select email from tmember where idmember='M01'"_qs), c.deposit);
        // The points go from 10 to 11 in every case, whatever the payment type.
        EXPECT_EQ(money(u"select poin from tmember where idmember='M01'"_qs), Money(11));
        EXPECT_EQ(figures(db(), u"select masuk,keluar,saldo,ket from thistorydep order by id"_qs),
                  c.history);
        // The central history row carries the same ket as the local one.
        for (const QString &row : c.history)
            EXPECT_TRUE(queuedStatements()
                            .filter(u"thistorydep"_qs)
                            .join(u'\n')
                            .contains(quoted(row.section(u'|', 3))));
        // Wipe every table the save writes to, including the tantrian queue, so that the next case
        // starts from an empty state.
        for (const char *table :
             {"tjual_m", "tjual_d", "tjualbayar", "thistorydep", "tpecahbarang", "tantrian"})
            db().execute(u"delete from "_qs + QLatin1StringView(table));
        // Put the deposit, points, counter and stock back to their seeded values. The later checks
        // in the loop compare against these values.
        db().execute(u"update tmember set email=50000,poin=10 where idmember='M01'"_qs);
        db().execute(u"update tnomor set nojual=0"_qs);
        db().execute(u"update tm_barang set stokakhir=10 where kodebrg='SBN'"_qs);
        db().execute(u"update tm_barang set stokakhir=0 where kodebrg in ('AIR','DUS')"_qs);
        db().execute(u"update tm_barang set stokakhir=2 where kodebrg='PLT'"_qs);
    }
}

// Each case must throw DocumentRefused with its exact message. The checks after it show that
// nothing was written: no header, the counter still at 0, the deposit still 50000 and nothing
// queued. Member "1" is the walk-in member named in the messages.
TEST_P(SaleSave, DepositAndWalkInRulesRefuseBeforeAnythingIsWritten)
{
    // In "change above the remainder", 12000 paid against 10000 leaves 2000 of change, so asking
    // for 3000 into the deposit is refused.
    const struct {
        const char *name;
        QString member;
        QList<PaymentLine> payment;
        Money toDeposit;
        const char *message;
    } cases[] = {
        {"deposit above the balance",
         u"M01"_qs,
         {{u"SALDO"_qs, 60000}},
         -1,
         "Saldo Tersedia hanya Rp 50,000"},
        {"walk-in pays by deposit",
         u"1"_qs,
         {{u"SALDO"_qs, 1000}, {u"TUNAI"_qs, 9000}},
         -1,
         "Member umum (ID 1) tidak bisa membayar dengan SALDO!"},
        {"walk-in keeps change",
         u"1"_qs,
         {{u"TUNAI"_qs, 20000}},
         5000,
         "Sisa kembalian member umum (ID 1) tidak bisa masuk ke saldo!"},
        {"change above the remainder",
         u"M01"_qs,
         {{u"TUNAI"_qs, 12000}},
         3000,
         "Sisa Kembalian hanya Rp 2,000"},
        {"unknown member", u"M99"_qs, {{u"TUNAI"_qs, 10000}}, -1, "ID Member tidak terdaftar!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SaleDocument doc = sale({line(u"SBN"_qs, 2), line(u"AIR"_qs, 1)}, c.payment, c.member);
        doc.payment.changeToDeposit = c.toDeposit >= Money();
        doc.payment.changeDeposit = std::max(c.toDeposit, Money());
        // A save that returns counts as a failure. An exception of any other type escapes the
        // catch and fails the test.
        try {
            save(doc);
            ADD_FAILURE() << "saved";
        } catch (const DocumentRefused &refused) {
            EXPECT_EQ(refused.message(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money());
        // A nojual of 0 shows that the refused save did not advance the sale counter.
        EXPECT_EQ(money(u"select nojual from tnomor"_qs), Money());
        EXPECT_EQ(money(u"select email from tmember where idmember='M01'"_qs), Money(50000));
        EXPECT_EQ(money(u"select count(*) from tantrian"_qs), Money());
    }
}

// A deposit left below zero (a cancelled sale's kept change already spent) blocks only
// paying from it, not the member's next sale.
TEST_P(SaleSave, AMemberBelowZeroDepositStillBuysWithoutUsingIt)
{
    // With a balance of -8000, a cash sale of one SBN still saves. The balance is left untouched
    // because there is no SALDO payment and no change is kept.
    db().execute(u"update tmember set email=-8000 where idmember='M01'"_qs);
    const SavedSale saved = save(sale({line(u"SBN"_qs, 1)}, {{u"TUNAI"_qs, 20000}}, u"M01"_qs));
    EXPECT_EQ(saved.number, 1);
    EXPECT_EQ(money(u"select email from tmember where idmember='M01'"_qs), Money(-8000));
}

// The lines leave stock in base units: a short piece breaks as many cartons as it needs
// (and the pallet above the emptied carton), a warehouse row lowers the warehouse part, a
// service keeps no stock and a row of quantity 0 is not written.
TEST_P(SaleSave, LinesMoveStockInBaseUnitsWithPackBreaks)
{
    // AIR starts with 0 stock, and its five units of five make 25 pieces. Three DUS cartons of 12
    // give 36 pieces, leaving 11. DUS was empty, so one PLT pallet of 10 is opened: DUS ends at
    // 10-3=7 and PLT at 2-1=1.
    SaleLine pieces = line(u"AIR"_qs, 5);
    pieces.contents = 5; // a unit of five pieces: 25 pieces, three cartons
    QList<SaleLine> lines{pieces, line(u"SBN"_qs, 3, u'G'), line(u"ONGKIR"_qs, 1),
                          line(u"SBN"_qs, 0)};
    save(sale(lines, {{u"TUNAI"_qs, 200000}}));
    EXPECT_EQ(figures(db(), u"select kodebrg,stokakhir,sg from tm_barang where kodebrg in "
                            "('AIR','DUS','PLT','SBN','ONGKIR') order by kodebrg"_qs),
              (QStringList{u"AIR|11|0"_qs, u"DUS|7|0"_qs, u"ONGKIR|0|0"_qs, u"PLT|1|0"_qs,
                           u"SBN|7|1"_qs}));
    // In tjual_d, sa is the item's stock after the line and kali is the contents per unit, which
    // is 5 for AIR.
    EXPECT_EQ(figures(db(), u"select kodebrg,sa,jumlah,kali,hargabeli from tjual_d order by id"_qs),
              (QStringList{u"AIR|11|5|5|15000"_qs, u"SBN|7|3|1|2000"_qs, u"ONGKIR|0|1|1|0"_qs}));
    // Each break row gives the pack code, the item it opens into, the packs opened and the pieces
    // gained.
    EXPECT_EQ(figures(db(), u"select kodemaster,kodebrg,jumlah,total,sa_m,sa from tpecahbarang "
                            "order by id"_qs),
              (QStringList{u"DUS|AIR|3|36|-3|36"_qs, u"PLT|DUS|1|10|1|7"_qs}));
    // The snapshot is the value of all stock after the sale.
    EXPECT_EQ(money(u"select ss from tjual_m"_qs),
              money(u"select sum(hargabeli*stokakhir) from tm_barang"_qs));
    // Central statements name items by the branch-prefixed code, here B1-SBN.
    const QStringList queued = queuedStatements();
    EXPECT_TRUE(
        queued.contains(u"update tm_barang set stokakhir='7',sg='1' where kodebrg='B1-SBN'"_qs))
        << queued.join(u'\n').toStdString();
    EXPECT_EQ(queued.filter(u"insert into tjual_d"_qs).size(), 3);
    // The key of a line's central copy is branch, sale number and line position, so the third line
    // of sale 1 is B1-1-3.
    EXPECT_TRUE(queued.filter(u"insert into tjual_d"_qs).last().contains(u"'B1-1-3'"_qs));
}

// A failure late in the transaction (the last line's central copy) leaves the counter,
// stock, serial numbers, parked sales and the queue as they were.
TEST_P(SaleSave, AFailureLateInTheTransactionLeavesNothingBehind)
{
    // Seed a serial of SBN and parked sale 4. The failed save must leave both of them untouched.
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN1','SBN',3)"_qs);
    db().execute(u"insert into tpending_m(nojual,idmember) values(4,'M01')"_qs);
    SaleDocument doc = sale({line(u"SBN"_qs, 1), line(u"AIR"_qs, 1)}, {{u"TUNAI"_qs, 7500}});
    doc.serials = {u"SN1=SBN"_qs};
    doc.parkedSales = {4};
    StockContext ctx = context();
    const CentralCopy queue = ctx.copy;
    // The wrapper throws as soon as the statement for the second line's key B1-1-2 is queued.
    // Everything before it has already run inside the transaction by then.
    ctx.copy = [queue](const QString &sql) {
        if (sql.contains(u"'B1-1-2'"_qs))
            throw DbError(u"injected"_qs, sql);
        queue(sql);
    };
    EXPECT_THROW(saveSale(ctx, doc), DbError);
    // These values match the seeded state: the counter at 0, the stock unchanged, the serial not
    // sold, the parked sale kept and no break rows.
    EXPECT_EQ(money(u"select nojual from tnomor"_qs), Money());
    EXPECT_EQ(figures(db(), u"select kodebrg,stokakhir from tm_barang where kodebrg in "
                            "('AIR','DUS','PLT','SBN') order by kodebrg"_qs),
              (QStringList{u"AIR|0"_qs, u"DUS|0"_qs, u"PLT|2"_qs, u"SBN|10"_qs}));
    EXPECT_EQ(money(u"select coalesce(nojual,0) from tbarcode"_qs), Money());
    EXPECT_EQ(money(u"select count(*) from tpending_m"_qs), Money(1));
    EXPECT_EQ(money(u"select count(*) from tantrian"_qs), Money());
    EXPECT_EQ(money(u"select count(*) from tpecahbarang"_qs), Money());

    // Saved for real, the serial is marked and the parked sale is gone; sold again, refused.
    EXPECT_EQ(save(doc).number, 1);
    EXPECT_EQ(money(u"select nojual from tbarcode"_qs), Money(1));
    EXPECT_EQ(money(u"select count(*) from tpending_m"_qs), Money());
    // The parked sale is cleared so that the second save is refused on the serial and not on
    // parked sale 4, which no longer exists.
    doc.parkedSales.clear();
    // The lower-case scan still matches SN1. The message repeats the text as typed.
    const ScanResult scanned = scan(u"sn1"_qs);
    EXPECT_EQ(scanned.outcome, ScanOutcome::Refused);
    EXPECT_EQ(scanned.message, u"Nomor seri sn1 sudah terjual!"_qs);
    // A serial gone with a transfer is not for sale either.
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli,nopindah) "
                 "values('SN2','SBN',3,1)"_qs);
    EXPECT_EQ(scan(u"SN2"_qs).outcome, ScanOutcome::Refused);
    // This refusal quotes SN1 as written in doc.serials.
    try {
        save(doc);
        ADD_FAILURE() << "sold twice";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(), u"Nomor seri SN1 sudah terjual!"_qs);
    }
}

TEST_P(SaleSave, AParkedSaleTakenByAnotherStationRefusesTheSave)
{
    // Parked sale 8 was never inserted, which is the state left when another station took or
    // deleted it.
    SaleDocument doc = sale({line(u"SBN"_qs, 1)}, {{u"TUNAI"_qs, 2500}});
    doc.parkedSales = {8};
    try {
        save(doc);
        ADD_FAILURE() << "saved";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(),
                  u"Penjualan tertunda nomor 8 sudah diambil atau dihapus di komputer lain!"_qs);
    }
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money());
}

TEST_P(SaleSave, WithSyncOffNothingIsQueued)
{
    // Paying the whole 10000 from SALDO, within the 50000 balance, still writes the header and
    // both lines locally while queuing nothing.
    state().OnlineSync = false;
    SaleDocument doc = sale({line(u"SBN"_qs, 2), line(u"AIR"_qs, 1)}, {{u"SALDO"_qs, 10000}});
    save(doc);
    EXPECT_EQ(money(u"select count(*) from tjual_m"_qs), Money(1));
    EXPECT_EQ(money(u"select count(*) from tjual_d"_qs), Money(2));
    EXPECT_EQ(money(u"select count(*) from tantrian"_qs), Money());
}

// A back-office station without a branch code keeps no "-2-1" key on its lines: they wait,
// empty, for the first start with a code; lines saved with a code keep theirs.
TEST_P(SaleSave, LinesSavedWithoutABranchCodeGetTheirKeyAtTheFirstStartWithOne)
{
    // The first sale is saved with branch B1 and gets the key B1-1-1.
    save(sale({line(u"SBN"_qs, 1)}, {{u"TUNAI"_qs, 10000}}));
    state().BranchCode.clear();
    state().OnlineSync = false;
    save(sale({line(u"SBN"_qs, 2), line(u"AIR"_qs, 1)}, {{u"TUNAI"_qs, 10000}}));
    const QString keys = u"select nojual,coalesce(idpusat,'') from tjual_d order by id"_qs;
    const QStringList waiting{u"1|B1-1-1"_qs, u"2|"_qs, u"2|"_qs};
    EXPECT_EQ(figures(db(), keys), waiting);

    // An empty branch code fills nothing. With B01, the waiting lines of sale 2 get B01-2-1 and
    // B01-2-2 in line order, while the first line keeps B1-1-1.
    ensureCentralLineKeys(db(), {});
    EXPECT_EQ(figures(db(), keys), waiting);
    ensureCentralLineKeys(db(), u"B01"_qs);
    EXPECT_EQ(figures(db(), keys), (QStringList{u"1|B1-1-1"_qs, u"2|B01-2-1"_qs, u"2|B01-2-2"_qs}));
    // Once every line has a key, fillPending is expected to report false.
    EXPECT_FALSE(fillPending(db(), u"tjual_d"_qs, u"idpusat"_qs));
}

// The central copies hold plain decimals whatever the station's locale.
TEST_P(SaleSave, CentralCopiesKeepTheDecimalPointUnderAnIndonesianLocale)
{
    // Keep the default locale so it can be restored after the save.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    SaleLine half = line(u"SBN"_qs, 1);
    // fromRaw scales by 10000, so the raw 15000 quantity below is 1.5. The Indonesian locale would
    // write both values with a comma.
    half.vatPercent = Money::fromRaw(25000); // 2.5%
    SaleDocument doc = sale({half}, {{u"TUNAI"_qs, 3000}});
    doc.lines[0].quantity = Money::fromRaw(15000);
    save(doc);
    // The default locale is restored before the checks, so the assertions below run under the
    // previous locale.
    QLocale::setDefault(previous);
    const QString line = queuedStatements().filter(u"insert into tjual_d"_qs).value(0);
    EXPECT_TRUE(line.contains(u"'1.5'"_qs)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"'2.5'"_qs)) << line.toStdString();
    // The local row reads back the same decimals as the central statement.
    EXPECT_EQ(figures(db(), u"select jumlah,ppn from tjual_d"_qs), QStringList{u"1.5|2.5"_qs});
}

} // namespace

// Every SaleSave test runs once per protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(SaleSave);
