#include "BackgroundGuard.h"
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;

// The branch keeps suppliers, each write with its central copy, against an endpoint that
// runs every request it gets: nothing on the central side skips a repeated write, so what
// the branch does about a lost or late reply is all that keeps the copy right.
class SupplierLink : public SyncStation {
protected:
    void SetUp() override
    {
        m_centralTables = {u"tsupplier"_qs, u"tperintah"_qs};
        SyncStation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLocalTables({u"tsupplier"_qs});
        endpoint().setSkipRepeats(false);
    }

    QString central(const QString &code) { return quoted(Branch + u'-' + code); }
    void write(const QString &local, const Binds &binds, const QString &centralCopy)
    {
        Transaction t(db());
        db().execute(local, binds);
        station().QueueRemoteSql(centralCopy);
        t.commit();
    }
    void insert(const QString &code, const QString &name)
    {
        write(u"insert into tsupplier(kodesupplier,namasupplier) values(:k,:n)"_qs,
              {{u":k"_qs, code}, {u":n"_qs, name}},
              u"insert into tsupplier(kodesupplier,namasupplier,kodecabang) values("_qs
                  + central(code) + u',' + quoted(name) + u',' + quoted(Branch) + u')');
    }
    void rename(const QString &code, const QString &newCode, const QString &name)
    {
        write(u"update tsupplier set kodesupplier=:k,namasupplier=:n where kodesupplier=:o"_qs,
              {{u":k"_qs, newCode}, {u":n"_qs, name}, {u":o"_qs, code}},
              u"update tsupplier set kodesupplier="_qs + central(newCode) + u",namasupplier="_qs
                  + quoted(name) + u" where kodesupplier="_qs + central(code));
    }
    void remove(const QString &code)
    {
        write(u"delete from tsupplier where kodesupplier=:k"_qs, {{u":k"_qs, code}},
              u"delete from tsupplier where kodesupplier="_qs + central(code));
    }

    // "<central code>=<name>" of every supplier, sorted.
    static QStringList rows(Database &db, const QString &prefix)
    {
        QStringList rows;
        QSqlQuery q = db.exec(u"select kodesupplier,namasupplier from tsupplier"_qs);
        while (q.next())
            rows << prefix + q.value(0).toString() + u'=' + q.value(1).toString();
        rows.sort();
        return rows;
    }
    QStringList branchRows() { return rows(db(), Branch + u'-'); }
    QStringList centralRows() { return rows(endpoint().central(), {}); }
    // A link that only sends, so that no poll takes a fault meant for a write.
    std::unique_ptr<BranchSync> sender(SyncTimings timings = Patient)
    {
        auto sync = makeSync(timings);
        sync->Timer3->start();
        return sync;
    }
    qlonglong sends()
    {
        const auto &all = endpoint().received();
        return std::count_if(all.begin(), all.end(), [](const CentralEndpoint::Received &r) {
            return r.request == u"exec"_qs;
        });
    }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
    bool drained()
    {
        return waitWhileQueueMoves([&] { return queueLength() == 0; });
    }
    // "Buang" on the held row: false when it is refused because a try of it is out.
    bool drop(qint64 held, const QDateTime &pressed)
    {
        try {
            dropHeldRow(db(), held, heldRowMayHaveRun(db(), held), u"admin"_qs, pressed);
            return true;
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), u"Data ini sedang dicoba kirim; coba lagi sebentar lagi"_qs);
            return false;
        }
    }
    // Sends that ended with no whole reply, each logged as going again later.
    qsizetype unanswered() const { return log().filter(u"Belum terkirim"_qs).size(); }
    QStringList failedStatements()
    {
        QStringList statements;
        for (const FailedRow &row : openFailedRows(db()))
            statements << row.statement;
        return statements;
    }
};

// A passing failure holds the row first; it goes again and the queue keeps its order.
TEST_P(SupplierLink, ATransientErrorThenRecovery)
{
    insert(u"S1"_qs, u"Satu"_qs);
    remove(u"S1"_qs);
    for (const CentralEndpoint::Behaviour &b :
         {CentralEndpoint::Behaviour{Fault::Failed, u"1213"_qs},
          {Fault::ErrorPage},
          {Fault::Failed, u"2013"_qs}})
        endpoint().misbehave(b);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_TRUE(centralRows().isEmpty()) << "the delete overtook the insert";
    EXPECT_TRUE(failedStatements().isEmpty());
    EXPECT_EQ(endpoint().executedWrites(), 2);
}

