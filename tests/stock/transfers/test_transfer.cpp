/*
 * Tests transfer saving end to end. It covers how many packs cover a shortfall, parsing of typed
 * quantities, breaking packs on the first save, cascades through pack chains, and edits and
 * cancellations that write reversal versions. It also covers serials shared with sales, rollback
 * on a failed save, undoing a split, and cutting a line to the available stock. Each TransferSave
 * case starts from TransferFixture's stock: A at 2, BOX at 5 in boxes of 12 A, B at 20 and J as a
 * service at 3.
 */
#include "DbError.h"
#include "PackSplitUndo.h"
#include "TransferEntry.h"
#include "TransferFixture.h"
#include "TransferPacks.h"

namespace {

using TransferSave = TransferFixture;

TEST(TransferPacks, PacksCoverTheShortfallWithATolerance)
{
    const struct {
        const char *missing;
        int yield;
        qint64 packs;
    } cases[] = {{"0", 12, 0}, {"-3", 12, 0}, {"12", 12, 1}, {"12.0001", 12, 1},
                 {"12.1", 12, 2}, {"13", 12, 2}, {"1", 12, 1}, {"25", 12, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(packsFor(Money::parse(QString::fromLatin1(c.missing)).value(), c.yield), c.packs)
            << c.missing;
}

TEST(TransferEntry, TypedQuantitiesAboveZeroOnly)
{
    EXPECT_EQ(typedTransferQuantity(u"1.5"_qs), Money::parse(u"1.5"));
    // Empty text means one; zero, negative and non-numeric text give an empty result.
    EXPECT_EQ(typedTransferQuantity(u""_qs), Money(1));
    for (const QString &refused : {u"0"_qs, u"-2"_qs, u"abc"_qs, u"0.00"_qs})
        EXPECT_FALSE(typedTransferQuantity(refused)) << refused.toStdString();
}

TEST_P(TransferSave, TheFirstSaveBreaksOnlyThePacksTheShortStockNeeds)
{
    // A has 2; 15 are asked: 13 short, so 2 boxes of 12 are broken.
    const qint64 number =
        saveTransfer(context(), transfer({line(u"A"_qs, 15, 1000), line(u"J"_qs, 1, 500)}));

    EXPECT_EQ(number, 1);
    EXPECT_EQ(countOf(u"select nopindah from tnomor"_qs), 1);
    // Header value 15500 = 15 × 1,000 + 1 × 500.
    EXPECT_EQ(headers(), QStringList{u"1|1|Asli|15500"_qs});
    EXPECT_EQ(stockOf(u"BOX"_qs), 3);
    EXPECT_EQ(stockOf(u"A"_qs), 11);
    EXPECT_EQ(stockOf(u"J"_qs), 3) << "a service keeps its stock";
    // The split row reads box code, boxes broken, pieces gained, item, box stock after and item
    // stock after.
    EXPECT_EQ(splits(), QStringList{u"BOX|2|24|A|3|26"_qs});
    EXPECT_EQ(linesOf(1), (QStringList{u"A|15|15000|11"_qs, u"J|1|500|3"_qs}));
    // hb_m, 12,000, is twelve times A's price of 1,000.
    EXPECT_EQ(moneyOf(u"select hb_m from tpecahbarang"_qs), 12000);
    // ss is the value of the stock left: 11 A, 3 BOX, 20 B and 3 J at their prices.
    EXPECT_EQ(moneyOf(u"select ss from tpindah_m"_qs), 1000 * 11 + 12000 * 3 + 2000 * 20 + 500 * 3);
    EXPECT_EQ(db().dialect().readDate(db().scalar(u"select tgljual from tpindah_m"_qs)),
              QDate(2026, 3, 10));

    const QString id = db().scalar(u"select id from tpecahbarang"_qs).toString();
    // The central copy carries the branch prefix B1- on codes and numbers. The statements follow
    // the save's order: header, box stock, A raised, split row, A lowered, then the lines.
    EXPECT_EQ(queuedStatements(),
              (QStringList{
                  u"insert into tpindah_m(nojual,noasal,sts,idmember,alias,tgljual,nilaijual,"
                  "userid,host,kodecabang) values('B1-1','B1-1','Asli','B1-M2','Gudang 2',"
                  "'2026/03/10',15500,'B1-kasir1','10.0.0.5-v1.0.0','B1')"_qs,
                  u"update tm_barang set stokakhir='3' where kodebrg='B1-BOX'"_qs,
                  u"update tm_barang set stokakhir='26' where kodebrg='B1-A'"_qs,
                  u"insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,kodebrg,"
                  "namabrg,userid,host,kodecabang,sa_m,sa,hb,hb_m) values('B1-"_qs
                      + id
                      + u"','2026/03/10','2026/03/10 03:00:00','B1-BOX',2,24,'B1-A','Sabun A',"
                        "'B1-kasir1','10.0.0.5-v1.0.0','B1',3,26,1000,12000)"_qs,
                  u"update tm_barang set stokakhir='11' where kodebrg='B1-A'"_qs,
                  u"insert into tpindah_d(id,nojual,kodebrg,sa,jumlah,hargajual,total,keterangan,"
                  "sat,kali,nomor,kodecabang) values('B1-1-1','B1-1','B1-A',11,15,1000,15000,'',"
                  "'PCS',1,'1','B1')"_qs,
                  u"insert into tpindah_d(id,nojual,kodebrg,sa,jumlah,hargajual,total,keterangan,"
                  "sat,kali,nomor,kodecabang) values('B1-1-2','B1-1','B1-J',3,1,500,500,'','PCS',"
                  "1,'1','B1')"_qs,
              }));
}

TEST_P(TransferSave, ACascadeRefillsEachPackOnlyUpToZeroAndAChainThatLoopsEnds)
{
    // C comes in packs P of 10, P in cartons K of 5.
    storeItem(u"C"_qs, u"Rokok C"_qs, 100, 0);
    storeItem(u"P"_qs, u"Rokok C Slop"_qs, 1000, 0);
    storeItem(u"K"_qs, u"Rokok C Karton"_qs, 5000, 1);
    setPack(u"C"_qs, u"P"_qs, 10);
    setPack(u"P"_qs, u"K"_qs, 5);
    // X and Y name each other as their pack.
    storeItem(u"X"_qs, u"Putar X"_qs, 100, 0);
    storeItem(u"Y"_qs, u"Putar Y"_qs, 200, 0);
    setPack(u"X"_qs, u"Y"_qs, 2);
    setPack(u"Y"_qs, u"X"_qs, 3);

    // C's supply is 1 carton K × 5 packs P × 10 = 50, and A's is 2 + 5 boxes × 12 = 62.
    EXPECT_EQ(availableStock(context(), u"C"_qs), 50);
    EXPECT_EQ(availableStock(context(), u"A"_qs), 62);
    EXPECT_EQ(availableStock(context(), u"X"_qs), 0) << "a loop supplies nothing";
    EXPECT_EQ(availableStock(context(), u"NONE"_qs), 0);

    saveTransfer(context(), transfer({line(u"C"_qs, 12, 100), line(u"X"_qs, 1, 100)}));
    // For 12 C, 2 packs P give 20 and leave P at −2. One carton K then brings P to −2 + 5 = 3, and
    // C ends at 20 − 12 = 8. For X, one Y gives 2 X, leaving X at 1 and Y at −1.
    EXPECT_EQ(splits(), (QStringList{u"P|2|20|C|-2|20"_qs, u"K|1|5|P|0|3"_qs,
                                     u"Y|1|2|X|-1|2"_qs}));
    EXPECT_EQ(stockOf(u"C"_qs), 8);
    EXPECT_EQ(stockOf(u"P"_qs), 3);
    EXPECT_EQ(stockOf(u"K"_qs), 0);
    EXPECT_EQ(stockOf(u"X"_qs), 1);
    EXPECT_EQ(stockOf(u"Y"_qs), -1) << "the loop back to X is not followed";
}

TEST_P(TransferSave, EditsAndACancelWriteReversalsOnceAndMoveTheSerials)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli) values('SN-1','B',1)"_qs);
    Transfer first = transfer({line(u"B"_qs, 5, 2000)});
    // The serial is given in lower case and still matches the stored "SN-1", as the loaded edit
    // shows.
    first.serials = {u"sn-1"_qs};
    EXPECT_EQ(saveTransfer(context(), first), 1);
    EXPECT_EQ(db().scalar(u"select nopindah from tbarcode"_qs).toLongLong(), 1);

    state().UserId = u"kasir2"_qs;
    Transfer edit = loadTransfer(context(), 1);
    EXPECT_EQ(edit.serials, QStringList{u"SN-1"_qs});
    EXPECT_EQ(edit.lines.at(0).available, 20) << "15 in stock and the 5 this version gives back";
    edit.lines[0].jumlah = 3;
    // Saving an edit writes reversal 2 of version 1 and new version 3, so B goes from 15 back to
    // 20 and then to 17.
    EXPECT_EQ(saveTransfer(context(), edit), 3);
    EXPECT_EQ(stockOf(u"B"_qs), 17);
    EXPECT_EQ(db().scalar(u"select nopindah from tbarcode"_qs).toLongLong(), 3);
    EXPECT_EQ(column(db(), u"select userid from tpindah_m order by nojual"_qs),
              (QStringList{u"kasir1"_qs, u"kasir1"_qs, u"kasir2"_qs}))
        << "the reversal keeps the replaced version's user";

    edit = loadTransfer(context(), 3);
    edit.lines[0].jumlah = 4;
    // Version 3's reversal is 4 and the new version is 5, so B ends at 17 + 3 − 4 = 16.
    EXPECT_EQ(saveTransfer(context(), edit), 5);
    EXPECT_EQ(stockOf(u"B"_qs), 16);
    EXPECT_EQ(linesOf(4), QStringList{u"B|-3|-6000|20"_qs});

    // The replaced version cannot be reversed again, by an edit or a cancellation.
    edit.replaces = 1;
    EXPECT_THROW(saveTransfer(context(), edit), DocumentRefused);
    EXPECT_THROW(cancelTransfer(context(), 3), DocumentRefused);
    EXPECT_EQ(stockOf(u"B"_qs), 16);

    // Cancelling 5 writes reversal 6, bringing B back to 20 and releasing the serial. A second
    // cancel of 5, or a cancel of the reversal 6, is refused.
    EXPECT_EQ(cancelTransfer(context(), 5), 6);
    EXPECT_EQ(stockOf(u"B"_qs), 20);
    EXPECT_TRUE(db().scalar(u"select nopindah from tbarcode"_qs).isNull()) << "the serial is free";
    EXPECT_THROW(cancelTransfer(context(), 5), DocumentRefused);
    EXPECT_THROW(cancelTransfer(context(), 6), DocumentRefused);
    EXPECT_EQ(stockOf(u"B"_qs), 20);
    // Rows read number, the version it replaces, status and value; every version is paired with
    // its negation, so the sum is 0.
    EXPECT_EQ(headers(), (QStringList{u"1|1|Diedit|10000"_qs, u"2|1|Diedit|-10000"_qs,
                                      u"3|1|Diedit|6000"_qs, u"4|3|Diedit|-6000"_qs,
                                      u"5|3|Dibatalkan|8000"_qs, u"6|5|Dibatalkan|-8000"_qs}));
    EXPECT_EQ(column(db(), u"select userid from tpindah_m where nojual=6"_qs),
              QStringList{u"kasir2"_qs});
    EXPECT_EQ(moneyOf(u"select sum(nilaijual) from tpindah_m"_qs), 0);
}

// Sales and transfers count from 1 each: a serial says which of them holds it.
TEST_P(TransferSave, ASaleAndATransferOfOneNumberKeepTheirOwnSerials)
{
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli,nojual) values"
                 "('SOLD','B',1,1),('SN-1','B',1,null)"_qs);
    Transfer first = transfer({line(u"B"_qs, 2, 2000)});
    first.serials = {u"SN-1"_qs};
    // Transfer 1 and sale 1 share a number, yet the serial is bound through nopindah and the sold
    // one through nojual.
    ASSERT_EQ(saveTransfer(context(), first), 1);
    const auto holders = [&] {
        return figures(db(), u"select barcode,coalesce(nojual,0),coalesce(nopindah,0) from "
                             "tbarcode order by barcode"_qs);
    };
    EXPECT_EQ(holders(), (QStringList{u"SN-1|0|1"_qs, u"SOLD|1|0"_qs}));

    Transfer edit = loadTransfer(context(), 1);
    EXPECT_EQ(edit.serials, QStringList{u"SN-1"_qs}) << "sale 1's serial is not the transfer's";
    EXPECT_EQ(saveTransfer(context(), edit), 3);
    EXPECT_EQ(holders(), (QStringList{u"SN-1|0|3"_qs, u"SOLD|1|0"_qs}));

    // A serial sold or moved already is refused with nothing written.
    for (const char *taken : {"SOLD", "SN-1"}) {
        Transfer another = transfer({line(u"B"_qs, 1, 2000)});
        another.serials = {QString::fromLatin1(taken)};
        EXPECT_THROW(saveTransfer(context(), another), DocumentRefused) << taken;
    }
    EXPECT_EQ(countOf(u"select count(*) from tpindah_m"_qs), 3);

    cancelTransfer(context(), 3);
    EXPECT_EQ(holders(), (QStringList{u"SN-1|0|0"_qs, u"SOLD|1|0"_qs}));
}

