#include "ReadBack.h"
#include "RemoteCommands.h"
#include "RemoteQueue.h"
#include "SalesSummaryRepair.h"
#include "ScriptedDialogs.h"
#include "SummarySales.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QDialog>
#include <QTimer>

#include <optional>

namespace {

using Fault = CentralEndpoint::Fault;

QString base64(const QString &sql)
{
    return QString::fromLatin1(sql.toUtf8().toBase64());
}

const QString AddFive = u"update tsawal set sawal=sawal+5 where userid='k1'"_qs;
const QString Double = u"update tsawal set sawal=sawal*2 where userid='k1'"_qs;
const QString AddOne = u"update tsawal set sawal=sawal+1 where userid='k1'"_qs;
const QString Failing = u"update tidakada set x=1"_qs;
// Longer than one line of Base64 (57 bytes).
const QString WordyAddFive =
    AddFive + u" and userid<>'seorang kasir yang tidak pernah bekerja di sini'"_qs;
// Some 100 KB of SQL text, as a price update for a large catalogue is.
const QString LargeAddFive = AddFive + u" and '"_qs + QString(100 * 1024, u'x') + u"'<>''"_qs;

// Base64 broken into lines as MIME encoders write it, each line break escaped as JSON.
QString base64InLines(const QString &sql)
{
    const QString whole = base64(sql);
    QStringList lines;
    for (qsizetype at = 0; at < whole.size(); at += 76)
        lines << whole.mid(at, 76);
    return lines.join(u"\\r\\n"_qs);
}

QString pollReply(const QString &array)
{
    return u"IDTRX = 9876543210 => "_qs + array;
}

class CommandPoll : public CashStation {
protected:
    void reset()
    {
        db().execute(u"delete from tantrian"_qs);
        db().execute(u"delete from tsawal"_qs);
        db().execute(u"insert into tsawal(userid,sawal) values('k1',100)"_qs);
        endpoint().central().execute(u"delete from tperintah"_qs);
        m_dialogs.clear();
    }
    qlonglong cash() { return count(u"select sawal from tsawal where userid='k1'"_qs); }
    QStringList centralCommandIds()
    {
        return column(endpoint().central(), u"select id from tperintah order by id"_qs);
    }
    void poll(BranchSync &sync)
    {
        const int before = replies();
        sync.Timer6Timer();
        ASSERT_TRUE(waitForReplies(before + 1, Patient.transferTimeoutMs));
    }
    // The summary checks that ended whole, as logged.
    qsizetype summaryChecks() const
    {
        return std::count_if(log().begin(), log().end(), [](const QString &l) {
            return l.startsWith(u"Ringkasan penjualan selesai diperiksa"_qs);
        });
    }
    bool logged(const QString &part) const
    {
        return std::any_of(log().begin(), log().end(),
                           [&](const QString &l) { return l.contains(part); });
    }

