/*
 * Drives purchase and stock-count messages through TakeOneStoreMessage on a database of each
 * protocol and checks what each leaves behind: item stock, document headers and lines, the tnomor
 * counters, the statements queued for other stations and the answers to the sender. The fixture
 * seeds the data, and the take helper queues one message as the chat tab does and runs one intake
 * step. Small query helpers read the results back. Later tests vary the connection, the
 * online-sync flag, failures in the middle of a write and a concurrent sale.
 */
#include "Clock.h"
#include "ItemRecord.h"
#include "MasterDataFixture.h"
#include "MemberRecord.h"
#include "SalePricing.h"
#include "SaleSave.h"
#include "StationThread.h"
#include "StoreIntake.h"
#include "Transaction.h"

#include <future>

#include <gtest/gtest.h>

namespace {

// Purchase and stock-count messages through the intake: suppliers "S2" and "S1", the item
// "A1" (cost 2,500, price 5,000, 10 in stock) and "SRV" of the no-stock category "JASA";
// the purchase counter at 41, the stock-count counter at 5; "kasir" logged in, the level-1
// users "admin" and "zeta".
class DocumentMessages : public MasterDataFixture {
protected:
    // Stops early when the base fixture skipped or failed, since there is then no database to
    // seed.
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addSupplier(u"S2"_qs, u"KEDUA"_qs, u"-"_qs);
        addSupplier(u"S1"_qs, u"PERTAMA"_qs, u"-"_qs);
        // A1 has stock to move; SRV starts at 0 and is in the no-stock category set below.
        for (const auto &[code, category, cost, stock] :
             {std::tuple{u"A1"_qs, u"ROKOK"_qs, 2500, 10}, {u"SRV"_qs, u"JASA"_qs, 1000, 0}})
            db().execute(
                u"insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,"
                "hargajual,stokakhir) values(:k,:k,:c,'PCS',:b,5000,:s)"_qs,
                {{u":k"_qs, code}, {u":c"_qs, category}, {u":b"_qs, cost}, {u":s"_qs, stock}});
        db().execute(u"update tnomor set nobeli=41,noopname=5"_qs);
        // zeta adds a second level-1 user and aaa one of level 2; the documents below are still
        // recorded under admin.
        db().execute(u"insert into tuser(userid,username,password,userlevel) values"
                     "('zeta','Z','-','1'),('aaa','A','-','2')"_qs);
        state().UserId = u"kasir"_qs;
        state().HostId = u"10.0.0.5-v1"_qs;
        state().NoStockCategories = {u"JASA"_qs};
    }

    // Replaces the whole incoming queue with this one message, so each call takes exactly it and
    // no leftover can interfere.
    IntakeStep take(const QString &body, const QString &id = u"m"_qs)
    {
        // As the chat tab queues it: the line and one blank.
        state().IncomingMessages = {{body + u' ', u"toko2@localhost"_qs, id}};
        return TakeOneStoreMessage(state());
    }

    Money money(const QString &sql) { return Money::fromVariant(db().scalar(sql)); }
    qlonglong count(const QString &table)
    {
        return db().scalar(u"select count(*) from "_qs + table).toLongLong();
    }
    Money stock(const QString &code)
    {
        return Money::fromVariant(db().scalar(
            u"select stokakhir from tm_barang where kodebrg=:k"_qs, {{u":k"_qs, code}}));
    }
};