// Every error that says the central server could not be reached, went away or was busy
// holds the row first; it goes again and the queue keeps its order.
TEST_P(SupplierLink, EveryPassingErrorKeepsTheRowFirst)
{
    const char *numbers[] = {"1040", "1053", "1203", "1205", "1213", "1927",
                             "2002", "2003", "2005", "2006", "2013", "2055"};
    insert(u"S1"_qs, u"Satu"_qs);
    remove(u"S1"_qs);
    insert(u"S2"_qs, u"Dua"_qs);
    for (const char *number : numbers)
        endpoint().misbehave({Fault::Failed, QString::fromLatin1(number)});
    auto sync = sender();
    ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }));
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_FALSE(heldQueueRow(db()));
    EXPECT_EQ(endpoint().executedWrites(), 3);
}

// A refusal stops the queue at that row: nothing behind it goes, so no later write passes
// it. Sent again in place once the cause is fixed centrally, it runs first and the rest in
// order behind it.
TEST_P(SupplierLink, ARefusalStopsTheQueueUntilSentAgainInPlace)
{
    insert(u"S1"_qs, u"Satu"_qs);
    rename(u"S1"_qs, u"S2"_qs, u"Dua"_qs);
    insert(u"S3"_qs, u"Tiga"_qs);
    remove(u"S3"_qs);
    endpoint().misbehave({CentralEndpoint::Behaviour{}});
    endpoint().misbehave({Fault::Failed, u"1452"_qs});
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    settle(100);
    EXPECT_EQ(queueLength(), 3) << "a row went past the refused one";
    EXPECT_EQ(sends(), 2);
    const FailedRow held = *heldQueueRow(db());
    EXPECT_TRUE(held.statement.startsWith(u"update tsupplier set kodesupplier='B01-S2'"_qs));
    EXPECT_TRUE(held.reason.contains(u"ERROR 1452"_qs));
    EXPECT_EQ(queueState(db()).waiting, 3);
    EXPECT_TRUE(queueState(db()).held);

    releaseHeldRow(db(), held.id);
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_EQ(sends(), 5);
    EXPECT_TRUE(failedStatements().isEmpty());
}

// Dropped, the refused row is kept with who dropped it, and the rows behind it go.
TEST_P(SupplierLink, ADroppedRefusalLetsTheRestGo)
{
    insert(u"S1"_qs, u"Satu"_qs);
    station().QueueRemoteSql(u"update tidakada set x=1"_qs);
    insert(u"S3"_qs, u"Tiga"_qs);
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    const FailedRow held = *heldQueueRow(db());
    EXPECT_EQ(held.statement, u"update tidakada set x=1"_qs);
    dropHeldRow(db(), held.id, held.mayHaveRun, u"admin"_qs, Clock::now());
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal"_qs), QStringList{u"buang"_qs});
    EXPECT_EQ(column(db(), u"select userid from tantriangagal"_qs), QStringList{u"admin"_qs});
    EXPECT_THROW(dropHeldRow(db(), held.id, held.mayHaveRun, u"admin"_qs, Clock::now()), DbError);
}

// A central database older than the branch (unknown column, no such table) stops the queue
// with the upgrade named; the row goes again by itself, and once the central database is
// upgraded the queue goes on in order without anyone.
TEST_P(SupplierLink, ACentralDatabaseBehindStopsTheQueueUntilItIsUpgraded)
{
    endpoint().central().execDirect(u"alter table tsupplier drop column alamat"_qs);
    insert(u"S1"_qs, u"Satu"_qs);
    write(u"update tsupplier set alamat='Jalan' where kodesupplier='S1'"_qs, {},
          u"update tsupplier set alamat='Jalan' where kodesupplier="_qs + central(u"S1"_qs));
    remove(u"S1"_qs);
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    const FailedRow held = *heldQueueRow(db());
    EXPECT_TRUE(held.reason.contains(u"ERROR 1054"_qs));
    EXPECT_TRUE(refusalAdvice(held.reason).contains(u"--upgrade-central-database"_qs));
    ASSERT_TRUE(waitFor([&] { return sends() >= 3; })) << "the row was not tried again";
    EXPECT_EQ(queueLength(), 2);

    endpoint().central().execDirect(u"alter table tsupplier add column alamat varchar(255)"_qs);
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_EQ(endpoint().executedWrites(), 3);
}

