/*
 * Checks how the main window, built over a station folder, takes part in the link to the central
 * database and in the queue of statements kept for it. prepareStation and the MainWindowQueue
 * fixture each write a fresh SQLite database and a Setting.ini into a temporary folder, and
 * TFutama is then constructed over that folder and must report DbReady. The tests call the
 * window's handlers directly (Timer1Timer, Timer6Timer, ApplyAccessRights, decideRestoredQueue)
 * instead of waiting for timers. They read the outcome back from the tantrian table, the status
 * labels, and the dialogs scripted through ScriptedDialogs or ModalScript.
 */
#include "FailedRows.h"
#include "IniFile.h"
#include "ModalScript.h"
#include "NewDatabase.h"
#include "RestoredQueue.h"
#include "ScriptedDialogs.h"
#include "SyncStation.h"
#include "UUtama.h"
#include "uperingatan.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A fresh SQLite database in the folder and its Setting.ini, for a station of that role.
void prepareStation(const QTemporaryDir &folder, const char *role, const char *online)
{
    ConnectionSettings settings;
    settings.database = folder.filePath(u"verdan.db"_qs);
    createDatabase(settings, u"rahasia"_qs, false);
    // DB holds only the file name, matching the file just created in the same folder. The role
    // goes under Binding/sts and the online flag under Koneksi/KonekDBweb; these are the two
    // inputs the cases below vary.
    IniFile ini(IniFile::pathIn(folder.path()));
    const QString conn = u"Koneksi"_qs;
    ini.setValue(conn, u"prot"_qs, u"sqlite-3"_qs);
    ini.setValue(conn, u"DB"_qs, u"verdan.db"_qs);
    ini.setValue(conn, u"KonekDB"_qs, u"Yes"_qs);
    ini.setValue(conn, u"KonekDBweb"_qs, QString::fromLatin1(online));
    ini.setValue(conn, u"Urlweb"_qs, u"http://127.0.0.1:9/sinkron.php"_qs);
    ini.setValue(conn, u"KDCabang"_qs, u"B01"_qs);
    ini.setValue(u"Binding"_qs, u"sts"_qs, QString::fromLatin1(role));
}

// The main window starts the link only on the Server station with online sync; every
// station queues.
TEST(MainWindowSync, OnlyTheServerStationWithOnlineSyncRunsTheLink)
{
    // The three rows separate the two settings. A Client with "Yes" queues but gets no Sync, and a
    // Server with "No" does neither. So the link needs both Server and "Yes", while queueing
    // follows the online flag alone.
    const struct {
        const char *role;
        const char *online;
        bool runsLink;
        bool queues;
    } cases[] = {
        {"Server", "Yes", true, true},
        {"Client", "Yes", false, true},
        {"Server", "No", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.online);
        // Each case gets its own folder and window, so neither a queued row nor a Sync object
        // carries over into the next case.
        QTemporaryDir folder;
        prepareStation(folder, c.role, c.online);
        ScriptedDialogs dialogs;
        TFutama window(folder.path());
        ASSERT_TRUE(window.DbReady) << dialogs.shown().join(u'\n').toStdString();

        // Sync stays null unless the link runs, so its pointer doubles as the check and as the
        // guard for the timer checks below.
        EXPECT_EQ(window.Sync != nullptr, c.runsLink);
        if (window.Sync) {
            EXPECT_TRUE(window.Sync->Timer3->isActive());
            EXPECT_TRUE(window.Sync->Timer6->isActive());
            // InternetOnline is set by hand and Timer6Timer is called directly, so no real
            // connection or timer wait is needed. The request it writes to Memo1 is expected to
            // carry the open request and its idtrx.
            window.InternetOnline = true;
            window.Sync->Timer6Timer();
            EXPECT_TRUE(window.Memo1->toPlainText().contains(u"&request=open&idtrx=9876543210"_qs));
        }
        // The statement is queued through the shared mainState() rather than the window. The count
        // then shows whether queueing is on for this station: 1 row when it queues, 0 when it does
        // not.
        mainState().QueueRemoteSql(u"delete from tsawal where id=1"_qs);
        EXPECT_EQ(window.CN1.scalar(u"select count(*) from tantrian"_qs).toInt(), c.queues ? 1 : 0);
    }
}