TEST_P(DocumentMessages, EachMessageIsAppliedOnceOrSetAsideWithItsReason)
{
    // Rows are applied in order against the same database, so each row's expected stocks and
    // counts include every earlier row.
    struct Case {
        const char *what;
        const char *body;
        const char *id;
        IntakeResult result;
        const char *reason;
        // Expected stocks after this message, as decimal text for Money::parse.
        const char *stockA1;
        const char *stockSrv;
        qlonglong purchases;
        qlonglong counts;
        qsizetype queued; // statements queued by this message
    };
    const IntakeResult ok = IntakeResult::Applied;
    const IntakeResult aside = IntakeResult::SetAside;
    const IntakeResult again = IntakeResult::Repeated;
    // Tracing A1: 10 + 3 = 13, + 3 = 16, the repeat of m1 adds nothing, + 1.5 = 17.5; refusals
    // leave it there, then the counts set it to 20 and to 0 rather than adding.
    const std::vector<Case> cases = {
        // A purchase queues its header, the item's cost and stock, and its line.
        {"a purchase", "beli#A1#3", "m1", ok, "", "13", "0", 1, 0, 3},
        {"the same text in another stanza", "beli#A1#3", "m2", ok, "", "16", "0", 2, 0, 3},
        {"a stanza delivered again", "beli#A1#3", "m1", again, "", "16", "0", 2, 0, 0},
        {"a decimal quantity", "beli#A1# 1.5\t", "m3", ok, "", "17.5", "0", 3, 0, 3},
        {"a decimal comma", "beli#A1#3,5", "m4", aside, "Jumlah harus berupa angka!", "17.5", "0",
         3, 0, 0},
        {"a negative quantity", "beli#A1#-2", "m5", aside, "Jumlah tidak boleh kurang dari 0!",
         "17.5", "0", 3, 0, 0},
        {"a quantity of 0", "beli#A1#0", "m6", aside, "Jumlah barang A1 tidak boleh 0!", "17.5",
         "0", 3, 0, 0},
        {"a missing quantity", "beli#A1", "m7", aside, "Pesan tidak lengkap", "17.5", "0", 3, 0, 0},
        {"an unknown item", "beli#NOPE#1", "m8", aside, "Kode Barang : NOPE tidak ditemukan!",
         "17.5", "0", 3, 0, 0},
        {"a no-stock item bought", "beli#SRV#2", "m9", ok, "", "17.5", "0", 4, 0, 3},
        // A count queues its header, the line's stock and the line.
        {"a count", "opname#A1#20", "m10", ok, "", "20", "0", 4, 1, 3},
        {"a no-stock item counted", "opname#SRV#4", "m11", ok, "", "20", "4", 4, 2, 3},
        {"a count of 0", "opname#A1#0", "m12", ok, "", "0", "4", 4, 3, 3},
        {"a count that is no number", "opname#A1#dua", "m13", aside, "Stok harus berupa angka!",
         "0", "4", 4, 3, 0},
        {"an unknown kind", "Beli#A1#3", "m14", aside, "Jenis pesan tidak dikenal", "0", "4", 4, 3,
         0},
    };
    for (const Case &c : cases) {
        const qsizetype queuedBefore = queuedStatements().size();
        const IntakeStep step = take(QString::fromUtf8(c.body), QString::fromUtf8(c.id));
        EXPECT_EQ(step.result, c.result) << c.what;
        EXPECT_EQ(step.reason, QString::fromUtf8(c.reason)) << c.what;
        EXPECT_EQ(stock(u"A1"_qs), Money::parse(QString::fromUtf8(c.stockA1))) << c.what;
        EXPECT_EQ(stock(u"SRV"_qs), Money::parse(QString::fromUtf8(c.stockSrv))) << c.what;
        EXPECT_EQ(count(u"tbeli_m"_qs), c.purchases) << c.what;
        EXPECT_EQ(count(u"topname_m"_qs), c.counts) << c.what;
        // Measured as the growth of the queue across this one message, since earlier rows already
        // queued statements.
        EXPECT_EQ(queuedStatements().size() - queuedBefore, c.queued) << c.what;
    }
    // Four purchases were applied, with one line each, and three counts.
    EXPECT_EQ(count(u"tbeli_d"_qs), 4);
    EXPECT_EQ(count(u"topname_d"_qs), 3);
}

