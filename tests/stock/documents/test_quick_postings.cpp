/*
 * Tests the one-item postings: a quick stock count, a quick disposal and a move of stock between
 * the warehouse and shop parts. Each runs against item A, which has cost 1000 and stock 10.
 * Results are read back through the fixture's SQL helpers, and the statements queued for copies
 * are compared in full; in those copies codes and the user carry the B1- prefix. moveRefusal, the
 * limit check behind a move, is also tested on its own without a database. Each TEST_P runs once
 * for each protocol the closing macro instantiates.
 */
#include "DbError.h"
#include "QuickPostings.h"
#include "StockFixture.h"
#include "StockMove.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class QuickPosting : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A skipped or failed base setup leaves nothing to seed, so the item is not stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 10);
        // Gives A a selling price, the note 'wangi' and an sg of 4. The disposal test expects the
        // note on its line, and the move test reads the 4 as the warehouse part of the 10.
        db().execute(
            u"update tm_barang set hargajual=1500,keterangan='wangi',sg=4 where kodebrg='A'"_qs);
    }
    // The row of a one-line document's line, its numbers as plain decimals.
    QStringList lineOf(const QString &sql)
    {
        // Only the first row of the result is read; an empty result gives an empty list.
        QSqlQuery q = db().exec(sql);
        QStringList fields;
        // A string field that Money::parse accepts is rewritten as Money's SQL text, so a decimal
        // stored as text compares as "2.5". Every other field keeps its toString form.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).metaType().id() == QMetaType::QString
                                   && Money::parse(q.value(i).toString())
                               ? Money::fromVariant(q.value(i)).toSqlText()
                               : q.value(i).toString());
        return fields;
    }
    Money sgOf(const QString &code)
    {
        return moneyOf(u"select sg from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}});
    }
};

TEST_P(QuickPosting, AStockCountSetsTheCountedStockAgainstTheStockReadAtPosting)
{
    // The list showed 10; a sale elsewhere left 12 before the count was posted.
    db().execute(u"update tm_barang set stokakhir=12 where kodebrg='A'"_qs);
    // Counted 7.5 against the 12 read at posting: the difference is 7.5 - 12 = -4.5. Valued at
    // cost that is -4.5 × 1000 = -4500, and the counted stock's value nn is 7.5 × 1000 = 7500.
    const qint64 number = postQuickCount(context(), u"A"_qs, Money::parse(u"7.5").value());

    EXPECT_EQ(number, 1);
    EXPECT_EQ(stockOf(u"A"_qs), Money::parse(u"7.5").value());
    EXPECT_EQ(moneyOf(u"select selisih from topname_d where notrx=1"_qs),
              Money::parse(u"-4.5").value());
    EXPECT_EQ(moneyOf(u"select stokpc from topname_d where notrx=1"_qs), 12);
    EXPECT_EQ(moneyOf(u"select total from topname_d where notrx=1"_qs), -4500);
    EXPECT_EQ(moneyOf(u"select hargajual from topname_d where notrx=1"_qs), 1000) << "the cost";
    EXPECT_EQ(moneyOf(u"select nilai from topname_m where notrx=1"_qs), -4500);
    EXPECT_EQ(moneyOf(u"select nn from topname_m where notrx=1"_qs), 7500);
    // The count's queued copies quote every number as text, while the disposal's copies below
    // leave them bare.
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{
            u"insert into topname_m(notrx,tglopname,tgledit,nilai,nn,userid,host,kodecabang) "
            "values('B1-1','2026/03/10','2026/03/10 03:00:00','-4500','7500','B1-kasir1','10.0.0.5-v1.0.0','B1')"_qs,
            u"update tm_barang set stokakhir='7.5' where kodebrg='B1-A'"_qs,
            u"insert into topname_d(id,notrx,kodebrg,sa,stokpc,stoknyata,selisih,hargajual,"
            "nomor,kodecabang,total) values('B1-1-1','B1-1','B1-A','7.5','12','7.5','-4.5',"
            "'1000','1','B1','-4500')"_qs,
        }));
    // A count of zero is not refused: it posts as number 2 and sets the stock to 0.
    EXPECT_EQ(postQuickCount(context(), u"A"_qs, 0), 2) << "a count of nothing is a finding";
    EXPECT_EQ(stockOf(u"A"_qs), 0);
}

TEST_P(QuickPosting, ADisposalLowersTheStockRelativelyAtCostWithTheItemsNote)
{
    db().execute(u"update tm_barang set stokakhir=12 where kodebrg='A'"_qs);
    // The disposal subtracts 2.5 from the 12 held at posting, so the line's sa is 9.5 and its
    // total is 2.5 × 1000 = 2500.
    const qint64 number = postQuickDisposal(context(), u"A"_qs, Money::parse(u"2.5").value());

    EXPECT_EQ(number, 1);
    EXPECT_EQ(stockOf(u"A"_qs), Money::parse(u"9.5").value());
    EXPECT_EQ(lineOf(u"select kodebrg,jumlah,sa,hargajual,total,keterangan from tbuang_d"_qs),
              (QStringList{u"A"_qs, u"2.5"_qs, u"9.5"_qs, u"1000"_qs, u"2500"_qs, u"wangi"_qs}));
    EXPECT_EQ(moneyOf(u"select nilaibuang from tbuang_m where nobuang=1"_qs), 2500);
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{
            u"insert into tbuang_m(nobuang,tglbuang,tgledit,nilaibuang,userid,host,kodecabang) "
            "values('B1-1','2026/03/10','2026/03/10 03:00:00',2500,'B1-kasir1','10.0.0.5-v1.0.0','B1')"_qs,
            u"update tm_barang set stokakhir='9.5' where kodebrg='B1-A'"_qs,
            u"insert into tbuang_d(id,nobuang,kodebrg,sa,jumlah,hargajual,total,nomor,"
            "kodecabang,keterangan) values('B1-1-1','B1-1','B1-A',9.5,2.5,1000,2500,'1','B1',"
            "'wangi')"_qs,
        }));
}

