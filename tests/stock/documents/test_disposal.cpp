/*
 * Tests saving, editing and deleting stock disposal documents on both protocols, checking item
 * stock, the header and line tables, and the statements queued for the central copy. SetUp stores
 * items A and B and the item J, whose category "jasa" keeps its stock unchanged. The builders make
 * documents dated at the fixture's day, where number 0 means a new document. savedLines reads a
 * document's lines back in a protocol-neutral form. Several tests check that a failure or a
 * refusal rolls back stock, lines, queue and the number counter together.
 */
#include "DbError.h"
#include "Disposal.h"
#include "RemoteQueue.h"
#include "StockFixture.h"

#include <QSqlQuery>

namespace {

class DisposalSave : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 10);
        storeItem(u"B"_qs, u"Sabun B"_qs, 2000, 5);
        storeItem(u"J"_qs, u"Jasa Kirim"_qs, 500, 3, u"jasa"_qs);
    }

    // A nonzero number names an existing document to replace; a number never stored is refused.
    static Disposal disposal(QList<DisposalLine> lines, qint64 number = 0)
    {
        return {number, QDateTime(QDate(2026, 3, 10), QTime(9, 15)), std::move(lines)};
    }
    static DisposalLine line(const QString &code, Money quantity, Money cost,
                             const QString &note = {})
    {
        // The item name is left empty and the unit is always PCS.
        return {code, {}, u"PCS"_qs, quantity, cost, note};
    }
    QStringList savedLines(qint64 number)
    {
        QStringList result;
        QSqlQuery q =
            db().exec(u"select kodebrg,jumlah,hargajual,total,sa,keterangan from tbuang_d "
                      "where nobuang=:n order by id"_qs,
                      {{u":n"_qs, number}});
        while (q.next()) {
            QStringList fields{q.value(0).toString()};
            for (int i = 1; i <= 4; ++i)
                fields << Money::fromVariant(q.value(i)).toSqlText();
            fields << q.value(5).toString();
            result << fields.join(u'|');
        }
        return result;
    }
};

TEST_P(DisposalSave, LowersStockKeepsTheStockAfterEachLineAndQueuesTheCentralCopies)
{
    const qint64 number = saveDisposal(
        context(), disposal({line(u"A"_qs, Money::parse(u"2.5").value(), 1000, u"pecah"_qs),
                             line(u"J"_qs, 1, 500)}));

    EXPECT_EQ(number, 1);
    // A drops from 10 to 7.5.
    EXPECT_EQ(stockOf(u"A"_qs), Money::parse(u"7.5").value());
    EXPECT_EQ(stockOf(u"J"_qs), 3) << "a category without stock keeps its stock";
    // sa is the stock as stored after the line: for the service item its unchanged stock.
    EXPECT_EQ(savedLines(1), (QStringList{u"A|2.5|1000|2500|7.5|pecah"_qs, u"J|1|500|500|3|"_qs}));
    QSqlQuery header = db().exec(u"select nilaibuang,userid,host,ss,tglbuang from tbuang_m"_qs);
    ASSERT_TRUE(header.next());
    // The header value is the sum of the line totals: 2500 + 500 = 3000.
    EXPECT_EQ(Money::fromVariant(header.value(0)), 3000);
    EXPECT_EQ(header.value(1).toString(), u"kasir1"_qs);
    EXPECT_EQ(header.value(2).toString(), u"10.0.0.5-v1.0.0"_qs);
    // ss is the stock value after the save, with J's unchanged stock included: 7500 + 10000 + 1500
    // = 19000.
    EXPECT_EQ(Money::fromVariant(header.value(3)),
              1000 * Money::parse(u"7.5").value() + 2000 * 5 + 500 * 3);
    EXPECT_EQ(db().dialect().readDate(header.value(4)), QDate(2026, 3, 10));

    // The header comes first, then A's stock update before its line. J gets a line but no stock
    // update.
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{
            u"insert into tbuang_m(nobuang,tglbuang,tgledit,nilaibuang,userid,host,kodecabang) "
            "values('B1-1','2026/03/10','2026/03/10 03:00:00',3000,'B1-kasir1','10.0.0.5-v1.0.0','B1')"_qs,
            u"update tm_barang set stokakhir='7.5' where kodebrg='B1-A'"_qs,
            u"insert into tbuang_d(id,nobuang,kodebrg,sa,jumlah,hargajual,total,nomor,"
            "kodecabang,keterangan) values('B1-1-1','B1-1','B1-A',7.5,2.5,1000,2500,'1','B1',"
            "'pecah')"_qs,
            u"insert into tbuang_d(id,nobuang,kodebrg,sa,jumlah,hargajual,total,nomor,"
            "kodecabang,keterangan) values('B1-1-2','B1-1','B1-J',3,1,500,500,'1','B1','')"_qs,
        }));
}

