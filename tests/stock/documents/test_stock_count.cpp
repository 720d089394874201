/*
 * Tests saveStockCount, which takes timed count lines and posts them under a number drawn from a
 * shared counter. Lines are built by countLineOf, which reads the item's recorded stock when the
 * item is scanned. Saving applies each line's difference to the current stock, writes a header and
 * lines, and queues copies. The tests cover how counts apply against sales and other counts,
 * refusal of a stale or negative line, numbering, and a full rollback when a late write fails.
 */
#include "DbError.h"
#include "ItemRecord.h"
#include "StockCount.h"
#include "StockFixture.h"

#include <QSqlQuery>

namespace {

class StockCountSave : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 10);
        // J has category JASA, cost 500 and stock 3.
        storeItem(u"J"_qs, u"Jasa Kirim"_qs, 500, 3, u"JASA"_qs);
    }

    // A line as the window makes it when the item is scanned now.
    StockCountLine scanned(const QString &code, Money counted)
    {
        // readItem(...).value() requires the code to exist. The line takes the recorded stock as
        // it stands at this moment.
        return countLineOf(db(), readItem(db(), code).value(), counted);
    }
    static StockCount count(QList<StockCountLine> lines)
    {
        // Every count is dated 2026-03-10 at 16:00.
        return {QDateTime(QDate(2026, 3, 10), QTime(16, 0)), std::move(lines)};
    }
    QStringList savedLines(qint64 number)
    {
        QStringList result;
        // Ordering by id keeps the lines in save order. After the code, the six columns are read
        // as Money.
        QSqlQuery q = db().exec(u"select kodebrg,stokpc,stoknyata,selisih,hargajual,total,sa "
                                "from topname_d where notrx=:n order by id"_qs,
                                {{u":n"_qs, number}});
        while (q.next()) {
            QStringList fields{q.value(0).toString()};
            for (int i = 1; i <= 6; ++i)
                fields << Money::fromVariant(q.value(i)).toSqlText();
            result << fields.join(u'|');
        }
        return result;
    }
};

TEST_P(StockCountSave, AZeroOrEmptyQuantityCountsTheRecordedStock)
{
    // A quantity of zero or an empty one takes the recorded 10.
    EXPECT_EQ(scanned(u"A"_qs, 0).stoknyata, 10);
    EXPECT_EQ(scanned(u"A"_qs, {}).stoknyata, 10);
    const StockCountLine typed = scanned(u"A"_qs, 7);
    EXPECT_EQ(typed.stoknyata, 7);
    // 7 - 10 = -3, valued -3 × 1000 = -3000. The counted stock is worth 7 × 1000 = 7000.
    EXPECT_EQ(typed.selisih(), -3);
    EXPECT_EQ(typed.total(), -3000);
    EXPECT_EQ(typed.stockValue(), 7000);
}

TEST_P(StockCountSave, SetsTheCountedStockWhateverTheCategoryWithItsCentralCopies)
{
    const qint64 number =
        saveStockCount(context(), count({scanned(u"A"_qs, 7), scanned(u"J"_qs, 5)}));

    EXPECT_EQ(number, 1);
    EXPECT_EQ(stockOf(u"A"_qs), 7);
    EXPECT_EQ(stockOf(u"J"_qs), 5);
    // J: 3 recorded and 5 counted gives +2, valued 2 × 500 = 1000. sa is the stock after the save.
    EXPECT_EQ(savedLines(1), (QStringList{u"A|10|7|-3|1000|-3000|7"_qs, u"J|3|5|2|500|1000|5"_qs}));
    QSqlQuery header = db().exec(u"select nilai,nn,ss,userid,tglopname from topname_m"_qs);
    ASSERT_TRUE(header.next());
    // nilai is -3000 + 1000 = -2000, and nn is 7 × 1000 + 5 × 500 = 9500.
    EXPECT_EQ(Money::fromVariant(header.value(0)), -2000);
    EXPECT_EQ(Money::fromVariant(header.value(1)), 9500);
    EXPECT_EQ(Money::fromVariant(header.value(2)), 9500) << "the stock value after the count";
    EXPECT_EQ(header.value(3).toString(), u"kasir1"_qs);
    EXPECT_EQ(db().dialect().readDate(header.value(4)), QDate(2026, 3, 10));
    // The item's tgledit takes the fixture's clock, 03:00, not the count's 16:00.
    EXPECT_EQ(db().dialect().readDateTime(
                  db().scalar(u"select tgledit from tm_barang where kodebrg='A'"_qs)),
              QDateTime(QDate(2026, 3, 10), QTime(3, 0)));

    EXPECT_EQ(
        queuedStatements(),
        (QStringList{
            u"insert into topname_m(notrx,tglopname,tgledit,nilai,nn,userid,host,"
            "kodecabang) values('B1-1','2026/03/10','2026/03/10 03:00:00','-2000','9500','B1-kasir1','10.0.0.5-v1.0.0','B1')"_qs,
            u"update tm_barang set stokakhir='7' where kodebrg='B1-A'"_qs,
            u"insert into topname_d(id,notrx,kodebrg,sa,stokpc,stoknyata,selisih,hargajual,"
            "nomor,kodecabang,total) values('B1-1-1','B1-1','B1-A','7','10','7','-3','1000',"
            "'1','B1','-3000')"_qs,
            u"update tm_barang set stokakhir='5' where kodebrg='B1-J'"_qs,
            u"insert into topname_d(id,notrx,kodebrg,sa,stokpc,stoknyata,selisih,hargajual,"
            "nomor,kodecabang,total) values('B1-1-2','B1-1','B1-J','5','3','5','2','500',"
            "'1','B1','1000')"_qs,
        }));
}