TEST_P(DocumentMessages, APurchaseIsAPaidDocumentAtTheItemsCost)
{
    ASSERT_EQ(take(u"beli#A1#3"_qs).result, IntakeResult::Applied);
    QSqlQuery h = db().exec(u"select nobeli,noasal,sts,nonota,kodesupplier,nilaibeli,nilaibayar,"
                            "bayarnett,ttl,nilaippn,diskon,userid,host,tipebayar,ss,tglbeli "
                            "from tbeli_m"_qs);
    ASSERT_TRUE(h.next());
    // The document number is the counter 41 plus one.
    EXPECT_EQ(h.value(0).toLongLong(), 42);
    EXPECT_EQ(h.value(1).toLongLong(), 42);
    EXPECT_EQ(h.value(2).toString(), u"Asli"_qs);
    EXPECT_EQ(h.value(3).toString(), u"0"_qs);
    // S1 is chosen although S2 was added first.
    EXPECT_EQ(h.value(4).toString(), u"S1"_qs);
    for (int column = 5; column <= 8; ++column)
        EXPECT_EQ(Money::fromVariant(h.value(column)), Money(7500)) << column;
    EXPECT_EQ(Money::fromVariant(h.value(9)), Money(0));
    EXPECT_EQ(Money::fromVariant(h.value(10)), Money(0));
    // Recorded under admin, not the logged-in kasir.
    EXPECT_EQ(h.value(11).toString(), u"admin"_qs);
    EXPECT_EQ(h.value(12).toString(), u"10.0.0.5-v1"_qs);
    EXPECT_EQ(h.value(13).toString(), u"Lunas"_qs);
    // The stock value after the purchase: 13 x 2,500.
    EXPECT_EQ(Money::fromVariant(h.value(14)), Money(32500));
    // The date is the fixture clock's date.
    EXPECT_EQ(db().dialect().readDate(h.value(15)), QDate(2026, 3, 10));
    QSqlQuery l = db().exec(u"select nobeli,kodebrg,jumlah,stoklama,sa,sat,kali,hpplama,hppbaru,"
                            "hargabeli,total from tbeli_d"_qs);
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toLongLong(), 42);
    EXPECT_EQ(l.value(1).toString(), u"A1"_qs);
    // stoklama and sa hold the stock before and after, 10 and 13.
    const std::vector<Money> figures = {3, 10, 13};
    for (int column = 2; column <= 4; ++column)
        EXPECT_EQ(Money::fromVariant(l.value(column)), figures[column - 2]) << column;
    EXPECT_EQ(l.value(5).toString(), u"PCS"_qs);
    EXPECT_EQ(Money::fromVariant(l.value(6)), Money(1));
    // hpplama, hppbaru and hargabeli all stay 2,500, since buying at the item's own cost leaves
    // the cost unchanged.
    for (int column = 7; column <= 9; ++column)
        EXPECT_EQ(Money::fromVariant(l.value(column)), Money(2500)) << column;
    EXPECT_EQ(Money::fromVariant(l.value(10)), Money(7500));
    EXPECT_EQ(money(u"select hargabeli from tm_barang where kodebrg='A1'"_qs), Money(2500));
    // The counter itself is advanced to the number used.
    EXPECT_EQ(db().scalar(u"select nobeli from tnomor"_qs).toLongLong(), 42);

    const QString queued = queuedStatements().join(u'\n');
    for (const QString &text : {u"'B1-42'"_qs, u"'B1-42-1'"_qs, u"'B1-S1'"_qs, u"'B1-admin'"_qs,
                                u"'B1-A1'"_qs, u"stokakhir='13'"_qs})
        EXPECT_TRUE(queued.contains(text)) << text.toStdString() << "\n" << queued.toStdString();
}

TEST_P(DocumentMessages, ACountSetsTheStockAndIsValuedAtCost)
{
    db().execute(u"update tm_barang set stokakhir=7 where kodebrg='A1'"_qs);
    // The lower-case item code still finds A1.
    ASSERT_EQ(take(u"opname#a1#10"_qs).result, IntakeResult::Applied);
    QSqlQuery h = db().exec(u"select notrx,nilai,nn,userid,host,tglopname from topname_m"_qs);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toLongLong(), 6);
    EXPECT_EQ(Money::fromVariant(h.value(1)), Money(7500));  // 3 x 2,500
    EXPECT_EQ(Money::fromVariant(h.value(2)), Money(25000)); // 10 x 2,500
    EXPECT_EQ(h.value(3).toString(), u"admin"_qs);
    EXPECT_EQ(h.value(4).toString(), u"10.0.0.5-v1"_qs);
    EXPECT_EQ(db().dialect().readDate(h.value(5)), QDate(2026, 3, 10));
    QSqlQuery l = db().exec(u"select kodebrg,stokpc,stoknyata,selisih,hargajual,total,sa "
                            "from topname_d where notrx=6"_qs);
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), u"A1"_qs);
    // stokpc 7 and stoknyata 10 give selisih 3. The line is priced at the cost of 2,500, not the
    // 5,000 price, so total is 7,500, and sa is the new stock of 10.
    const std::vector<Money> figures = {7, 10, 3, 2500, 7500, 10};
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(Money::fromVariant(l.value(column)), figures[column - 1]) << column;
    EXPECT_EQ(stock(u"A1"_qs), Money(10));
    // The count also writes A1's tgledit stamp.
    EXPECT_EQ(db().dialect().readDateTime(
                  db().scalar(u"select tgledit from tm_barang where kodebrg='A1'"_qs)),
              QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    EXPECT_EQ(db().scalar(u"select noopname from tnomor"_qs).toLongLong(), 6);

    const QString queued = queuedStatements().join(u'\n');
    for (const QString &text : {u"'B1-6'"_qs, u"'B1-6-1'"_qs, u"'B1-admin'"_qs, u"'B1-A1'"_qs})
        EXPECT_TRUE(queued.contains(text)) << text.toStdString() << "\n" << queued.toStdString();
}

