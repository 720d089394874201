/*
 * Checks manual sales returns on both database protocols. The tests cover how a new line's level
 * and price follow the member's group and the wholesale flag, and how a level change behaves. They
 * also cover new and edited saves with their stock and rows, numbering, edits refused for deleted
 * items, deletion, a failed save, the queued central copies and their order, and the note read
 * from saved rows. Every test works on ManualReturnFixture's items and members, saves through
 * saveNew or saveManualReturn, and reads the tables back through figures, stock and count.
 */
#include "ManualReturnFixture.h"

#include "DbError.h"
#include "ManualReturnNote.h"

#include <gtest/gtest.h>

namespace {

using ManualReturns = ManualReturnFixture;

// The member's group picks the level when the item sells there; "Grosir" takes the level's
// wholesale price, or its selling price when it has none.
TEST_P(ManualReturns, ANewLineTakesTheGroupsLevelFromTheChosenPrices)
{
    // cost is per line unit: the base cost 9,000 times the contents, so a BOX of 12 costs 108,000,
    // while the crate's contents of 0 leave its cost at 9,000.
    struct Case {
        const char *group;
        bool wholesale;
        int level;
        Money price;
        const char *unit;
        Money contents;
        Money cost; // of one line unit
    };
    // "Harga 3" with wholesale falls back to the crate's selling price 500,000, and "Harga 4" has
    // only a wholesale price, so it stays on level 1 at 11,000; "Harga 5" and "Umum" also fall
    // back to level 1.
    const Case cases[] = {
        {"Harga 1", false, 1, 12000, "PCS", 1, 9000},
        {"Harga 1", true, 1, 11000, "PCS", 1, 9000},
        {"Harga 2", false, 2, 130000, "BOX", 12, 108000},
        {"Harga 2", true, 2, 120000, "BOX", 12, 108000},
        {"Harga 3", true, 3, 500000, "KRT", 1, 9000}, // no wholesale price, contents 0
        {"Harga 4", true, 1, 11000, "PCS", 1, 9000},  // a wholesale price alone is no level
        {"Harga 5", false, 1, 12000, "PCS", 1, 9000},
        {"Umum", false, 1, 12000, "PCS", 1, 9000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.wholesale ? " Grosir" : " Retail"));
        const ManualReturnLine l = returnLine(u"SBN"_qs, 2, QString::fromLatin1(c.group), c.wholesale);
        EXPECT_EQ(l.level, c.level);
        EXPECT_EQ(l.hargajual, c.price);
        EXPECT_EQ(l.satuan, QString::fromLatin1(c.unit));
        EXPECT_EQ(l.pecahan, c.contents);
        EXPECT_EQ(l.hargabeli, c.cost);
        EXPECT_EQ(l.wholesale, c.wholesale);
        // With quantity 2, the total and cost double the unit figures: a BOX line totals 260,000
        // and costs 216,000.
        EXPECT_EQ(l.total(), c.price * 2);
        EXPECT_EQ(l.cost(), c.cost * 2);
    }
}

TEST_P(ManualReturns, ALevelWithoutASellingPriceLeavesTheLineAsItWas)
{
    ManualReturnLine l = returnLine(u"SBN"_qs, 3);
    // Level 4 has no selling price, so setReturnLevel returns false and the line keeps level 1 at
    // 12,000.
    EXPECT_FALSE(setReturnLevel(l, 4, true));
    EXPECT_EQ(l.level, 1);
    EXPECT_EQ(l.hargajual, 12000);
    ASSERT_TRUE(setReturnLevel(l, 2, false));
    EXPECT_EQ(l.jumlah, 3) << "the quantity is not converted";
    // The three units are now boxes: 3 x 130,000 = 390,000 in value and 3 x 108,000 = 324,000 in
    // cost.
    EXPECT_EQ(l.total(), 390000);
    EXPECT_EQ(l.cost(), 324000);
    ASSERT_TRUE(setReturnLevel(l, 1, true));
    EXPECT_EQ(l.hargajual, 11000);
    EXPECT_EQ(l.pecahan, 1);
}