    ScriptedDialogs m_dialogs;
};

// Each poll reply and what it does to the local data and the queue.
TEST_P(CommandPoll, RepliesAndTheirEffect)
{
    struct PollCase {
        const char *name;
        QStringList commands; // left on the central database for B01
        QString canned;       // or this reply instead
        qlonglong cash;       // k1's opening cash afterwards (100 before)
        int deletionsQueued;
        QString shown;   // a dialog text, when one is expected
        QString logPart; // a text of the sync log, when one is expected
    } cases[] = {
        {"no command", {}, {}, 100, 0, {}, {}},
        {"one command", {AddFive}, {}, 105, 1, {}, {}},
        {"two commands, in the order given", {Double, AddOne}, {}, 201, 2, {}, {}},
        {"only two per poll", {AddOne, AddOne, AddOne}, {}, 102, 2, {}, {}},
        {"a command of some 100 KB, and the next", {LargeAddFive, AddOne}, {}, 106, 2, {}, {}},
        {"Base64 in lines",
         {},
         pollReply(u"[{\"perintah\":\""_qs + base64InLines(WordyAddFive) + u"\",\"id\":\"7\"}]"_qs),
         105,
         1,
         {},
         {}},
        {"an id given as a number",
         {},
         pollReply(u"[{\"perintah\":\""_qs + base64(AddFive) + u"\",\"id\":7}]"_qs),
         105,
         1,
         {},
         {}},
        {"an id that is not a whole number",
         {},
         pollReply(u"[{\"perintah\":\""_qs + base64(AddFive) + u"\",\"id\":\"7 or 1=1\"}]"_qs),
         100,
         0,
         {},
         u"bukan bilangan bulat"_qs},
        {"a fractional id",
         {},
         pollReply(u"[{\"perintah\":\""_qs + base64(AddFive) + u"\",\"id\":7.5}]"_qs),
         100,
         0,
         {},
         u"bukan bilangan bulat"_qs},
        {"first member not perintah",
         {},
         pollReply(u"[{\"id\":\"7\",\"perintah\":\""_qs + base64(AddFive) + u"\"}]"_qs),
         100,
         0,
         {},
         {}},
        {"not JSON",
         {},
         pollReply(u"[{\"perintah\":\"abc}]"_qs),
         100,
         0,
         u"info: Error parsing {\"perintah\":\"abc}"_qs,
         {}},
        {"not Base64",
         {},
         pollReply(u"[{\"perintah\":\"@@@\",\"id\":\"7\"}]"_qs),
         100,
         0,
         u"info: Error opening @@@"_qs,
         {}},
        {"not Base64, in lines",
         {},
         pollReply(u"[{\"perintah\":\"QUJD\\n@@@@\",\"id\":\"7\"}]"_qs),
         100,
         0,
         u"info: Error opening QUJD\n@@@@"_qs,
         {}},
        {"a failing command stops the reply",
         {Failing, AddFive},
         {},
         100,
         0,
         {},
         u"gagal dan dibatalkan"_qs},
        {"a write acknowledgement",
         {},
         u"IDTRX = 9876543210 => Execution successfully"_qs,
         100,
         0,
         {},
         {}},
        {"a reply for another id",
         {},
         u"IDTRX = 0000000001 => [{\"perintah\":\""_qs + base64(AddFive) + u"\",\"id\":\"7\"}]"_qs,
         100,
         0,
         {},
         {}},
    };
    for (const PollCase &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        for (const QString &sql : c.commands)
            endpoint().addCommand(Branch, sql);
        endpoint().addCommand(u"B02"_qs, AddFive); // another branch's
        if (!c.canned.isEmpty())
            endpoint().misbehave({Fault::Canned, c.canned});
        auto sync = makeSync(Patient);
        poll(*sync);

        EXPECT_EQ(cash(), c.cash);
        const QStringList ids = centralCommandIds();
        QStringList expected;
        for (int i = 0; i < c.deletionsQueued; ++i)
            expected << commandDeletion(c.canned.isEmpty() ? ids.at(i) : u"7"_qs);
        EXPECT_EQ(queuedStatements(db()), expected);
        EXPECT_EQ(m_dialogs.last(), c.shown);
        if (!c.logPart.isEmpty()) {
            EXPECT_TRUE(logged(c.logPart)) << log().join(u'\n').toStdString();
        }
    }
}

// MariaDB's TO_BASE64 breaks its text every 76 characters: the command is applied as written.
TEST_P(CommandPoll, ACommandWrittenWithToBase64IsApplied)
{
    reset();
    endpoint().central().execute(
        u"insert into tperintah(kodecabang,perintah) values(:b,to_base64(:s))"_qs,
        {{u":b"_qs, Branch}, {u":s"_qs, WordyAddFive}});
    ASSERT_TRUE(endpoint()
                    .central()
                    .scalar(u"select perintah from tperintah"_qs)
                    .toString()
                    .contains(u'\n'));
    auto sync = makeSync(Patient);
    poll(*sync);
    EXPECT_EQ(cash(), 105);
    EXPECT_EQ(m_dialogs.last(), QString());
    EXPECT_EQ(queuedStatements(db()).size(), 1) << "its central deletion";
}

TEST_P(CommandPoll, AnAppliedCommandRunsOnceAndIsDeletedCentrally)
{
    reset();
    endpoint().addCommand(Branch, AddFive);
    auto sync = makeSync(Patient);
    poll(*sync);
    poll(*sync); // the deletion has not reached the central database yet
    EXPECT_EQ(cash(), 105);
    EXPECT_EQ(queuedStatements(db()).size(), 1);

    sync->start();
    ASSERT_TRUE(
        waitWhileQueueMoves([&] { return count(u"select count(*) from tantrian"_qs) == 0; }));
    EXPECT_TRUE(centralCommandIds().isEmpty());
    EXPECT_EQ(cash(), 105);
}

// While the queue holds the central deletions back, the next poll still brings the
// commands after those applied, so none waits for the queue.
TEST_P(CommandPoll, CommandsAfterTheLastAppliedComeWhileItsDeletionWaits)
{
    reset();
    for (const QString &sql : {AddFive, Double, AddOne})
        endpoint().addCommand(Branch, sql);
    const QStringList ids = centralCommandIds();
    auto sync = makeSync(Patient);
    poll(*sync);
    poll(*sync);
    EXPECT_EQ(cash(), 211);
    EXPECT_EQ(queuedStatements(db()), (QStringList{commandDeletion(ids[0]), commandDeletion(ids[1]),
                                                   commandDeletion(ids[2])}));
    EXPECT_EQ(endpoint().received().last().sql,
              u"select perintah,id from tperintah where kodecabang='B01' and id>"_qs + ids[1]
                  + u" order by id limit 2"_qs);
    EXPECT_EQ(lastAppliedCommand(db()), ids[2]);
}

TEST_P(CommandPoll, NoPollWithSyncOffOrOffline)
{
    reset();
    endpoint().addCommand(Branch, AddFive);
    auto sync = makeSync(Patient);
    station().OnlineSync = false;
    sync->Timer6Timer();
    station().OnlineSync = true;
    station().InternetOnline = false;
    sync->Timer6Timer();
    settle(50);
    EXPECT_TRUE(endpoint().received().isEmpty());
}

// While a window holds the connection no poll goes, so a command is not fetched whole again and
// again; a poll's whole reply that came while a window held it is kept, and applied once, after the
// window lets go and never inside its transaction (rolled back here), unless it was kept past its
// time: then the next poll fetches the commands again.
TEST_P(CommandPoll, AReplyThatCameWhileAWindowUsedTheConnectionIsAppliedAfterIt)
{
    enum class Window { Transaction, Dialog };
    const struct {
        const char *name;
        Window window;
        bool replyOnItsWay; // when the window opened
        int keepReplyMs;
        int reads; // polls that reached central
    } cases[] = {
        {"a transaction opened before the poll", Window::Transaction, false, 60000, 1},
        {"a transaction opened while the reply came", Window::Transaction, true, 60000, 1},
        {"a dialog opened while the reply came", Window::Dialog, true, 60000, 1},
        {"a reply kept past its time", Window::Transaction, true, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        endpoint().addCommand(Branch, AddFive);
        SyncTimings timings = Patient;
        timings.keepReplyMs = c.keepReplyMs;
        auto sync = makeSync(timings);
        const qsizetype before = endpoint().reads().size();
        const qsizetype postponed = log().filter(u"ditunda sampai koneksi bebas"_qs).size();
        {
            if (c.replyOnItsWay)
                sync->Timer6Timer();
            const int replied = replies();
            std::optional<Transaction> transaction;
            QDialog dialog;
            if (c.window == Window::Transaction) {
                transaction.emplace(db());
            } else {
                dialog.setModal(true);
                dialog.show();
            }
            const qsizetype lines = log().size();
            sync->Timer6Timer();
            EXPECT_EQ(log().size(), lines) << "a poll went while the window held the connection";
            if (c.replyOnItsWay) {
                ASSERT_TRUE(waitForReplies(replied + 1));
                settle(50); // the kept reply's timer ticks meanwhile
            }
            EXPECT_EQ(cash(), 100);
        }
        EXPECT_EQ(log().filter(u"ditunda sampai koneksi bebas"_qs).size() - postponed,
                  c.replyOnItsWay ? 1 : 0);
        if (c.replyOnItsWay && c.reads == 1) {
            ASSERT_TRUE(waitFor([&] { return cash() != 100; }));
        } else {
            poll(*sync);
        }
        EXPECT_EQ(cash(), 105);
        EXPECT_EQ(endpoint().reads().size() - before, c.reads);
        EXPECT_EQ(logged(u"Perintah pusat ditunda lebih dari 0 detik, diambil lagi"_qs),
                  c.keepReplyMs == 0);
        EXPECT_EQ(queuedStatements(db()).size(), 1) << "the command's central deletion";
    }
}

// A write that is out holds no poll back: the command comes and is applied beside it.
TEST_P(CommandPoll, APollGoesBesideAWriteThatIsOut)
{
    reset();
    queueCash(u"k2"_qs, 10);
    endpoint().misbehave({Fault::Hang});
    auto sync = makeSync(Patient);
    sync->Timer3Timer();
    ASSERT_TRUE(waitFor([&] { return endpoint().received().size() == 1; }));
    endpoint().addCommand(Branch, AddFive);
    poll(*sync);
    EXPECT_EQ(cash(), 105);
    EXPECT_TRUE(sync->SyncBusy) << "the write is still out";
    EXPECT_EQ(endpoint().reads().size(), 1);
}

TEST_P(CommandPoll, ThePollAsksForThisBranchsFirstTwoCommands)
{
    station().BranchCode = u"B'01"_qs;
    auto sync = makeSync(Patient);
    poll(*sync);
    const CentralEndpoint::Received &request = endpoint().received().first();
    EXPECT_EQ(request.request, u"open"_qs);
    EXPECT_EQ(request.idtrx, u"9876543210"_qs);
    EXPECT_EQ(request.sql,
              u"select perintah,id from tperintah where kodecabang='B''01' order by id limit 2"_qs);
}

// A command that writes the sales, however it names their tables, commits on its own with the
// queued deletion of it; the summary is then checked beside the window while a till saves on
// another connection (the command itself, queueing a row, waits for a till's open save as every
// queued write does). Afterwards the summary and its day totals equal their rebuild and the
// check is no longer due.
TEST_P(CommandPoll, ACommandWritingSalesLeavesTheSummaryEqualToItsRebuild)
{
    createLocalTables(QStringList{u"tjual_m"_qs, u"tjual_d"_qs} + SalesSummaryTables);
    db().execute(u"update tnomor set nojual=10"_qs);
    const QDate first(2026, 3, 10);
    insertSummarySales(db(), first, 2);
    Database till(u"till"_qs);
    till.open(localSettings());
    const struct {
        const char *name;
        QString sql;
        bool checked;
    } cases[] = {
        {"a line's quantity", u"update `tjual_d` set jumlah=5 where nojual=1"_qs, true},
        {"a range of sales cancelled",
         u"UPDATE tjual_m SET sts='Dibatalkan' WHERE nojual between 1 and 2"_qs, true},
        {"another table", AddFive, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        endpoint().addCommand(Branch, c.sql);
        const QString id = centralCommandIds().value(0);
        const QStringList before = salesSummaryRows(db());
        const qsizetype checksBefore = summaryChecks();
        auto sync = makeSync(Patient);
        poll(*sync);
        EXPECT_EQ(queuedStatements(db()), QStringList{commandDeletion(id)});
        const qint64 sold = saveTillSale(till, first, u"A"_qs, 1);
        EXPECT_EQ(waitFor([&] { return summaryChecks() > checksBefore; }, c.checked ? 60000 : 200),
                  c.checked)
            << log().join(u'\n').toStdString();
        EXPECT_EQ(count(u"select count(*) from tjual_m where nojual="_qs + QString::number(sold)),
                  1);
        EXPECT_FALSE(summaryCheckDue(db()));
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
        EXPECT_NE(salesSummaryRows(db()), before);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(CommandPoll);

} // namespace