// The sales summary's check after a central command takes minutes on a busy year: its text
// shows beside the status labels, which stay in view and keep following the queue.
TEST(MainWindowSync, TheStatusLabelsStayInViewWhileTheSummaryIsChecked)
{
    QTemporaryDir folder;
    prepareStation(folder, "Server", "Yes");
    ScriptedDialogs dialogs;
    TFutama window(folder.path());
    ASSERT_TRUE(window.DbReady) << dialogs.shown().join(u'\n').toStdString();
    ASSERT_TRUE(window.Sync);
    window.show();
    const QList<QLabel *> labels{window.lbljmlantrian, window.lblKonekint, window.lblKonekdb,
                                 window.lblLogin, window.lblHost};
    EXPECT_FALSE(window.lblPeriksaRingkasan->isVisible());

    // Emitting summaryChecking by hand stands in for the link starting and ending its check. The
    // extra label appears with its text on true and hides on false.
    Q_EMIT window.Sync->summaryChecking(true);
    EXPECT_TRUE(window.lblPeriksaRingkasan->isVisible());
    EXPECT_EQ(window.lblPeriksaRingkasan->text(), u"Memeriksa ringkasan penjualan..."_qs);
    // Two rows are queued and Timer1Timer is called once. The count is produced beside the window,
    // so waitUntil polls until the label reads 2 instead of checking right away.
    for (int n = 1; n <= 2; ++n)
        window.QueueRemoteSql(u"delete from tsawal where id=%1"_qs.arg(n));
    window.Timer1Timer();
    EXPECT_TRUE(
        waitUntil([&] { return window.lbljmlantrian->text() == u"Pending Records = 2"_qs; }));
    // Each of the five status labels must stay visible both while the check label shows and after
    // it hides.
    for (QLabel *label : labels)
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();

    Q_EMIT window.Sync->summaryChecking(false);
    EXPECT_FALSE(window.lblPeriksaRingkasan->isVisible());
    for (QLabel *label : labels)
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
}

// A main window on a fresh SQLite database, a level-1 user logged in.
class MainWindowQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConnectionSettings settings;
        settings.database = folder.filePath(u"verdan.db"_qs);
        createDatabase(settings, u"rahasia"_qs, false);
        {
            // This ini sets KonekDBweb to "Yes" with no Binding/sts role. The first test's cases
            // show that the online flag alone turns queueing on, so the three rows queued below
            // land in tantrian.
            IniFile ini(IniFile::pathIn(folder.path()));
            ini.setValue(u"Koneksi"_qs, u"prot"_qs, u"sqlite-3"_qs);
            ini.setValue(u"Koneksi"_qs, u"DB"_qs, u"verdan.db"_qs);
            ini.setValue(u"Koneksi"_qs, u"KonekDB"_qs, u"Yes"_qs);
            ini.setValue(u"Koneksi"_qs, u"KonekDBweb"_qs, u"Yes"_qs);
            ini.setValue(u"Koneksi"_qs, u"KDCabang"_qs, u"B01"_qs);
        }
        window = std::make_unique<TFutama>(folder.path());
        ASSERT_TRUE(window->DbReady);
        window->UserLevel = u"1"_qs;
        window->UserId = u"admin"_qs;
        // Three rows are queued before every test. The tests take the lowest id as the head of the
        // queue, the row whose hold stops it.
        for (int n = 1; n <= 3; ++n)
            window->QueueRemoteSql(u"delete from tsawal where id=%1"_qs.arg(n));
    }
    // "Pending Records" comes to say it: the count is read beside the window.
    bool showsPending(const QString &text)
    {
        // Gives false if waitUntil stops before the label shows exactly that text. Callers wrap it
        // in EXPECT_TRUE, so a wrong text fails the test.
        return waitUntil([&] { return window->lbljmlantrian->text() == text; });
    }
    qlonglong queued()
    {
        // Counts every row in tantrian, whether held, restored or neither.
        return window->CN1.scalar(u"select count(*) from tantrian"_qs).toLongLong();
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFutama> window;
};

// "Pending Records" counts the rows and says in red where the queue stands.
TEST_F(MainWindowQueue, PendingRecordsSaysWhyTheQueueStands)
{
    window->Timer1Timer();
    EXPECT_TRUE(showsPending(u"Pending Records = 3"_qs));
    // holdQueueRow marks the head row as refused with "ERROR 1452" at the current time. The next
    // Timer1Timer keeps the count at 3 but appends the reason in parentheses and turns the label
    // red.
    holdQueueRow(window->CN1, window->CN1.scalar(u"select min(id) from tantrian"_qs).toLongLong(),
                 u"ERROR 1452"_qs, QDateTime::currentDateTime());
    window->Timer1Timer();
    EXPECT_TRUE(showsPending(u"Pending Records = 3 (antrian berhenti: ditolak database pusat)"_qs));
    EXPECT_TRUE(window->lbljmlantrian->styleSheet().contains(u"red"_qs));
}

// While the record of sends cannot be written the sender holds the queue; the label says why.
TEST_F(MainWindowQueue, PendingRecordsSaysTheRecordOfSendsHoldsTheQueue)
{
    // SendHeldReason is appended verbatim after "antrian berhenti: ". Clearing it and refreshing
    // again removes both the suffix and the red style.
    window->SendHeldReason = u"catatan kiriman tidak dapat ditulis: X"_qs;
    window->Timer1Timer();
    EXPECT_TRUE(showsPending(
        u"Pending Records = 3 (antrian berhenti: catatan kiriman tidak dapat ditulis: X)"_qs));
    EXPECT_TRUE(window->lbljmlantrian->styleSheet().contains(u"red"_qs));
    window->SendHeldReason.clear();
    window->Timer1Timer();
    EXPECT_TRUE(showsPending(u"Pending Records = 3"_qs));
    EXPECT_FALSE(window->lbljmlantrian->styleSheet().contains(u"red"_qs));
}