// "Buang" on a row whose self-retry is out could record as dropped a write that runs
// centrally: it is refused until the try's reply is due, also when its sender stopped. Under
// MariaDB the mark and the drop read the server's clock, so a station whose clock runs ahead
// of the sender's by more than the time-out is refused too; SQLite has no server clock.
TEST_P(SupplierLink, ARowIsNotDroppedWhileATryOfItIsOut)
{
    endpoint().central().execDirect(u"alter table tsupplier drop column alamat"_qs);
    write(u"update tsupplier set alamat='Jalan'"_qs, {}, u"update tsupplier set alamat='Jalan'"_qs);
    endpoint().misbehave({Fault::Failed, u"1054"_qs});
    endpoint().misbehave({Fault::Hang});
    const SyncTimings timings = ShortDeadline;
    auto sync = sender(timings);
    ASSERT_TRUE(waitFor([&] { return sends() == 2; })) << "the row was not tried again";
    const qint64 held = heldQueueRow(db())->id;
    // Past the mark: the time-out, the second it outlasts it by, and its rounding up.
    const QDateTime ahead = Clock::now().addMSecs(timings.transferTimeoutMs + 3000);
    EXPECT_FALSE(drop(held, Clock::now())) << "dropped while a try was out";
    if (GetParam() == Protocol::MySql) {
        EXPECT_FALSE(drop(held, ahead)) << "dropped on a clock ahead of the sender's";
    }
    sync.reset(); // stopped mid-try: its mark expires with the transfer time-out
    bool dropped = false;
    ASSERT_TRUE(waitFor([&] { return dropped || (dropped = drop(held, ahead)); }));
    EXPECT_EQ(queueLength(), 0);
    EXPECT_EQ(column(db(), u"select tindakan from tantriangagal"_qs), QStringList{u"buang"_qs});
}

// A try has one deadline from its start to its reply's last byte: a reply that comes a byte
// at a time, each within the time-out of the last, is cut there and the try is unanswered.
// "Buang" is refused for as long as the try is out, and only then.
TEST_P(SupplierLink, ATryAnsweredAByteAtATimeEndsAtItsDeadline)
{
    endpoint().central().execDirect(u"alter table tsupplier drop column alamat"_qs);
    write(u"update tsupplier set alamat='Jalan'"_qs, {}, u"update tsupplier set alamat='Jalan'"_qs);
    endpoint().misbehave({Fault::Failed, u"1054"_qs});
    endpoint().misbehave({Fault::Trickled, {}, 200}); // the whole reply would take some 30 s
    SyncTimings timings = ShortDeadline;
    timings.resendMs = timings.retryCapMs = 600000; // no try after the one cut
    auto sync = sender(timings);
    ASSERT_TRUE(waitFor([&] { return sends() == 2; })) << "the row was not tried again";
    const qint64 held = heldQueueRow(db())->id;
    EXPECT_FALSE(drop(held, Clock::now())) << "dropped while a try was out";
    bool dropped = false;
    ASSERT_TRUE(waitFor([&] {
        if (dropped || !drop(held, Clock::now()))
            return dropped;
        EXPECT_EQ(unanswered(), 1) << "dropped while its try was still out";
        return dropped = true;
    }));
    EXPECT_EQ(queueLength(), 0);
    EXPECT_EQ(log().filter(u"Ditolak database pusat"_qs).size(), 1) << "the cut reply was read";
}