TEST_P(DocumentMessages, AFailureInTheMiddleLeavesNothing)
{
    struct Case {
        QString body;
        QString linesTable;
        QString header;
    };
    // Both documents start from the same untouched A1 stock and counters, since each failed
    // attempt must leave nothing.
    for (const Case &c : {Case{u"beli#A1#3"_qs, u"tbeli_d"_qs, u"tbeli_m"_qs},
                          Case{u"opname#A1#20"_qs, u"topname_d"_qs, u"topname_m"_qs}}) {
        // The header is written and the stock moved before the line fails.
        db().execute(u"drop table "_qs + c.linesTable);
        const IntakeStep step = take(c.body);
        EXPECT_EQ(step.result, IntakeResult::SetAside) << c.body.toStdString();
        EXPECT_FALSE(step.reason.isEmpty());
        // A zero count shows the header written before the failure was undone too.
        EXPECT_EQ(count(c.header), 0) << c.body.toStdString();
    }
    // Stock, both counters and the queue are as the fixture left them: 10, 41 and 5, with nothing
    // queued.
    EXPECT_EQ(stock(u"A1"_qs), Money(10));
    EXPECT_EQ(db().scalar(u"select nobeli from tnomor"_qs).toLongLong(), 41);
    EXPECT_EQ(db().scalar(u"select noopname from tnomor"_qs).toLongLong(), 5);
    EXPECT_TRUE(queuedStatements().isEmpty());
    // Each sender is told why, and nothing is acknowledged.
    ASSERT_EQ(state().OutgoingMessages.size(), 2);
    for (const QString &answer : state().OutgoingMessages)
        EXPECT_TRUE(answer.contains(u" tidak diproses: "_qs)) << answer.toStdString();
}

TEST_P(DocumentMessages, APurchaseNeedsASupplier)
{
    db().execute(u"delete from tsupplier"_qs);
    const IntakeStep step = take(u"beli#A1#3"_qs);
    EXPECT_EQ(step.result, IntakeResult::SetAside);
    // With no supplier row there is none to choose, so the message is refused and no header is
    // written.
    EXPECT_EQ(step.reason, u"Kode Supplier Belum Dipilih!"_qs);
    EXPECT_EQ(count(u"tbeli_m"_qs), 0);
}

TEST_P(DocumentMessages, WithoutOnlineSyncOnlyTheLocalDocumentsAreWritten)
{
    state().OnlineSync = false;
    ASSERT_EQ(take(u"beli#A1#3"_qs, u"m1"_qs).result, IntakeResult::Applied);
    ASSERT_EQ(take(u"opname#A1#4"_qs, u"m2"_qs).result, IntakeResult::Applied);
    EXPECT_EQ(count(u"tbeli_m"_qs), 1);
    EXPECT_EQ(count(u"topname_m"_qs), 1);
    // The purchase makes 13 and the count then sets 4; with online sync off nothing is queued for
    // other stations.
    EXPECT_EQ(stock(u"A1"_qs), Money(4));
    EXPECT_TRUE(queuedStatements().isEmpty());
}

// A bench or another thread runs the intake on a connection of its own with values of its own:
// nothing of it goes through the main connection (closed here) or the station's values, and a
// stanza delivered again is still applied once.
TEST_P(DocumentMessages, OnAConnectionOfItsOwnTheIntakeAppliesEachMessageOnce)
{
    // Closed so that any use of the main connection by the intake would fail.
    state().CN1.close();
    QStringList copies;
    // The station bundles the connection, a sink that collects the statements it would copy, its
    // code B9 and its host.
    const MessageStation station{
        db(), [&copies](const QString &sql) { copies << sql; }, u"B9"_qs, u"10.0.0.9-v1"_qs, 0, {}};
    const QString sender = u"toko2@localhost"_qs;
    QList<IncomingMessage> incoming = {receivedMessage(sender, u"beli#A1#3"_qs, u"m1"_qs),
                                       receivedMessage(sender, u"beli#A1#3"_qs, u"m1"_qs),
                                       receivedMessage(sender, u"opname#A1#20"_qs, u"m2"_qs)};
    QStringList answers;
    // The second m1 from the same sender is a repeat, yet it is answered just like the first.
    for (const IntakeResult expected :
         {IntakeResult::Applied, IntakeResult::Repeated, IntakeResult::Applied}) {
        const IntakeStep step = TakeOneStoreMessage(station, incoming, answers);
        EXPECT_EQ(step.result, expected) << step.reason.toStdString();
    }
    EXPECT_TRUE(incoming.isEmpty());
    EXPECT_EQ(answers, (QStringList{sender + u"=beli#A1#3  telah diproses..."_qs,
                                    sender + u"=beli#A1#3  telah diproses..."_qs,
                                    sender + u"=opname#A1#20  telah diproses..."_qs}));
    EXPECT_TRUE(state().OutgoingMessages.isEmpty());
    EXPECT_EQ(count(u"tbeli_m"_qs), 1);
    EXPECT_EQ(count(u"topname_m"_qs), 1);
    // Two records, one per distinct stanza; the repeat adds none.
    EXPECT_EQ(count(u"tpesanditerapkan"_qs), 2);
    // The count set A1 to 20 after the purchase made it 13.
    EXPECT_EQ(stock(u"A1"_qs), Money(20));
    for (const QString &table : {u"tbeli_m"_qs, u"topname_m"_qs})
        EXPECT_EQ(db().scalar(u"select host from "_qs + table).toString(), u"10.0.0.9-v1"_qs);
    const QString copied = copies.join(u'\n');
    for (const QString &key : {u"'B9-42'"_qs, u"'B9-6'"_qs})
        EXPECT_TRUE(copied.contains(key)) << key.toStdString() << "\n" << copied.toStdString();
    // Nothing is keyed with the main station's code B1.
    EXPECT_FALSE(copied.contains(u"'B1-"_qs)) << copied.toStdString();
    EXPECT_TRUE(queuedStatements().isEmpty());
}