TEST_P(DisposalSave, NothingIsQueuedWithoutOnlineSync)
{
    state().OnlineSync = false;
    // Without sync the stock still drops from 10 to 9.
    saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000)}));
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), 0);
    EXPECT_EQ(stockOf(u"A"_qs), 9);
}

TEST_P(DisposalSave, TwoStationsGetTwoNumbersAndAStoredNumberIsNeverOverwritten)
{
    // A second connection with the same settings stands in for another station sharing the
    // database.
    Database second(u"second"_qs);
    second.open(settings());
    // The other station queues its central copies in its own database connection.
    const StockContext other = context();
    // Same branch, item categories and clock as the first station, but with its own connection,
    // queue, user and host.
    const StockContext otherStation{
        second,         [&](const QString &sql) { queueRemoteSql(second, state().BaseUrl, sql); },
        other.branch,   u"kasir2"_qs,
        u"10.0.0.6"_qs, other.noStockCategories,
        other.now};

    // The stations draw from one counter, so their numbers alternate 1, 2, 3.
    EXPECT_EQ(saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000)})), 1);
    EXPECT_EQ(saveDisposal(otherStation, disposal({line(u"B"_qs, 1, 2000)})), 2);
    EXPECT_EQ(saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000)})), 3);
    EXPECT_EQ(column(db(), u"select userid from tbuang_m order by nobuang"_qs),
              (QStringList{u"kasir1"_qs, u"kasir2"_qs, u"kasir1"_qs}));
    // A is 10 − 1 − 1 = 8 and B is 5 − 1 = 4.
    EXPECT_EQ(stockOf(u"A"_qs), 8);
    EXPECT_EQ(stockOf(u"B"_qs), 4);

    // A counter behind the stored numbers makes the save fail, not replace document 1.
    db().execute(u"update tnomor set nobuang=0"_qs);
    const qlonglong queued = countOf(u"select count(*) from tantrian"_qs);
    // The save fails instead of overwriting, and document 1's lines, B's stock and the queue are
    // unchanged.
    EXPECT_THROW(saveDisposal(context(), disposal({line(u"B"_qs, 3, 2000)})), DbError);
    EXPECT_EQ(savedLines(1), QStringList{u"A|1|1000|1000|9|"_qs});
    EXPECT_EQ(stockOf(u"B"_qs), 4);
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), queued);
}

TEST_P(DisposalSave, AnEditGivesTheOldStockBackAndPostsTheNewLinesUnderTheSameNumber)
{
    const qint64 number =
        saveDisposal(context(), disposal({line(u"A"_qs, 2, 1000), line(u"J"_qs, 1, 500)}));
    // The queue is cleared so that only the edit's statements are compared.
    db().execute(u"delete from tantrian"_qs);

    Disposal loaded = loadDisposal(db(), number);
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines[0].namabrg, u"Sabun A"_qs);
    EXPECT_EQ(loaded.date.date(), QDate(2026, 3, 10));
    // The edit raises A to 3, drops J and adds B at 1.
    loaded.lines[0].jumlah = 3;
    loaded.lines.removeAt(1);
    loaded.lines.append(line(u"B"_qs, 1, 2000));
    EXPECT_EQ(saveDisposal(context(), loaded), number);

    EXPECT_EQ(countOf(u"select count(*) from tbuang_m"_qs), 1);
    // A gets its 2 back and loses 3, so 10 − 3 = 7. B is 5 − 1 = 4, and J stays at 3.
    EXPECT_EQ(stockOf(u"A"_qs), 7);
    EXPECT_EQ(stockOf(u"B"_qs), 4);
    EXPECT_EQ(stockOf(u"J"_qs), 3);
    EXPECT_EQ(savedLines(number), (QStringList{u"A|3|1000|3000|7|"_qs, u"B|1|2000|2000|4|"_qs}));
    // 3000 + 2000 = 5000 under the same number.
    EXPECT_EQ(moneyOf(u"select nilaibuang from tbuang_m"_qs), 5000);

    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 8);
    // The edit first returns A's stock, with none for J, then deletes the old lines and header.
    // The new document follows with each item's stock update before its line.
    EXPECT_EQ(queued.mid(0, 3),
              (QStringList{u"update tm_barang set stokakhir='10' where kodebrg='B1-A'"_qs,
                           u"delete from tbuang_d where nobuang='B1-1'"_qs,
                           u"delete from tbuang_m where nobuang='B1-1'"_qs}));
    EXPECT_TRUE(queued[3].startsWith(u"insert into tbuang_m("_qs));
    EXPECT_EQ(queued[4], u"update tm_barang set stokakhir='7' where kodebrg='B1-A'"_qs);
    EXPECT_TRUE(queued[5].startsWith(u"insert into tbuang_d("_qs));
    EXPECT_EQ(queued[6], u"update tm_barang set stokakhir='4' where kodebrg='B1-B'"_qs);
}

