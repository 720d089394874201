/*
 * Tests the connection-settings window TFKoneksiDB and the online branch check behind it. Two
 * plain tests cover the free functions: onlineTestResult classifies a central server's reply for a
 * branch code, onlineTestUrl builds the read request, and webUrlOf tidies a typed URL. The
 * ConnectionWindow fixture copies the test database's settings into the station state and builds a
 * window whose log lines go to `logged`. The tests then press its buttons: BitBtn2 tries the typed
 * local values, BitBtn1 and BitBtn6 save the settings and the role to the ini file, BitBtn4 runs
 * the online test against a CentralEndpoint, and BitBtn3 saves the online settings after a
 * successful test. Messages are read from the fixture's `dialogs` recorder, and online tests poll
 * it until the reply's message arrives.
 */
#include "BusyMachine.h"
#include "CentralEndpoint.h"
#include "ConnectionSetup.h"
#include "QtPrinters.h"
#include "StationTest.h"
#include "ukoneksi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Frames a reply the way the central server labels it: reply("123", "[]") gives "IDTRX = 123 =>
// []".
QString reply(const QString &id, const QString &rest)
{
    return u"IDTRX = "_qs + id + u" => "_qs + rest;
}

TEST(OnlineTest, ARepliedRowMustHoldExactlyTheBranchCode)
{
    // The id the online test sends; a reply framed with any other id is classed as foreign.
    const QString ours = OnlineTestId;
    // Registered needs a row whose kodecabang equals the code exactly and with the same letter
    // case; a JSON number 12 matches "12". A longer code, an empty code or no rows give
    // BranchUnknown. A missing prefix, another id, a failure text or an HTML page give
    // ForeignAnswer, and an empty reply gives NoAnswer.
    struct Case {
        const char *name;
        QString reply;
        QString branch;
        OnlineTestResult result;
    } cases[] = {
        {"the branch's row", reply(ours, u"[{\"kodecabang\":\"B01\"}]"_qs), u"B01"_qs,
         OnlineTestResult::BranchRegistered},
        {"among other rows", reply(ours, u"[{\"kodecabang\":\"B02\"},{\"kodecabang\":\"B01\"}]"_qs),
         u"B01"_qs, OnlineTestResult::BranchRegistered},
        {"a number as code", reply(ours, u"[{\"kodecabang\":12}]"_qs), u"12"_qs,
         OnlineTestResult::BranchRegistered},
        {"no rows", reply(ours, u"[]"_qs), u"B01"_qs, OnlineTestResult::BranchUnknown},
        {"the code only inside the id digits", reply(ours, u"[]"_qs), u"54321"_qs,
         OnlineTestResult::BranchUnknown},
        {"a longer code holding it", reply(ours, u"[{\"kodecabang\":\"B01X\"}]"_qs), u"B01"_qs,
         OnlineTestResult::BranchUnknown},
        {"other letter case", reply(ours, u"[{\"kodecabang\":\"B01\"}]"_qs), u"b01"_qs,
         OnlineTestResult::BranchUnknown},
        {"an empty code", reply(ours, u"[{\"kodecabang\":\"\"}]"_qs), u""_qs,
         OnlineTestResult::BranchUnknown},
        {"no prefix", u"[{\"kodecabang\":\"B01\"}]"_qs, u"B01"_qs, OnlineTestResult::ForeignAnswer},
        {"another request's id", reply(u"9876543210"_qs, u"[{\"kodecabang\":\"B01\"}]"_qs),
         u"B01"_qs, OnlineTestResult::ForeignAnswer},
        {"the code in a failure text", reply(ours, u"Execution failed: B01"_qs), u"B01"_qs,
         OnlineTestResult::ForeignAnswer},
        {"an error page", u"<html><body>B01</body></html>"_qs, u"B01"_qs,
         OnlineTestResult::ForeignAnswer},
        {"empty", u""_qs, u"B01"_qs, OnlineTestResult::NoAnswer},
    };
    for (const Case &c : cases)
        EXPECT_EQ(onlineTestResult(c.reply, c.branch), c.result) << c.name;
}