// On MariaDB a count of A1 arrives while a till's sale of A1 holds the counter and waits for
// the member another window holds; that window lets go once the intake waits too. Both are
// saved, the count against the stock the sale left, and the message is acknowledged.
TEST_P(DocumentMessages, ACountMessageAndATillsSaleOfTheItemAtOnceBothSave)
{
    if (GetParam() != Protocol::MySql)
        GTEST_SKIP() << "SQLite saves one at a time";
    // The till's save below uses these station values, read here before the threads start.
    const StockContext station = StockContext::of(state());
    const qint64 intake = connectionId(state().CN1);
    std::promise<void> memberHeld;
    // The window thread holds the walk-in member's row in its own transaction until the intake's
    // connection is seen waiting, then commits.
    StationThread window(settings(), [&](Database &on) {
        // A separate connection observes the intake's lock wait.
        Database watcher(u"window-watcher"_qs);
        watcher.open(settings());
        // The member's row alone, not the counter a window's transaction takes first.
        Transaction held(on, Transaction::Counter::AtFirstCopy);
        on.exec(u"select idmember from tmember where idmember=:m for update"_qs,
                {{u":m"_qs, WalkInMember}});
        memberHeld.set_value();
        awaitLockWait(watcher, intake);
        held.commit();
    });
    // The till starts only once the member row is held, so its sale has to wait for it.
    memberHeld.get_future().wait();
    StationThread till(settings(), [&](Database &on) {
        SaleDocument sale;
        sale.memberId = WalkInMember;
        sale.memberName = u"UMUM"_qs;
        sale.saleDate = Clock::now();
        sale.dueDate = Clock::today();
        // The sale takes one A1, so the stock drops from 10 to 9 when it commits.
        sale.lines << newSaleLine(*readItem(on, u"A1"_qs), 1, u"Harga 1"_qs, Money(), true, u'T');
        TotalsInput in;
        in.memberId = sale.memberId;
        sale.totals = computeTotals(sale.lines, in);
        sale.payment.lines = {{u"TUNAI"_qs, sale.amountDue()}};
        // Saved on the till's own connection, with a sink that drops the copied statements.
        saveSale({on, [](const QString &) {}, station.branch, station.userId, station.hostId,
                  station.noStockCategories, station.now},
                 sale);
    });
    // The count is taken only once the till is seen blocked, so it starts while the sale holds the
    // counter.
    awaitLockWait(db(), till.connectionId());
    const IntakeStep step = take(u"opname#A1#20"_qs);
    window.join();
    till.join();
    EXPECT_EQ(window.failure(), QString());
    EXPECT_EQ(till.failure(), QString());
    EXPECT_EQ(step.result, IntakeResult::Applied) << step.reason.toStdString();
    EXPECT_EQ(state().OutgoingMessages,
              QStringList{u"toko2@localhost="_qs + acknowledgementOf(u"opname#A1#20 "_qs)});
    EXPECT_EQ(count(u"tjual_m"_qs), 1);
    // stokpc 9 is the stock the sale left, 10 less 1; the count then sets A1 to 20.
    EXPECT_EQ(money(u"select stokpc from topname_d"_qs), Money(9));
    EXPECT_EQ(stock(u"A1"_qs), Money(20));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DocumentMessages);

} // namespace