// Replies in other framings a web server may use, and interim replies ahead of the final one,
// are read as whole replies: the write is delivered by its one send.
TEST_P(SupplierLink, EveryFramingOfAReplyIsRead)
{
    const struct {
        const char *name;
        CentralEndpoint::Behaviour reply;
    } cases[] = {
        {"chunked", {Fault::Chunked}},
        {"bare line feeds", {Fault::BareLineFeeds}},
        {"chunked, a byte at a time", {Fault::Chunked, {}, 2}},
        {"bare line feeds, a byte at a time", {Fault::BareLineFeeds, {}, 2}},
        {"interim replies first", {Fault::Interim}},
        {"interim replies first, a byte at a time", {Fault::Interim, {}, 2}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qlonglong before = sends();
        insert(u"S"_qs + QString::number(++n), u"Nama"_qs);
        endpoint().misbehave(c.reply);
        auto sync = sender();
        ASSERT_TRUE(drained());
        EXPECT_EQ(sends() - before, 1);
        EXPECT_EQ(centralRows(), branchRows());
    }
    EXPECT_EQ(unanswered(), 0);
}

// A reply past its size cap ends the send unanswered long before the deadline; the row,
// which may have run, goes again and is delivered.
TEST_P(SupplierLink, AnEndlessReplyIsCutAtItsCap)
{
    insert(u"S1"_qs, u"Satu"_qs);
    endpoint().misbehave({Fault::Endless});
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return unanswered() == 1; }));
    ASSERT_TRUE(drained());
    EXPECT_EQ(sends(), 2);
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty());
}

// The first send ran but its reply was lost; the next send meets the row's own key. A
// connection closed after the run is such a send too: the network layer does not send the
// request again by itself, whose duplicate key would then read as a refusal.
TEST_P(SupplierLink, ALostReplyThenADuplicateKeyCountsAsDelivered)
{
    int n = 0;
    for (const Fault lost : {Fault::RunThenHang, Fault::RunThenClose}) {
        SCOPED_TRACE(lost == Fault::RunThenHang ? "no answer" : "connection closed");
        const qlonglong before = sends();
        const int answered = replies();
        insert(u"S"_qs + QString::number(++n), u"Satu"_qs);
        endpoint().misbehave({lost});
        auto sync = sender(ShortDeadline); // the lost reply ends at the deadline
        ASSERT_TRUE(waitFor([&] { return replies() > answered; }));
        EXPECT_EQ(sends() - before, 1) << "one send went over the wire more than once";
        EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 1) << "not counted as may have run";
        ASSERT_TRUE(drained());
        EXPECT_EQ(centralRows(), branchRows());
        EXPECT_TRUE(failedStatements().isEmpty());
        EXPECT_EQ(sends() - before, 2);
    }
}