TEST_P(QuickPosting, RefusedPostingsWriteNothingAndUseNoNumber)
{
    // A disposal of zero or less, a negative count and an unknown code are each refused.
    EXPECT_THROW(postQuickDisposal(context(), u"A"_qs, 0), DocumentRefused);
    EXPECT_THROW(postQuickDisposal(context(), u"A"_qs, -1), DocumentRefused);
    EXPECT_THROW(postQuickCount(context(), u"A"_qs, -1), DocumentRefused);
    EXPECT_THROW(postQuickCount(context(), u"GONE"_qs, 1), DocumentRefused);
    EXPECT_THROW(postQuickDisposal(context(), u"GONE"_qs, 1), DocumentRefused);
    // No refused posting left a header row in either table, nor anything in tantrian.
    EXPECT_EQ(countOf(u"select count(*) from topname_m"_qs)
                  + countOf(u"select count(*) from tbuang_m"_qs),
              0);
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), 0);
    // After the five refusals, both the disposal and the count still get number 1. Refusals
    // therefore use up no number, and the two documents are numbered separately.
    EXPECT_EQ(postQuickDisposal(context(), u"A"_qs, 1), 1);
    EXPECT_EQ(postQuickCount(context(), u"A"_qs, 1), 1);
}

TEST_P(QuickPosting, AMoveShiftsTheWarehousePartWithinTheSourceSideAndLogsIt)
{
    // Stock 10, of which 4 in the warehouse and 6 in the shop.
    struct Case {
        MoveDirection direction;
        const char *amount;
        bool accepted;
        const char *sgAfter;
    };
    // Of the stock of 10, 4 is the warehouse part and 6 the shop part. WarehouseToShop may move at
    // most 4 and ShopToWarehouse at most 6. The amounts 4.5 and 6.0001 exceed these limits by a
    // fraction, and 0 is refused as well.
    const Case cases[] = {
        {MoveDirection::WarehouseToShop, "4", true, "0"},
        {MoveDirection::WarehouseToShop, "4.5", false, "4"},
        {MoveDirection::ShopToWarehouse, "6", true, "10"},
        {MoveDirection::ShopToWarehouse, "6.0001", false, "4"},
        {MoveDirection::ShopToWarehouse, "0", false, "4"},
    };
    for (const Case &c : cases) {
        // sg is reset and the log emptied before each case, so the cases do not build on each
        // other.
        db().execute(u"update tm_barang set sg=4 where kodebrg='A'"_qs);
        db().execute(u"delete from tdatapindah"_qs);
        const Money amount = Money::parse(QString::fromLatin1(c.amount)).value();
        SCOPED_TRACE(c.amount);
        if (c.accepted) {
            moveStockPlace(context(), u"A"_qs, c.direction, amount);
        } else {
            EXPECT_THROW(moveStockPlace(context(), u"A"_qs, c.direction, amount), DocumentRefused);
        }
        // A refused move leaves sg at 4. The accepted moves take it from 4 to 0 and from 4 to 10.
        EXPECT_EQ(sgOf(u"A"_qs), Money::parse(QString::fromLatin1(c.sgAfter)).value());
        EXPECT_EQ(stockOf(u"A"_qs), 10) << "the total stays";
        EXPECT_EQ(countOf(u"select count(*) from tdatapindah"_qs), c.accepted ? 1 : 0);
    }
    db().execute(u"update tm_barang set sg=4 where kodebrg='A'"_qs);
    // With the log emptied only by the loop, this logged move is the only row lineOf sees. Its
    // amount is positive and its user carries no prefix.
    moveStockPlace(context(), u"A"_qs, MoveDirection::ShopToWarehouse, 6);
    EXPECT_EQ(lineOf(u"select kodebrg,jml,ket,userid,host from tdatapindah"_qs),
              (QStringList{u"A"_qs, u"6"_qs, u"Dari Toko Ke Gudang"_qs, u"kasir1"_qs,
                           u"10.0.0.5-v1.0.0"_qs}));
    moveStockPlace(context(), u"A"_qs, MoveDirection::WarehouseToShop, 3);
    // A WarehouseToShop move is logged with a negative amount, and it is stamped with the
    // fixture's clock.
    EXPECT_EQ(moneyOf(u"select jml from tdatapindah where ket='Dari Gudang Ke Toko'"_qs), -3);
    EXPECT_EQ(
        db().dialect().readDateTime(db().scalar(u"select dt from tdatapindah where jml<0"_qs)),
        QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), 0) << "the warehouse part stays local";
}

TEST(MoveLimits, TheMessageNamesTheStockOfTheSourceSide)
{
    // For WarehouseToShop the message names the fourth argument (10); for ShopToWarehouse it names
    // the third (3). An amount equal to the limit returns nullopt, and a negative limit of -2 is
    // named as it stands.
    EXPECT_EQ(moveRefusal(MoveDirection::WarehouseToShop, 11, 3, 10), u"Jumlah max 10!"_qs);
    EXPECT_EQ(moveRefusal(MoveDirection::ShopToWarehouse, 4, 3, 10), u"Jumlah max 3!"_qs);
    EXPECT_EQ(moveRefusal(MoveDirection::WarehouseToShop, 10, 3, 10), std::nullopt);
    EXPECT_EQ(moveRefusal(MoveDirection::ShopToWarehouse, 1, Money::parse(u"-2").value(), 10),
              u"Jumlah max -2!"_qs);
}

// Runs each QuickPosting test once per protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(QuickPosting);

} // namespace