// At every login while the queue stands at a refused row, a level-1 user's warnings open on
// "Gagal Kirim"; another level's on the first tab, without the statement.
TEST_F(MainWindowQueue, ALevelOneLoginWithAHeldQueueOpensOnTheRefusedRow)
{
    // A level-1 user with a held queue is the only case expected to open on "Gagal Kirim" with the
    // statement listed. The other two cases open on "Stok Limit".
    const struct {
        const char *name;
        const char *level;
        bool held;
        const char *tab;
        bool statementShown;
    } cases[] = {
        {"owner, queue held", "1", true, "Gagal Kirim", true},
        {"another level, queue held", "2", true, "Stok Limit", false},
        {"owner, queue going", "1", false, "Stok Limit", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ditolak and tglditolak are cleared on every row before each case, so a hold set by an
        // earlier case cannot leak into a "queue going" case.
        window->CN1.execute(u"update tantrian set ditolak=null,tglditolak=null"_qs);
        if (c.held)
            holdQueueRow(window->CN1,
                         window->CN1.scalar(u"select min(id) from tantrian"_qs).toLongLong(),
                         u"ERROR 1452"_qs, QDateTime::currentDateTime());
        window->UserLevel = QString::fromLatin1(c.level);
        QString tab;
        bool statementShown = false;
        {
            // ModalScript answers the FPeringatan window that ApplyAccessRights opens. It records
            // the current tab's text and scans column 2 of DBGrid4 for the queued statement. It
            // then rejects the window so ApplyAccessRights can return.
            ModalScript modals;
            modals.then(u"FPeringatan"_qs, [&](QWidget *shown) {
                auto *warnings = static_cast<TFPeringatan *>(shown);
                tab = warnings->PageControl1->tabText(warnings->PageControl1->currentIndex());
                for (int row = 0; row < warnings->DBGrid4->rowCount(); ++row)
                    statementShown = statementShown
                                     || warnings->DBGrid4->item(row, 2)->text().startsWith(
                                         u"delete from tsawal"_qs);
                warnings->reject();
            });
            // The call sits inside the braces so the ModalScript is destroyed, and its script
            // ended, before the results are compared.
            ASSERT_TRUE(window->ApplyAccessRights());
        }
        EXPECT_EQ(tab, QString::fromLatin1(c.tab));
        EXPECT_EQ(statementShown, c.statementShown);
    }
}

// The rows a restore brought back: sent, dropped after the second yes, or kept for the next
// login; only a level-1 user is asked.
TEST_F(MainWindowQueue, ALevelOneUserDecidesAboutRestoredRowsOnce)
{
    // answers are queued in order for the questions decideRestoredQueue asks. "kept for later"
    // answers no twice, "dropped" answers no and then yes, and the level-2 case queues nothing
    // because no question is expected.
    const struct {
        const char *name;
        const char *level;
        std::vector<bool> answers;
        qlonglong held, left;
    } cases[] = {
        {"another level is not asked", "2", {}, 3, 3},
        {"kept for later", "1", {false, false}, 3, 3},
        {"dropped", "1", {false, true}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case marks every row as restored again. After "dropped" the table is empty, so the
        // final assertions of that case see 0 held and 0 left.
        window->CN1.execute(u"update tantrian set dipulihkan=1"_qs);
        window->UserLevel = QString::fromLatin1(c.level);
        for (const bool answer : c.answers)
            answer ? dialogs.answerYes() : dialogs.answerNo();
        window->decideRestoredQueue();
        EXPECT_EQ(restoredQueueRows(window->CN1), c.held);
        EXPECT_EQ(queued(), c.left);
    }
    // The queue is empty after the dropped case. Two new rows marked restored and a single yes
    // send them: the dialog names "2 data belum terkirim", the restored mark is cleared, and both
    // rows stay in tantrian until delivered.
    for (int n = 1; n <= 2; ++n)
        window->QueueRemoteSql(u"delete from tsawal where id=%1"_qs.arg(n));
    window->CN1.execute(u"update tantrian set dipulihkan=1"_qs);
    window->UserLevel = u"1"_qs;
    dialogs.answerYes();
    window->decideRestoredQueue();
    EXPECT_TRUE(dialogs.shown().filter(u"2 data belum terkirim"_qs).size() > 0);
    EXPECT_EQ(restoredQueueRows(window->CN1), 0);
    EXPECT_EQ(queued(), 2) << "sent rows stay queued until delivered";
}

} // namespace