// A held row says whether a send of it may have run, which "Buang" tells the user: a refusal
// naming an error number proves only that send did not run.
TEST_P(SupplierLink, AHeldRowSaysWhetherASendOfItMayHaveRun)
{
    const struct {
        const char *name;
        QList<CentralEndpoint::Behaviour> replies;
        bool mayHaveRun;
    } cases[] = {
        {"refused with a number", {{Fault::Failed, u"1452"_qs}}, false},
        {"refused without a number", {{Fault::Reject}}, true},
        {"a lost reply, then refused with a number",
         {{Fault::RunThenHang}, {Fault::Failed, u"1452"_qs}},
         true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        insert(u"S"_qs + QString::number(++n), u"Nama"_qs);
        for (const CentralEndpoint::Behaviour &b : c.replies)
            endpoint().misbehave(b);
        auto sync = sender(ShortDeadline); // a lost reply ends at the deadline
        ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
        EXPECT_EQ(heldQueueRow(db())->mayHaveRun, c.mayHaveRun);
        sync.reset();
        db().execute(u"delete from tantrian"_qs);
    }
}

// A duplicate key on a row's first send is the central database refusing it.
TEST_P(SupplierLink, ADuplicateKeyOnTheFirstSendIsARefusal)
{
    endpoint().central().execute(
        u"insert into tsupplier(kodesupplier,namasupplier,kodecabang) values('B01-S1','Lama','B01')"_qs);
    insert(u"S1"_qs, u"Satu"_qs);
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    EXPECT_TRUE(heldQueueRow(db())->reason.contains(u"ERROR 1062"_qs));
}

// A duplicate key is the earlier send's own write only when that send may have run (its
// outcome unknown); a reply that names the row and an error proves the send did not run,
// so a duplicate key after it, after "Kirim Ulang" or after the self-retry of a central
// database behind, is another row's: a refusal, and the central row is left as it was.
TEST_P(SupplierLink, ADuplicateKeyCountsAsDeliveredOnlyAfterASendThatMayHaveRun)
{
    const struct {
        const char *name;
        QList<CentralEndpoint::Behaviour> before; // the replies ahead of the duplicate key
        bool sentAgainByUser;                     // "Kirim Ulang" after the first refusal
        bool delivered;
        bool refusedConnectionFirst = false; // the endpoint is down for the first send
    } cases[] = {
        {"refused, then sent again in place", {}, true, false},
        {"a passing error first", {{Fault::Failed, u"1205"_qs}}, false, false},
        {"a refused connection first", {{Fault::Failed, u"2002"_qs}}, false, false},
        {"a central database behind first", {{Fault::Failed, u"1054"_qs}}, false, false},
        {"the endpoint refusing the connection first", {}, false, false, true},
        {"a lost reply first", {{Fault::RunThenHang}}, false, true},
        {"a lost reply, then a passing error",
         {{Fault::RunThenHang}, {Fault::Failed, u"1205"_qs}},
         false,
         true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = u"S"_qs + QString::number(++n);
        const bool ranBefore = !c.before.isEmpty() && c.before.first().fault == Fault::RunThenHang;
        if (!ranBefore)
            endpoint().central().execute(
                u"insert into tsupplier(kodesupplier,namasupplier,kodecabang) values(:k,'Lama',:b)"_qs,
                {{u":k"_qs, Branch + u'-' + code}, {u":b"_qs, Branch}});
        for (const CentralEndpoint::Behaviour &b : c.before)
            endpoint().misbehave(b);
        insert(code, u"Baru"_qs);
        const qsizetype unansweredBefore = unanswered();
        if (c.refusedConnectionFirst)
            endpoint().stop();
        auto sync = sender(ShortDeadline); // a lost reply ends at the deadline
        if (c.refusedConnectionFirst) {
            ASSERT_TRUE(waitFor([&] { return unanswered() > unansweredBefore; }));
            endpoint().restart();
        }
        const auto heldAtDuplicate = [&] {
            const std::optional<FailedRow> held = heldQueueRow(db());
            return held && held->reason.contains(u"ERROR 1062"_qs);
        };
        if (c.delivered) {
            ASSERT_TRUE(drained());
        } else {
            ASSERT_TRUE(waitFor(heldAtDuplicate));
            if (c.sentAgainByUser) {
                const qlonglong sent = sends();
                releaseHeldRow(db(), heldQueueRow(db())->id);
                ASSERT_TRUE(waitFor([&] { return sends() > sent && heldAtDuplicate(); }));
            }
            settle(50);
            EXPECT_EQ(queueLength(), 1) << "the refused row left the queue";
            EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 0);
            db().execute(u"delete from tantrian"_qs);
        }
        EXPECT_EQ(endpoint()
                      .central()
                      .scalar(u"select namasupplier from tsupplier where kodesupplier=:k"_qs,
                              {{u":k"_qs, Branch + u'-' + code}})
                      .toString(),
                  c.delivered ? u"Baru"_qs : u"Lama"_qs);
        EXPECT_TRUE(failedStatements().isEmpty());
    }
}

// The mark that a send may have run is stored before every request, a resend too: a
// passing error clears it again, and the resend in flight has it once more.
TEST_P(SupplierLink, EveryRequestGoesWithItsRowMarkedAsMayHaveRun)
{
    insert(u"S1"_qs, u"Satu"_qs);
    endpoint().misbehave({Fault::Failed, u"1205"_qs});
    endpoint().misbehave({Fault::Hang});
    auto sync = sender(ShortDeadline); // the resend in flight ends at the deadline
    ASSERT_TRUE(waitFor([&] { return sends() == 1 && replies() == 1; }));
    EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 0);
    ASSERT_TRUE(waitFor([&] { return sends() == 2; }));
    EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 1);
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
}

// A reply slower than the time-out is a failed try; within it, the request is awaited and
// nothing is sent next to it.
TEST_P(SupplierLink, ASlowReply)
{
    const struct {
        const char *name;
        int delayMs;
        SyncTimings timings;
        int requests;
    } cases[] = {{"within the time-out", 250, Patient, 1},
                 {"past the time-out", PastTheDeadlineMs, ShortDeadline, 2}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qlonglong before = sends();
        insert(u"S"_qs + QString::number(++n), u"Nama"_qs);
        endpoint().misbehave({Fault::Late, {}, c.delayMs});
        auto sync = sender(c.timings);
        ASSERT_TRUE(drained());
        EXPECT_EQ(sends() - before, c.requests);
        EXPECT_EQ(centralRows(), branchRows());
        EXPECT_TRUE(failedStatements().isEmpty());
    }
}