TEST(OnlineTest, AsksForTheBranchWithAReadRequest)
{
    // The apostrophe in the code checks quoting: the SQL must carry it doubled, as 'B0''1'.
    const QString url = onlineTestUrl(u"http://pusat.example/sinkron.php"_qs, u"B0'1"_qs);
    const QString prefix = u"http://pusat.example/sinkron.php?query="_qs;
    const QString suffix = u"&request=open&idtrx="_qs + OnlineTestId;
    ASSERT_TRUE(url.startsWith(prefix) && url.endsWith(suffix)) << url.toStdString();
    // The query is the Base64 text between "?query=" and the fixed suffix; both known ends are cut
    // off and the middle is decoded.
    const QByteArray sql = QByteArray::fromBase64(
        url.mid(prefix.size(), url.size() - prefix.size() - suffix.size()).toLatin1());
    EXPECT_EQ(QString::fromUtf8(sql),
              u"select kodecabang from tcabang where kodecabang='B0''1'"_qs);
    // In this example the leading and trailing blanks go, and so do the newline and space inside
    // the URL.
    EXPECT_EQ(webUrlOf(u"  http://pusat.example/\n sinkron.php \n"_qs),
              u"http://pusat.example/sinkron.php"_qs);
}

class ConnectionWindow : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // If the base setup skipped or failed fatally, the state is left untouched and no window
        // is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        const ConnectionSettings &c = settings();
        // The window starts with the values the station is running on, so tests can change single
        // fields from there.
        state.DbHost = c.host;
        state.DbUser = c.user;
        state.DbPassword = c.password;
        state.DbName = c.database;
        state.DbPort = c.port;
        // Marked online so that BitBtn4 is not stopped by the internet check before it reaches the
        // endpoint.
        state.InternetOnline = true;
        window = std::make_unique<TFKoneksiDB>();
        // Log lines are collected here; several tests expect none, and one expects exactly four.
        window->log = [this](const QString &line) { logged << line; };
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown runs, while the station it was built on
        // is still in place.
        window.reset();
        StationTest::TearDown();
    }

    bool waitForDialog(int ms = BusyMachineMs)
    {
        // Polls until any message has been recorded, returning false if none arrives within ms.
        return QTest::qWaitFor([this] { return !dialogs.shown().isEmpty(); }, ms);
    }

    // The window names branch B01, which the endpoint's central database holds.
    void testBranchB01At(CentralEndpoint &endpoint)
    {
        // After this the branch code B01 exists in the central database, and the window names the
        // endpoint and B01.
        endpoint.central().execute(u"insert into tcabang(kodecabang) values('B01')"_qs);
        window->EUrlWeb->setPlainText(endpoint.webUrl());
        window->EKDCabang->setText(u"B01"_qs);
    }

    std::unique_ptr<TFKoneksiDB> window;
    QStringList logged;
};