TEST_P(TransferSave, AFailedSaveLeavesNothingBehindAndRefusalsWriteNothing)
{
    // Lines of item B fail to insert, so the whole save, the split and the number counter
    // included, must roll back.
    failLinesOf(u"tpindah_d"_qs, u"B"_qs);
    EXPECT_THROW(saveTransfer(context(), transfer({line(u"A"_qs, 15, 1000), line(u"B"_qs, 1, 2000)})),
                 DbError);
    EXPECT_EQ(countOf(u"select count(*) from tpindah_m"_qs), 0);
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 0) << "the split went with it";
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(countOf(u"select nopindah from tnomor"_qs), 0);
    EXPECT_EQ(stockOf(u"A"_qs), 2);
    EXPECT_EQ(stockOf(u"BOX"_qs), 5);

    Transfer stranger = transfer({line(u"A"_qs, 1, 1000)});
    stranger.idmember = u"M9"_qs;
    EXPECT_THROW(saveTransfer(context(), stranger), DocumentRefused);
    // A line the stock check cut to 0 is left out; nothing left, nothing saved.
    EXPECT_THROW(saveTransfer(context(), transfer({line(u"A"_qs, 0, 1000)})), DocumentRefused);
    // The zero line for A is dropped and only J's line is saved, as transfer 1.
    EXPECT_EQ(saveTransfer(context(), transfer({line(u"A"_qs, 0, 1000), line(u"J"_qs, 2, 500)})), 1);
    EXPECT_EQ(linesOf(1), QStringList{u"J|2|1000|3"_qs});
    // A line below 0 would raise the stock: refused, like every stock document's.
    EXPECT_THROW(
        saveTransfer(context(), transfer({line(u"J"_qs, 1, 500), line(u"B"_qs, -2, 2000)})),
        DocumentRefused);
    EXPECT_EQ(stockOf(u"B"_qs), 20);
    EXPECT_EQ(countOf(u"select count(*) from tpindah_m"_qs), 1);
}