// The program ends while a row is out; after the start the row is known as sent before.
TEST_P(SupplierLink, ARestartWithARowInFlight)
{
    insert(u"S1"_qs, u"Satu"_qs);
    endpoint().misbehave({Fault::RunThenHang});
    {
        auto sync = sender();
        ASSERT_TRUE(waitFor([&] { return endpoint().executedWrites() == 1; }));
    }
    EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 1);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty());
}

// A dialog left open (a login prompt) stops neither the sending nor the deleting; the
// remote commands still wait for it to close.
TEST_P(SupplierLink, RowsDrainWhileAModalDialogIsOpen)
{
    insert(u"S1"_qs, u"Satu"_qs);
    rename(u"S1"_qs, u"S2"_qs, u"Dua"_qs);
    endpoint().addCommand(Branch, u"update tsupplier set namasupplier='Pusat'"_qs);
    QDialog prompt;
    prompt.setWindowModality(Qt::ApplicationModal);
    prompt.show();
    ASSERT_FALSE(backgroundSqlAllowed(db()));
    auto sync = makeSync();
    sync->start();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_EQ(count(u"select count(*) from tsupplier where namasupplier='Pusat'"_qs), 0);
    prompt.hide();
    ASSERT_TRUE(waitFor([&] {
        return count(u"select count(*) from tsupplier where namasupplier='Pusat'"_qs) == 1;
    }));
}

// A row queued before the size check, too long for any web server, stops the queue unsent.
TEST_P(SupplierLink, AnOversizedRowFromBeforeStopsTheQueueUnsent)
{
    const QString statement = u"update tsupplier set alamat='"_qs + QString(9000, u'a')
                              + u"' where kodesupplier='B01-S1'"_qs;
    db().execute(
        u"insert into tantrian(idtrx,teks) values('0000000001',:t)"_qs,
        {{u":t"_qs, syncRequestUrl(station().BaseUrl, statement, u"exec"_qs, u"0000000001"_qs)}});
    insert(u"S1"_qs, u"Satu"_qs);
    auto sync = sender();
    ASSERT_TRUE(waitFor([&] { return heldQueueRow(db()).has_value(); }));
    EXPECT_EQ(heldQueueRow(db())->statement, statement);
    settle(50);
    EXPECT_EQ(sends(), 0);
}

// Many writes of every kind while the endpoint fails in every way and stops for a while:
// afterwards the central rows are the branch's.
TEST_P(SupplierLink, CentralRowsEqualTheBranchsAfterwards)
{
    for (const CentralEndpoint::Behaviour &b : {CentralEndpoint::Behaviour{Fault::Hang},
                                                {Fault::RunThenHang},
                                                {Fault::Late, {}, PastTheDeadlineMs},
                                                {Fault::Failed, u"1205"_qs},
                                                {Fault::ErrorPage},
                                                {Fault::OtherId},
                                                {Fault::Late, {}, 100},
                                                {Fault::RunThenHang}})
        endpoint().misbehave(b);
    auto sync = makeSync(ShortDeadline); // the replies held back end at the deadline
    sync->start();
    for (int n = 1; n <= 60; ++n) {
        const QString code = u"S"_qs + QString::number(n);
        insert(code, u"Nama "_qs + code);
        if (n % 3 == 0)
            rename(code, code + u"x"_qs, u"Baru "_qs + code);
        if (n % 4 == 0)
            remove(n % 3 == 0 ? code + u"x"_qs : code);
        if (n % 5 == 0)
            insert(code + u"y"_qs, u"Lagi"_qs);
        if (n % 10 == 0)
            settle(20);
        if (n == 30) {
            endpoint().stop();
            settle(100);
            endpoint().restart();
            endpoint().misbehave({Fault::RunThenHang});
        }
    }
    ASSERT_TRUE(waitWhileQueueMoves([&] { return queueLength() == 0; }))
        << queueLength() << " rows still queued";
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty()) << failedStatements().join(u'\n').toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SupplierLink);

} // namespace