TEST_P(ConnectionWindow, TheLocalTestTriesTheTypedValuesAndKeepsTheRunningConnection)
{
    // A second database without the program's tables, plus a folder holding one non-database file
    // and one path that is never created.
    TestDatabase empty(protocol(), u"empty"_qs);
    QTemporaryDir other;
    const QString textFile = other.filePath(u"bukan.db"_qs);
    {
        QFile file(textFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is given text long enough to fill a header, so it is opened as a real,
        // non-empty file that is not a database.
        file.write("bukan database SQLite, hanya teks biasa yang cukup panjang untuk header\n");
    }
    const QString missing = other.filePath(u"tidak-ada.db"_qs);
    struct Case {
        const char *name;
        std::function<void(TFKoneksiDB &)> type;
        QString shown; // the start of the message
    };
    std::vector<Case> cases{
        {"the values in use", [](TFKoneksiDB &) {}, u"info: Koneksi Sukses!"_qs},
        {"a database without the program's tables",
         [&empty](TFKoneksiDB &w) { w.EDB->setText(empty.settings().database); },
         u"info: Koneksi Sukses! Database ini belum berisi tabel program"_qs},
    };
    // The failures that can be typed depend on the protocol. MySQL gets a wrong password, a
    // missing database and port 1. The file-based protocol gets a missing file, whose path must
    // appear in the message, and a file that is not a database.
    if (protocol() == Protocol::MySql) {
        cases.push_back({"a wrong password", [](TFKoneksiDB &w) { w.EPass->setText(u"salah"_qs); },
                         u"info: DbError Koneksi Gagal! "_qs});
        cases.push_back({"a database that is not there",
                         [](TFKoneksiDB &w) { w.EDB->setText(u"verdan_tidak_ada"_qs); },
                         u"info: DbError Koneksi Gagal! "_qs});
        cases.push_back({"a port nobody listens on",
                         [](TFKoneksiDB &w) { w.eport->setText(u"1"_qs); },
                         u"info: DbError Koneksi Gagal! "_qs});
    } else {
        cases.push_back(
            {"a file that is not there", [&missing](TFKoneksiDB &w) { w.EDB->setText(missing); },
             u"info: DbError Koneksi Gagal! File database tidak ditemukan: "_qs + missing});
        cases.push_back({"a file that is no database",
                         [&textFile](TFKoneksiDB &w) { w.EDB->setText(textFile); },
                         u"info: DbError Koneksi Gagal! "_qs});
    }
    for (const Case &c : cases) {
        dialogs.clear();
        // A fresh window for each case, so no typed value carries over. Its protocol combo must
        // start at the running protocol.
        TFKoneksiDB typed;
        EXPECT_EQ(typed.cbprot->currentText(), Dialect::name(protocol())) << c.name;
        c.type(typed);
        // Each local test must show exactly one message, success or failure.
        typed.BitBtn2->click();
        ASSERT_EQ(dialogs.shown().size(), 1) << c.name;
        EXPECT_TRUE(dialogs.last().startsWith(c.shown))
            << c.name << ": " << dialogs.last().toStdString();
        // The station goes on with its own database and values.
        EXPECT_EQ(state.CN1.scalar(u"select count(*) from tuser"_qs).toInt(), 1) << c.name;
        EXPECT_EQ(state.DbName, settings().database) << c.name;
    }
    // Every case left the missing path alone, so the local test did not create a file while
    // failing.
    EXPECT_FALSE(QFile::exists(missing)) << "a test never creates a database file";
    EXPECT_TRUE(logged.isEmpty());
}

TEST_P(ConnectionWindow, AStationWithoutADatabaseTakesTheTestedValues)
{
    // A station with no database at all: its connection is closed, it is marked not ready, and
    // host, name and port are cleared. A successful test must then adopt the typed values,
    // protocol name included.
    state.CN1.close();
    state.DbReady = false;
    state.DbHost.clear();
    state.DbName.clear();
    state.DbPort = 0;
    TFKoneksiDB typed;
    const ConnectionSettings &c = settings();
    typed.eServer->setText(c.host);
    typed.EDB->setText(c.database);
    typed.eport->setText(QString::number(c.port));
    typed.BitBtn2->click();
    EXPECT_EQ(dialogs.last(), u"info: Koneksi Sukses!"_qs);
    EXPECT_EQ(state.DbHost, c.host);
    EXPECT_EQ(state.DbName, c.database);
    EXPECT_EQ(state.DbPort, c.port);
    EXPECT_EQ(state.Protocol, Dialect::name(protocol()));
}

TEST_P(ConnectionWindow, SavingTheLocalSettingsAndTheRoleWritesTheFile)
{
    // The password field masks what is typed.
    EXPECT_EQ(window->EPass->echoMode(), QLineEdit::Password);
    window->eServer->setText(u"db.toko"_qs);
    window->EUser->setText(u"kasir"_qs);
    window->EPass->setText(u"rahasia"_qs);
    window->EDB->setText(u"verdan"_qs);
    window->eport->setText(u"3,307"_qs); // grouped as the locale groups; kept as plain digits
    window->cbprot->setCurrentText(u"mysql"_qs);
    // An unchecked auto-connect box is stored as "No".
    window->cAutoKonek->setChecked(false);
    window->BitBtn1->click();
    EXPECT_EQ(dialogs.last(), u"info: Setting Dababase Berhasil Disimpan"_qs);
    const QString k = u"Koneksi"_qs;
    EXPECT_EQ(iniValue(k, u"Host"_qs), u"db.toko"_qs);
    EXPECT_EQ(iniValue(k, u"User"_qs), u"kasir"_qs);
    EXPECT_EQ(iniValue(k, u"Pass"_qs), u"rahasia"_qs);
    EXPECT_EQ(iniValue(k, u"DB"_qs), u"verdan"_qs);
    EXPECT_EQ(iniValue(k, u"port"_qs), u"3307"_qs);
    EXPECT_EQ(iniValue(k, u"prot"_qs), u"mysql"_qs);
    EXPECT_EQ(iniValue(k, u"KonekDB"_qs), u"No"_qs);
    // Saving writes only the ini file; the running connection settings stay as they were.
    EXPECT_EQ(state.DbName, settings().database) << "the running station is not changed";

    // The role is saved under Binding/sts and also applied to the station state at once.
    window->ComboBox1->setCurrentText(u"Client"_qs);
    window->BitBtn6->click();
    EXPECT_EQ(dialogs.last(), u"info: Setting berhasil disimpan!"_qs);
    EXPECT_EQ(iniValue(u"Binding"_qs, u"sts"_qs), u"Client"_qs);
    EXPECT_EQ(state.StationRole, u"Client"_qs);
}

TEST_P(ConnectionWindow, TheOnlineTestNeedsTheLocalDatabaseAndTheInternet)
{
    // The local database is checked first and the internet second, and neither failure logs
    // anything.
    state.DbReady = false;
    window->BitBtn4->click();
    EXPECT_EQ(dialogs.last(), u"info: Database Lokal Belum terkoneksi!"_qs);
    state.DbReady = true;
    state.InternetOnline = false;
    window->BitBtn4->click();
    EXPECT_EQ(dialogs.last(), u"info: Internet tidak terkoneksi!"_qs);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_P(ConnectionWindow, OnlySettingsTheEndpointConfirmedCanBeSavedAndTheyTakeEffectAtOnce)
{
    if (!TestDatabase::mysqlAvailable())
        GTEST_SKIP() << "the central database needs the MariaDB server";
    CentralEndpoint endpoint({u"tcabang"_qs});
    // B01 and B011 both exist, so a test for "B0" finds only longer codes that begin with it. The
    // old Urlweb row lets the save be checked to replace it rather than add a second one.
    endpoint.central().execute(u"insert into tcabang(kodecabang) values('B01'),('B011')"_qs);
    db().execute(u"insert into topsi(ket,isi) values('Urlweb','http://lama')"_qs);

    // Saving the online settings is off until a test succeeds, and the branch code cannot be typed
    // while online sync is unchecked.
    EXPECT_FALSE(window->BitBtn3->isEnabled());
    EXPECT_FALSE(window->EKDCabang->isEnabled()) << "online sync is off";
    window->Conline->setChecked(true);
    window->EUrlWeb->setPlainText(endpoint.webUrl());
    window->EKDCabang->setText(u"B0"_qs);
    // "B0" is reported unregistered even though B01 and B011 start with it, because only an exact
    // match counts.
    window->BitBtn4->click();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogs.last(),
              u"info: Koneksi Database Online Gagal! Kode Cabang : B0 tidak terdaftar."_qs);
    EXPECT_FALSE(window->BitBtn3->isEnabled());
    // The endpoint must have received one read request carrying the test id, the branch code and
    // the quoting SQL.
    ASSERT_EQ(endpoint.received().size(), 1);
    EXPECT_EQ(endpoint.received()[0].request, u"open"_qs);
    EXPECT_EQ(endpoint.received()[0].idtrx, OnlineTestId);
    EXPECT_EQ(endpoint.received()[0].cabang, u"B0"_qs) << "the test names the branch it checks";
    EXPECT_EQ(endpoint.received()[0].sql,
              u"select kodecabang from tcabang where kodecabang='B0'"_qs);

    dialogs.clear();
    window->EKDCabang->setText(u"B01"_qs);
    window->BitBtn4->click();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogs.last(),
              u"info: Koneksi Database Online Berhasil. Kode Cabang : B01 terdaftar."_qs);
    EXPECT_TRUE(window->BitBtn3->isEnabled());
    // After both tests four lines were logged: the third begins with the endpoint's URL and the
    // fourth with the framed reply.
    ASSERT_EQ(logged.size(), 4);
    EXPECT_TRUE(logged[2].startsWith(endpoint.webUrl())) << logged[2].toStdString();
    EXPECT_TRUE(logged[3].startsWith(u"=> IDTRX = "_qs)) << logged[3].toStdString();

    // A changed code is not what the test found.
    window->EKDCabang->setText(u"B011"_qs);
    // Editing the code disables saving again, even when the new code exists centrally; returning
    // to B01 still needs a fresh test.
    EXPECT_FALSE(window->BitBtn3->isEnabled());
    window->EKDCabang->setText(u"B01"_qs);
    dialogs.clear();
    window->BitBtn4->click();
    ASSERT_TRUE(waitForDialog());
    ASSERT_TRUE(window->BitBtn3->isEnabled());

    // Saving writes the option table, the ini file and the station state at once.
    window->BitBtn3->click();
    EXPECT_EQ(
        dialogs.last(),
        u"info: Setting Dababase Online Berhasil Disimpan, silakan restart Aplikasi anda!"_qs);
    const auto option = [this](const char *key) {
        return db()
            .scalar(u"select isi from topsi where ket=:k"_qs,
                    {{u":k"_qs, QString::fromLatin1(key)}})
            .toString();
    };
    EXPECT_EQ(option("KDCabang"), u"B01"_qs);
    EXPECT_EQ(option("Urlweb"), endpoint.webUrl());
    EXPECT_EQ(option("KonekDBweb"), u"Yes"_qs);
    // The earlier Urlweb row was replaced, not joined by a second one.
    EXPECT_EQ(db().scalar(u"select count(*) from topsi where ket='Urlweb'"_qs).toInt(), 1);
    EXPECT_EQ(iniValue(u"Koneksi"_qs, u"KDCabang"_qs), u"B01"_qs);
    EXPECT_EQ(iniValue(u"Koneksi"_qs, u"Urlweb"_qs), endpoint.webUrl());
    EXPECT_EQ(iniValue(u"Koneksi"_qs, u"KonekDBweb"_qs), u"Yes"_qs);
    EXPECT_EQ(state.BranchCode, u"B01"_qs);
    EXPECT_TRUE(state.OnlineSync);

    // Writes from now on are queued with the endpoint's address.
    state.QueueRemoteSql(u"delete from tmember where idmember='B01-7'"_qs);
    const QString queued = db().scalar(u"select teks from tantrian"_qs).toString();
    EXPECT_TRUE(queued.startsWith(endpoint.baseUrl())) << queued.toStdString();
}