TEST_P(StockCountSave, ASaleBetweenScanAndSaveIsKept)
{
    const StockCountLine line = scanned(u"A"_qs, 7); // 10 recorded, 7 on the shelf
    db().execute(u"update tm_barang set stokakhir=stokakhir-2 where kodebrg='A'"_qs); // a sale

    saveStockCount(context(), count({line}));

    // The save applies the difference of -3 to the current 8, giving 5, rather than setting the
    // counted 7.
    EXPECT_EQ(stockOf(u"A"_qs), 5) << "the 3 missing at the scan are gone, the sale stays";
    EXPECT_EQ(savedLines(1), QStringList{u"A|10|7|-3|1000|-3000|5"_qs});
}

// Two counts of one item open at once: the second, read before the first was saved, would
// add both differences (10, two counts of 8 -> 6). It is refused naming the first; read
// again it ends at the counted figure.
TEST_P(StockCountSave, ACountReadBeforeAnotherCountOfItsItemWasSavedIsRefused)
{
    const StockCountLine first = scanned(u"A"_qs, 8);
    const StockCountLine second = scanned(u"A"_qs, 8);
    const StockCountLine other = scanned(u"J"_qs, 2);
    // The first count takes A from 10 to 8.
    ASSERT_EQ(saveStockCount(context(), count({first})), 1);
    try {
        saveStockCount(context(), count({other, second}));
        ADD_FAILURE() << "both differences were applied";
    } catch (const DocumentRefused &refused) {
        EXPECT_EQ(refused.message(),
                  u"Barang Sabun A (A) sudah dihitung di Stock Opname Nomor 1 setelah barisnya "
                  "dibaca di sini. Hapus barisnya dan scan ulang!"_qs);
    }
    // The refusal undoes the whole count, including the J line listed before A, so J stays at 3.
    EXPECT_EQ(stockOf(u"A"_qs), 8);
    EXPECT_EQ(stockOf(u"J"_qs), 3);
    EXPECT_EQ(column(db(), u"select notrx from topname_m"_qs), QStringList{u"1"_qs});

    // The rescanned A reads 8, so its difference is 0. The count gets number 2 and J is set to 2.
    EXPECT_EQ(saveStockCount(context(), count({other, scanned(u"A"_qs, 8)})), 2);
    EXPECT_EQ(stockOf(u"A"_qs), 8);
    EXPECT_EQ(stockOf(u"J"_qs), 2);

    StockCountLine negative = scanned(u"A"_qs, 1);
    // A counted figure below zero is refused at save.
    negative.stoknyata = -1;
    EXPECT_THROW(saveStockCount(context(), count({negative})), DocumentRefused);
}

TEST_P(StockCountSave, NumbersComeFromTheCounterThatStoreMessagesShare)
{
    EXPECT_EQ(saveStockCount(context(), count({scanned(u"A"_qs, 9)})), 1);
    // Bumping the shared counter directly makes the next count skip to 3.
    db().execute(u"update tnomor set noopname=noopname+1"_qs); // a received stock-count message
    EXPECT_EQ(saveStockCount(context(), count({scanned(u"A"_qs, 8)})), 3);
    EXPECT_EQ(column(db(), u"select notrx from topname_m order by notrx"_qs),
              (QStringList{u"1"_qs, u"3"_qs}));
}

TEST_P(StockCountSave, AFailureLateInTheSaveLeavesNothingBehind)
{
    // Makes inserting J's line fail, after A's stock and line have been written.
    failLinesOf(u"topname_d"_qs, u"J"_qs);
    EXPECT_THROW(
        saveStockCount(context(), count({scanned(u"A"_qs, 7), scanned(u"J"_qs, 5)})),
        DbError);
    EXPECT_EQ(stockOf(u"A"_qs), 10);
    EXPECT_EQ(countOf(u"select count(*) from topname_m"_qs), 0);
    EXPECT_EQ(countOf(u"select count(*) from topname_d"_qs), 0);
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), 0);
    // Even the counter is back at 0.
    EXPECT_EQ(countOf(u"select noopname from tnomor"_qs), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockCountSave);

} // namespace