// The header's cost is summed on the lines' basis: quantity x contents x base cost.
TEST_P(ManualReturns, ANewReturnPutsTheGoodsBackAndStoresItsLines)
{
    // SBN goes from 6 to 6 + 2 x 12 = 30 and KOPI from 0 to 3. Each row's sa is the stock after
    // that line. The header's nilaijual is 260,000 + 7,500 + 50,000 = 317,500, and nilaibeli is
    // 216,000 + 6,000 + 0 = 222,000.
    const qint64 number = saveNew({returnLine(u"SBN"_qs, 2, u"Harga 2"_qs),
                                   returnLine(u"KOPI"_qs, 3), returnLine(u"SRV"_qs, 1)});
    EXPECT_EQ(number, 1);
    EXPECT_EQ(stock(u"SBN"_qs), 30);
    EXPECT_EQ(stock(u"KOPI"_qs), 3);
    EXPECT_EQ(stock(u"SRV"_qs), 0) << "a non-stock category keeps its stock";
    EXPECT_EQ(figures(db(), u"select kodebrg,jumlah,hargajual,hargabeli,total,sat,kali,gol,sa "
                            "from tmanualrj_d order by id"_qs),
              (QStringList{u"SBN|2|130000|108000|260000|BOX|12|0|30"_qs,
                           u"KOPI|3|2500|2000|7500|PCS|1|0|3"_qs,
                           u"SRV|1|50000|0|50000|KALI|1|0|0"_qs}));
    EXPECT_EQ(figures(db(), u"select noret,idmember,nilaijual,nilaibeli,userid,host "
                            "from tmanualrj_m"_qs),
              QStringList{u"1|M1|317500|222000|kasir|PC1"_qs});
    EXPECT_EQ(saveNew({returnLine(u"KOPI"_qs, 1)}), 2);
}

TEST_P(ManualReturns, NumbersFollowTheHighestSavedOne)
{
    // A header numbered 7 is written directly, so the next save takes 8 and leaves row 7's value
    // untouched.
    db().execute(u"insert into tmanualrj_m(noret,idmember,nilaijual) values(7,'M1',0)"_qs);
    EXPECT_EQ(saveNew({returnLine(u"KOPI"_qs, 1)}), 8);
    EXPECT_EQ(money(u"select nilaijual from tmanualrj_m where noret=7"_qs), 0)
        << "a new return never writes over a saved one";
}

// Saving a loaded return again, unchanged, twice: the stored cost of one line unit is kept
// and the stock ends where it was.
TEST_P(ManualReturns, AnEditTakesTheOldStockBackAndKeepsTheStoredCost)
{
    const qint64 number =
        saveNew({returnLine(u"SBN"_qs, 2, u"Harga 2"_qs), returnLine(u"KOPI"_qs, 3)});
    // After the cost rises to 9,500, a box recalculated from the item would cost 114,000; the
    // loaded line keeps the stored 108,000, so the sum is 108,000 + 2,000 = 110,000.
    db().execute(u"update tm_barang set hargabeli=9500 where kodebrg='SBN'"_qs);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const ManualReturn doc = loaded(number);
        ASSERT_EQ(doc.lines.size(), 2);
        EXPECT_EQ(doc.lines[0].hargabeli, 108000);
        EXPECT_EQ(doc.lines[0].level, 2);
        EXPECT_EQ(saveManualReturn(context(), doc), number);
        // The edit takes the old quantities back out and puts the same ones in again, so both
        // stocks stay at 30 and 3 after each round.
        EXPECT_EQ(stock(u"SBN"_qs), 30);
        EXPECT_EQ(stock(u"KOPI"_qs), 3);
        EXPECT_EQ(money(u"select nilaibeli from tmanualrj_m"_qs), 222000);
        EXPECT_EQ(money(u"select sum(hargabeli) from tmanualrj_d"_qs), 110000);
    }
    ManualReturn doc = loaded(number);
    doc.lines[0].jumlah = 1;
    doc.lines.removeLast();
    saveManualReturn(context(), doc);
    // One box and no KOPI line leave SBN at 6 + 12 = 18 and KOPI at 0; the single header's value
    // becomes 130,000.
    EXPECT_EQ(stock(u"SBN"_qs), 18) << "6 before the return, then one box of 12";
    EXPECT_EQ(stock(u"KOPI"_qs), 0);
    EXPECT_EQ(count(u"select count(*) from tmanualrj_m"_qs), 1);
    EXPECT_EQ(money(u"select nilaijual from tmanualrj_m"_qs), 130000);
}