TEST_P(ConnectionWindow, ATestWithoutAnswerSaysSoAndAClosedWindowIgnoresALateReply)
{
    if (!TestDatabase::mysqlAvailable())
        GTEST_SKIP() << "the central database needs the MariaDB server";
    CentralEndpoint endpoint({u"tcabang"_qs});
    testBranchB01At(endpoint);

    // With the endpoint stopped, the test reports that the server did not answer.
    endpoint.stop();
    window->BitBtn4->click();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogs.last(), u"info: Koneksi Database Online Gagal! Server tidak menjawab."_qs);

    endpoint.restart();
    // An error page is an answer that cannot be recognised, and saving stays disabled.
    endpoint.misbehave({CentralEndpoint::Fault::ErrorPage});
    dialogs.clear();
    window->BitBtn4->click();
    ASSERT_TRUE(waitForDialog());
    EXPECT_EQ(dialogs.last(),
              u"info: Koneksi Database Online Gagal! Jawaban server tidak dikenal."_qs);
    EXPECT_FALSE(window->BitBtn3->isEnabled());

    // The window is destroyed right after the click. The 800 ms wait gives the late reply time to
    // arrive, and no message may appear from a window that is gone.
    endpoint.misbehave({CentralEndpoint::Fault::Late, {}, 300});
    dialogs.clear();
    window->BitBtn4->click();
    window.reset();
    QTest::qWait(800);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The test's reply has the bounds of every request to central: one without end is cut at its
// cap and one dripped ends at TimeoutWeb, each said to be no answer, and the reply after
// interim ones is read; the window goes on answering.
TEST_P(ConnectionWindow, NoReplyHoldsTheTestPastItsDeadline)
{
    if (!TestDatabase::mysqlAvailable())
        GTEST_SKIP() << "the central database needs the MariaDB server";
    CentralEndpoint endpoint({u"tcabang"_qs});
    testBranchB01At(endpoint);
    const QString noAnswer = u"info: Koneksi Database Online Gagal! Server tidak menjawab."_qs;
    const QString registered =
        u"info: Koneksi Database Online Berhasil. Kode Cabang : B01 terdaftar."_qs;
    // Each hostile reply sets its own web timeout and expects the registered message only when the
    // case is marked answered, and the no-answer message otherwise.
    for (const HostileReply &c : hostileReplies()) {
        SCOPED_TRACE(c.name);
        state.WebTimeoutSeconds = c.timeoutSeconds;
        endpoint.misbehave(c.reply);
        dialogs.clear();
        window->BitBtn4->click();
        ASSERT_TRUE(waitForDialog());
        EXPECT_EQ(dialogs.last(), c.answered ? registered : noAnswer);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ConnectionWindow);

} // namespace