TEST_P(DisposalSave, AnEditKeepsTheLinesOfItemsDeletedSince)
{
    const qint64 number =
        saveDisposal(context(), disposal({line(u"A"_qs, 2, 1000), line(u"B"_qs, 1, 2000)}));
    // B is removed from the item table after the save.
    db().execute(u"delete from tm_barang where kodebrg='B'"_qs);

    const Disposal loaded = loadDisposal(db(), number);
    ASSERT_EQ(loaded.lines.size(), 2);
    // The line of the deleted item still loads, with an empty name.
    EXPECT_EQ(loaded.lines[1].kodebrg, u"B"_qs);
    EXPECT_TRUE(loaded.lines[1].namabrg.isEmpty());
    saveDisposal(context(), loaded);

    // Re-saving keeps B's line with sa 0, since no stock is left to read. A gets its 2 back and
    // loses them again, staying at 8.
    EXPECT_EQ(savedLines(number), (QStringList{u"A|2|1000|2000|8|"_qs, u"B|1|2000|2000|0|"_qs}));
    EXPECT_EQ(stockOf(u"A"_qs), 8);
}

TEST_P(DisposalSave, DeletingGivesTheStockBackExceptForItemsWithoutStock)
{
    const qint64 first =
        saveDisposal(context(), disposal({line(u"A"_qs, 2, 1000), line(u"J"_qs, 1, 500)}));
    const qint64 second = saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000)}));
    db().execute(u"delete from tantrian"_qs);

    // Only the first document is deleted; the second stays.
    deleteDisposal(context(), first);

    // A regains the 2 from the first document: 7 + 2 = 9. J, without stock, stays at 3.
    EXPECT_EQ(stockOf(u"A"_qs), 9);
    EXPECT_EQ(stockOf(u"J"_qs), 3);
    EXPECT_EQ(column(db(), u"select nobuang from tbuang_m"_qs),
              QStringList{QString::number(second)});
    EXPECT_EQ(countOf(u"select count(*) from tbuang_d where nobuang=1"_qs), 0);
    // The queue holds A's stock restore, then the lines, then the header.
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"update tm_barang set stokakhir='9' where kodebrg='B1-A'"_qs,
                           u"delete from tbuang_d where nobuang='B1-1'"_qs,
                           u"delete from tbuang_m where nobuang='B1-1'"_qs}));
}

TEST_P(DisposalSave, AFailureLateInTheSaveLeavesNothingBehind)
{
    const qint64 kept = saveDisposal(context(), disposal({line(u"A"_qs, 2, 1000)}));
    const qlonglong queued = countOf(u"select count(*) from tantrian"_qs);
    // Inserting any tbuang_d line for item B now fails.
    failLinesOf(u"tbuang_d"_qs, u"B"_qs);

    // A new document fails on its second line, after A's line has already been written.
    EXPECT_THROW(
        saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000), line(u"B"_qs, 1, 2000)})),
        DbError);
    Disposal edited = loadDisposal(db(), kept);
    edited.lines.append(line(u"B"_qs, 1, 2000));
    // An edit that adds B fails the same way.
    EXPECT_THROW(saveDisposal(context(), edited), DbError);

    EXPECT_EQ(countOf(u"select count(*) from tbuang_m"_qs), 1);
    // Document 1 keeps its old line, and the stock of A and B is as before both attempts.
    EXPECT_EQ(savedLines(kept), QStringList{u"A|2|1000|2000|8|"_qs});
    EXPECT_EQ(stockOf(u"A"_qs), 8);
    EXPECT_EQ(stockOf(u"B"_qs), 5);
    EXPECT_EQ(countOf(u"select count(*) from tantrian"_qs), queued);
    // The counter value is still 1, although the failed new save had taken the next number.
    EXPECT_EQ(countOf(u"select nobuang from tnomor"_qs), 1) << "the number goes back too";
}

TEST_P(DisposalSave, ADisposalDeletedMeanwhileIsNotWrittenAgain)
{
    // Document 7 was never stored, so both saving over it and deleting it are refused, and A's
    // stock stays at 10.
    EXPECT_THROW(saveDisposal(context(), disposal({line(u"A"_qs, 1, 1000)}, 7)), DocumentRefused);
    EXPECT_THROW(deleteDisposal(context(), 7), DocumentRefused);
    EXPECT_EQ(stockOf(u"A"_qs), 10);
    EXPECT_EQ(countOf(u"select count(*) from tbuang_m"_qs), 0);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DisposalSave);

} // namespace