TEST_P(ManualReturns, AnEditThatWouldLoseLinesOfDeletedItemsIsRefused)
{
    const qint64 number = saveNew({returnLine(u"SBN"_qs, 1), returnLine(u"KOPI"_qs, 3)});
    db().execute(u"delete from tm_barang where kodebrg='KOPI'"_qs);
    int missing = 0;
    // The KOPI row can no longer be joined to an item, so the load returns one line and reports
    // one missing line through the out parameter.
    const std::optional<ManualReturn> doc = loadManualReturn(db(), number, &missing);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->lines.size(), 1);
    EXPECT_EQ(missing, 1);
    // The queue is emptied first, so the final count of 0 shows that the refused save queued
    // nothing; the two rows stay and SBN stays at 6 + 1 = 7.
    db().execute(u"delete from tantrian"_qs);
    EXPECT_THROW(saveManualReturn(context(), *doc), DocumentRefused);
    EXPECT_EQ(count(u"select count(*) from tmanualrj_d"_qs), 2);
    EXPECT_EQ(stock(u"SBN"_qs), 7);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
}

TEST_P(ManualReturns, ADeleteTakesTheStockBackAndRemovesTheReturn)
{
    const qint64 number = saveNew({returnLine(u"SBN"_qs, 2, u"Harga 2"_qs),
                                   returnLine(u"KOPI"_qs, 3), returnLine(u"SRV"_qs, 1)});
    const qint64 other = saveNew({returnLine(u"KOPI"_qs, 1)});
    // Deleting the first return takes back its 24 SBN and 3 KOPI; the other return's single KOPI
    // leaves KOPI at 1.
    deleteManualReturn(context(), number);
    EXPECT_EQ(stock(u"SBN"_qs), 6);
    EXPECT_EQ(stock(u"KOPI"_qs), 1);
    EXPECT_EQ(stock(u"SRV"_qs), 0);
    EXPECT_EQ(figures(db(), u"select noret from tmanualrj_m"_qs), QStringList{QString::number(other)});
    EXPECT_EQ(count(u"select count(*) from tmanualrj_d where noret=1"_qs), 0);
    // A second delete of the same number finds no return and is refused.
    EXPECT_THROW(deleteManualReturn(context(), number), DocumentRefused);
}

// A failing line leaves nothing behind: no header, no stock, no queued copy.
TEST_P(ManualReturns, AFailedSaveWritesNothing)
{
    // The KOPI detail insert fails after SBN's line has gone in, and the checks below show that
    // SBN's stock change is rolled back as well.
    failLinesOf(u"tmanualrj_d"_qs, u"KOPI"_qs);
    EXPECT_THROW(saveNew({returnLine(u"SBN"_qs, 1), returnLine(u"KOPI"_qs, 1)}), DbError);
    EXPECT_EQ(stock(u"SBN"_qs), 6);
    EXPECT_EQ(count(u"select count(*) from tmanualrj_m"_qs), 0);
    EXPECT_EQ(count(u"select count(*) from tantrian"_qs), 0);
}