TEST_P(TransferSave, UndoingASplitMovesBothStocksBackRelativelyOnce)
{
    // The save leaves A at 11 and BOX at 3; the queue is emptied so only the undo's statements
    // remain.
    saveTransfer(context(), transfer({line(u"A"_qs, 15, 1000)}));
    const qint64 id = db().scalar(u"select id from tpecahbarang"_qs).toLongLong();
    db().execute(u"delete from tantrian"_qs);
    db().execute(u"update tm_barang set stokakhir=stokakhir-11 where kodebrg='A'"_qs); // sold meanwhile

    // The undo subtracts the 24 pieces from A's current 0, giving −24, and returns 2 boxes to BOX,
    // giving 5, instead of restoring the stock recorded in the split.
    undoPackSplit(context(), id);
    EXPECT_EQ(stockOf(u"A"_qs), -24) << "the undo may leave the item below zero";
    EXPECT_EQ(stockOf(u"BOX"_qs), 5);
    EXPECT_EQ(countOf(u"select count(*) from tpecahbarang"_qs), 0);
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tm_barang set stokakhir='-24' where kodebrg='B1-A'"_qs,
                           u"update tm_barang set stokakhir='5' where kodebrg='B1-BOX'"_qs,
                           u"delete from tpecahbarang where id='B1-"_qs + QString::number(id)
                               + u"'"_qs}));
    // The split row is gone, so a second undo is refused and BOX stays at 5.
    EXPECT_THROW(undoPackSplit(context(), id), DocumentRefused);
    EXPECT_EQ(stockOf(u"BOX"_qs), 5);
}

TEST_P(TransferSave, TheStockCheckCutsALineToWhatTheItemAndItsPacksSupply)
{
    TransferLine asked = line(u"A"_qs, 70, 1000);
    // A's supply is 62, so asking 70 is cut to 62.
    asked.available = availableStock(context(), u"A"_qs);
    EXPECT_TRUE(cutToAvailable(asked));
    EXPECT_EQ(asked.jumlah, 62);
    // With kali 5, the same 62 pieces give 62 / 5 = 12.4 in the line's unit.
    asked.kali = 5;
    EXPECT_TRUE(cutToAvailable(asked));
    EXPECT_EQ(asked.jumlah, Money::parse(u"12.4")) << "in the line's unit";
    asked.available = -3;
    EXPECT_TRUE(cutToAvailable(asked));
    EXPECT_EQ(asked.jumlah, 0);
    // A second cut that changes nothing returns false.
    EXPECT_FALSE(cutToAvailable(asked));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransferSave);

} // namespace