// Copies go out in the order the central side needs them: a new return's header, then each
// line's stock and line; an edit first takes the old stock back and deletes the old rows.
TEST_P(ManualReturns, CentralCopiesFollowTheSave)
{
    const qint64 number = saveNew({returnLine(u"SBN"_qs, 2, u"Harga 2"_qs),
                                   returnLine(u"KOPI"_qs, 3), returnLine(u"SRV"_qs, 1)});
    QStringList queued = queuedStatements();
    // Six copies: the header, stock and line for SBN and for KOPI, then SRV's line alone, because
    // the non-stock item queues no stock update; codes and the number carry the prefix "B1-".
    ASSERT_EQ(queued.size(), 6) << queued.join(u'\n').toStdString();
    EXPECT_TRUE(queued[0].startsWith(u"insert into tmanualrj_m(noret,idmember,tglret,tgledit,"
                                     "nilaijual,nilaibeli,userid,host,kodecabang) values('B1-1',"
                                     "'B1-M1','2026/03/10','2026/03/10 03:00:00','317500',"
                                     "'222000','B1-kasir','PC1','B1')"_qs))
        << queued[0].toStdString();
    EXPECT_EQ(queued[1], u"update tm_barang set stokakhir='30' where kodebrg='B1-SBN'"_qs);
    EXPECT_EQ(queued[2], u"insert into tmanualrj_d(noret,kodebrg,sa,jumlah,hargajual,hargabeli,"
                         "total,sat,kali,nomor,gol,kodecabang,keterangan) values('B1-1','B1-SBN',"
                         "'30','2','130000','108000','260000','BOX','12','1','0','B1','')"_qs);
    EXPECT_TRUE(queued[5].startsWith(u"insert into tmanualrj_d(noret,kodebrg,sa,"_qs));
    db().execute(u"delete from tantrian"_qs);

    saveManualReturn(context(), loaded(number));
    queued = queuedStatements();
    // Re-saving unchanged queues the two stock take-backs, the deletes of the lines and the
    // header, then the same six statements as a new save: 2 + 2 + 6 = 10.
    ASSERT_EQ(queued.size(), 10) << queued.join(u'\n').toStdString();
    EXPECT_EQ(queued[0], u"update tm_barang set stokakhir='6' where kodebrg='B1-SBN'"_qs);
    EXPECT_EQ(queued[2], u"delete from tmanualrj_d where noret='B1-1'"_qs);
    EXPECT_EQ(queued[3], u"delete from tmanualrj_m where noret='B1-1'"_qs);
    EXPECT_TRUE(queued[4].startsWith(u"insert into tmanualrj_m("_qs));
    db().execute(u"delete from tantrian"_qs);

    deleteManualReturn(context(), number);
    queued = queuedStatements();
    // A delete queues only the stock take-backs, SBN to 6 and KOPI to 0, then the line delete and
    // the header delete.
    EXPECT_EQ(queued, (QStringList{u"update tm_barang set stokakhir='6' where kodebrg='B1-SBN'"_qs,
                                   u"update tm_barang set stokakhir='0' where kodebrg='B1-KOPI'"_qs,
                                   u"delete from tmanualrj_d where noret='B1-1'"_qs,
                                   u"delete from tmanualrj_m where noret='B1-1'"_qs}));
}

TEST_P(ManualReturns, TheNoteIsReadFromTheSavedRows)
{
    ManualReturnLine box = returnLine(u"SBN"_qs, 2, u"Harga 2"_qs);
    box.keterangan = u"penyok"_qs;
    const qint64 number = saveNew({box, returnLine(u"KOPI"_qs, 3)});
    const ManualReturnNote note = readManualReturnNote(db(), number);
    const NoteHeader header{u"TOKO MAJU"_qs, u"Jl. Raya 1"_qs, u"Telp 123"_qs, u"Budi"_qs};
    const QString rule(40, u'-');
    const QString date = QLocale().toString(QDate(2026, 3, 10), QLocale::ShortFormat);
    // A line's note appears in parentheses after the item name, and an empty note shows "()". The
    // total is 260,000 + 7,500 = 267,500, and only the first two of the three footer lines appear.
    EXPECT_EQ(manualReturnNoteLines(note, 40, header, {u"Terima kasih"_qs, u"Salam"_qs, u"x"_qs}),
              (QStringList{rule, u"NOTA RETURN JUAL"_qs, rule, u"TOKO MAJU"_qs,
                           u"Jl. Raya 1"_qs, u"Telp 123"_qs, rule, u"Nomor      : 1/Budi"_qs,
                           u"Tanggal    : "_qs + date + u" 03:00:00"_qs,
                           u"Pelanggan  : M1/BU ANI"_qs, rule,
                           u"BARANG JML        "
                           "      HARGA      TOTAL"_qs,
                           rule, u"SABUN MANDI (penyok)"_qs,
                           QString(13, u' ') + u"2 BOX    130,000    260,000"_qs,
                           u"KOPI SACHET ()"_qs,
                           QString(13, u' ') + u"3 PCS      2,500      7,500"_qs, rule,
                           QString(21, u' ') + u"Total Rp    267,500"_qs,
                           u"Terima kasih"_qs, u"Salam"_qs}));
    // A return number with no saved return cannot produce a note.
    EXPECT_THROW(readManualReturnNote(db(), 99), DocumentRefused);
}

// Registers each test once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(ManualReturns);

} // namespace
