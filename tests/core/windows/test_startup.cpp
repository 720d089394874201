/*
 * Tests how TFutama starts: reading Setting.ini, connecting, the maintenance steps it runs on the
 * database, the options it loads, and the boxes it raises or holds back. The StartUp fixture
 * supplies a ready database of either protocol, plus a folder and captured dialogs; writeSettings
 * writes the ini and then varies it by case name. Most tests build the window directly, since the
 * constructor runs start-up itself, and call its timer handlers by hand instead of waiting for
 * them. StepsHeld hooks each start-up step so that the step's worker thread waits until a timer on
 * the window's thread has seen the step shown. The StationBeforeItsServer tests use no fixture,
 * but a closed port or a private MariaDB started only later.
 */
#include "BusyMachine.h"
#include "CategoryVat.h"
#include "Clock.h"
#include "IniFile.h"
#include "ModalScript.h"
#include "NewDatabase.h"
#include "PrivateMariaDb.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "SharedHelpers.h"
#include "ShopOptions.h"
#include "StartupDb.h"
#include "SyncStation.h"
#include "TerminalCapture.h"
#include "UUtama.h"
#include "Version.h"
#include "ujabber.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// A ready database of either protocol and a working folder whose Setting.ini points at it.
class StartUp : public SchemaDatabase {
protected:
    // Only the names "wrong password" and "unknown role" change anything; any other value writes
    // the working settings, with the role Server.
    void writeSettings(const QString &extra = {}, bool connect = true)
    {
        const auto ini = writeConnectionIni(folder.path());
        // A wrong password leaves the database file itself unchanged; only the connection fails.
        if (extra == u"wrong password")
            ini->setValue(u"Koneksi"_qs, u"Pass"_qs, u"salah"_qs);
        if (!connect)
            ini->setValue(u"Koneksi"_qs, u"KonekDB"_qs, u"No"_qs);
        ini->setValue(u"Binding"_qs, u"sts"_qs,
                      extra == u"unknown role"_qs ? u"Kasir"_qs : u"Server"_qs);
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
};

TEST_P(StartUp, ReadyDatabaseLoadsEverything)
{
    writeSettings();
    // The constructor does all of start-up, so the state can be read straight after it.
    TFutama window(folder.path());
    EXPECT_TRUE(window.DbReady);
    // The caption ends with the role read from the ini in parentheses.
    EXPECT_EQ(window.windowTitle(), u"Verdan v"_qs + verdanVersion() + u" (Server)"_qs);
    EXPECT_EQ(window.lblKonekdb->text(), u"Database Connected..."_qs);
    EXPECT_TRUE(window.lblHost->text().startsWith(u"Host: "_qs));
    EXPECT_TRUE(window.lblHost->text().endsWith(u"-v"_qs + verdanVersion()));
    // A ready database starts without any box at all.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().join(u'\n').toStdString();
}

TEST_P(StartUp, SettingsFixtures)
{
    struct Case {
        const char *name;
        bool connect;
        bool ready;
        // Empty when the caption shows no role, as for a missing file or a role the program does
        // not know.
        const char *captionSuffix; // after "Verdan v" and the version
        // Empty when start-up must show no box; otherwise the first box must begin with this text.
        const char *firstDialog;
        const char *notReady; // what the first login says when nobody can log in
    } cases[] = {
        {"no file", false, false, "", "", "Database belum ada"},
        {"unknown role", true, true, "", "", ""},
        {"KonekDB No", false, false, " (Server)", "", "Database belum ada"},
        {"wrong password", true, false, " (Server)", "error: DbError Koneksi DATABASE Gagal! ",
         "Database belum terhubung"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (name == u"wrong password" && protocol() == Protocol::Sqlite)
            continue; // a file has no password
        // The ini is removed each round, so each case starts from its own file and "no file"
        // starts from none.
        QFile::remove(folder.filePath(u"Setting.ini"_qs));
        if (name != u"no file")
            writeSettings(name, c.connect);
        // Cleared so that only this case's start-up boxes are compared.
        dialogs.clear();
        TFutama window(folder.path());
        EXPECT_EQ(window.DbReady, c.ready) << c.name;
        EXPECT_EQ(window.windowTitle(),
                  u"Verdan v"_qs + verdanVersion() + QString::fromLatin1(c.captionSuffix))
            << c.name;
        if (*c.firstDialog == 0) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.name;
        } else {
            const QString first = dialogs.shown().value(0);
            EXPECT_TRUE(first.startsWith(QString::fromLatin1(c.firstDialog)))
                << c.name << ": " << first.toStdString();
        }

        window.show();
        // Cleared again, so only boxes raised by the first login below are checked.
        dialogs.clear();
        ModalScript modals;
        // On a ready database the login form appears and would block; the script closes it so
        // Timer2Timer returns.
        if (c.ready)
            modals.then(u"FLogin"_qs, closeWindow); // a ready database starts the login
        window.Timer2Timer();
        // For a ready database startsWith(QString()) always holds, so the text is checked only for
        // cases that are not ready; the next line checks that the ready cases show no such box.
        EXPECT_TRUE(dialogs.last().startsWith(
            c.ready ? QString() : u"info: "_qs + QString::fromLatin1(c.notReady)))
            << c.name << ": " << dialogs.last().toStdString();
        EXPECT_EQ(dialogs.last().startsWith(u"info: Database belum"_qs), !c.ready) << c.name;
        // After start-up and the login, Setting.ini must hold Server, though Kasir was written for
        // this case.
        if (name == u"unknown role") {
            EXPECT_EQ(IniFile(IniFile::pathIn(folder.path())).value(u"Binding"_qs, u"sts"_qs),
                      u"Server"_qs);
        }
    }
}

TEST_P(StartUp, TheJpegPictureWinsWhenBothArePresent)
{
    // The .jpg is 10 wide and the .jpeg 20 wide, so the width read back shows which one was
    // loaded.
    QImage(10, 10, QImage::Format_RGB32).save(folder.filePath(u"Image.jpg"_qs), "JPG");
    QImage(20, 20, QImage::Format_RGB32).save(folder.filePath(u"Image.jpeg"_qs), "JPG");
    TFutama window(folder.path());
    EXPECT_EQ(window.Image1->pixmap().width(), 20);
}

TEST_P(StartUp, CountersFollowTheLastDocuments)
{
    // With no documents at all, renumbering sets the sale and purchase counters from 50 and 40 to
    // 0 but leaves the transfer counter at 9.
    db().execute(u"update tnomor set nojual=50, nobeli=40, nopindah=9"_qs);
    renumberCounters(db());
    QSqlQuery q = db().exec(u"select nojual, nobeli, nopindah from tnomor"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 0);
    EXPECT_EQ(q.value(1).toLongLong(), 0);
    EXPECT_EQ(q.value(2).toLongLong(), 9);

    // Inserted in the order 7, 12, 3; the counter follows the largest, 12, not the last inserted
    // or the count.
    for (int no : {7, 12, 3})
        db().execute(u"insert into tjual_m (nojual) values (:n)"_qs, {{u":n"_qs, no}});
    db().execute(u"insert into tbeli_m (nobeli) values (21)"_qs);
    renumberCounters(db());
    q = db().exec(u"select nojual, nobeli from tnomor"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 12);
    EXPECT_EQ(q.value(1).toLongLong(), 21);
}

TEST_P(StartUp, ExpiredSerialsGoPlainBarcodesStay)
{
    const QDate today(2026, 12, 14);
    // The expiry value is stored as text, written year/month/day.
    const auto add = [&](const char *code, const QVariant &xpr) {
        db().execute(u"insert into tbarcode (barcode, kodebrg, xpr) values (:b, 'B1', :x)"_qs,
                     {{u":b"_qs, QString::fromLatin1(code)}, {u":x"_qs, xpr}});
    };
    // Serials that expired the day before, and on the day itself, are deleted; those for the day
    // after stay.
    add("yesterday", u"2026/12/13"_qs);
    add("today", u"2026/12/14"_qs);
    add("tomorrow", u"2026/12/15"_qs);
    // A null expiry and an empty one both mark a plain barcode, and both are kept.
    add("plain", QVariant(QMetaType(QMetaType::QString)));
    add("empty", u""_qs);
    deleteExpiredSerials(db(), today);
    // Ordered by barcode, so the expected list is in alphabetical order.
    EXPECT_EQ(column(db(), u"select barcode from tbarcode order by barcode"_qs),
              QStringList({u"empty"_qs, u"plain"_qs, u"tomorrow"_qs}));
}

TEST_P(StartUp, AnOlderDatabaseGainsTheNewIndexes)
{
    const bool mysql = protocol() == Protocol::MySql;
    // Each protocol keeps its index catalogue differently: MySQL lists index names per table in
    // information_schema, and SQLite keeps them in sqlite_master.
    const auto indexCount = [&](const char *name) {
        const QString sql = mysql ? u"select count(*) from information_schema.statistics where "
                                    "table_schema=database() and index_name=:n"_qs
                                  : u"select count(*) from sqlite_master where type='index' "
                                    "and name=:n"_qs;
        return db().scalar(sql, {{u":n"_qs, QString::fromLatin1(name)}}).toInt();
    };
    // Index removal needs the table named under MySQL, but not under SQLite.
    db().execDirect(mysql ? u"drop index tbarcode_xpr on tbarcode"_qs
                          : u"drop index tbarcode_xpr"_qs);
    db().execDirect(u"drop table tlaba"_qs); // a table the database lacks is left alone
    EXPECT_EQ(indexCount("tbarcode_xpr"), 0);

    // Run twice, to show that a second run with the indexes already present still passes.
    ensureIndexes(db());
    ensureIndexes(db());
    EXPECT_GE(indexCount("tbarcode_xpr"), 1);
    // SQLite finds codes in any letter case through indexes of their own.
    EXPECT_EQ(indexCount("tbarcode_barcode_nocase") > 0, !mysql);
    EXPECT_EQ(indexCount("tm_barang_kodebrg_nocase") > 0, !mysql);
}

TEST_P(StartUp, OptionsTakeTheirDefaultsAndRules)
{
    ShopOptions none;
    loadShopOptions(db(), none);
    EXPECT_EQ(none.OptVatPercent, 0);
    // The payout day defaults to two digits, and the amount defaults to zero as text.
    EXPECT_EQ(none.OptDepositPayoutDay, u"01"_qs);
    EXPECT_EQ(none.OptDepositPayoutAmount, u"0"_qs);
    EXPECT_EQ(none.OptDefaultDueDays, 7);
    EXPECT_TRUE(none.OptEnterOpensItemList);
    EXPECT_FALSE(none.OptPrintBill);
    // Point rates are keyed by a capitalised name, here with a default of "0".
    EXPECT_EQ(none.PointRates.value(u"Promo"_qs), u"0"_qs);

    const auto set = [&](const char *key, const char *value) {
        db().execute(
            u"insert into topsi (ket, isi) values (:k, :v)"_qs,
            {{u":k"_qs, QString::fromLatin1(key)}, {u":v"_qs, QString::fromLatin1(value)}});
    };
    set("ppng", "11");
    set("tglcair", "5");
    set("nilaicair", "tidak ada");
    set("enterkode", "0");
    set("promo", "");
    set("standar", "25000");
    set("cetaktagihan", "1");
    set("cetakdisk", "yes");
    set("tanpastok", "JASA,PULSA");
    set("denda", "2.5");
    set("npoin", "100");
    set("jatuh", "14");
    set("nama", "Toko Maju");
    ShopOptions o;
    loadShopOptions(db(), o);
    EXPECT_EQ(o.OptVatPercent, 11);
    // "5" is read as the two-digit day "05".
    EXPECT_EQ(o.OptDepositPayoutDay, u"05"_qs);
    // A value for the payout amount that is not a number reads as "0".
    EXPECT_EQ(o.OptDepositPayoutAmount, u"0"_qs);
    // "0" turns the option off.
    EXPECT_FALSE(o.OptEnterOpensItemList);
    // An empty stored rate gives an empty rate, not the "0" default.
    EXPECT_EQ(o.PointRates.value(u"Promo"_qs), QString());
    EXPECT_EQ(o.PointRates.value(u"Standar"_qs), u"25000"_qs);
    EXPECT_TRUE(o.OptPrintBill);
    // "yes" does not turn this flag on; "1" did for the bill above.
    EXPECT_FALSE(o.OptPrintDiscount);
    // The comma-separated list becomes one category per entry.
    EXPECT_EQ(o.NoStockCategories, QStringList({u"JASA"_qs, u"PULSA"_qs}));
    EXPECT_EQ(o.OptLateFee, *Money::parse(u"2.5"));
    EXPECT_EQ(o.OptPointValue, Money(100));
    EXPECT_EQ(o.OptDefaultDueDays, 14);
    EXPECT_EQ(o.CompanyName, u"Toko Maju"_qs);
}

TEST_P(StartUp, ABadOptionEndsStartUpButTheWindowOpens)
{
    // A VAT rate that is not a number.
    db().execute(u"insert into topsi (ket, isi) values ('ppng', 'sebelas')"_qs);
    writeSettings();
    TFutama window(folder.path());
    // The box names the bad value, and the window still opens and carries its caption.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().first().contains(u"sebelas"_qs));
    EXPECT_EQ(window.windowTitle(), u"Verdan v"_qs + verdanVersion() + u" (Server)"_qs);
}

TEST_P(StartUp, AStoredNumberThatCannotBeReadWithoutGuessingIsReportedByItsKey)
{
    writeSettings();
    const struct {
        const char *key;
        const char *value;
    } cases[] = {
        {"denda", "2,500"}, {"denda", "2,5.1"}, {"nilaicair", "2.500"}, {"jatuh", "7.000"}};
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const QString value = QString::fromLatin1(c.value);
        // Only the VAT rate, the point value and the case's key are stored, so every round starts
        // alike.
        db().execute(u"delete from topsi"_qs);
        db().execute(u"insert into topsi (ket, isi) values ('ppng', '11')"_qs);
        db().execute(u"insert into topsi (ket, isi) values ('npoin', '100')"_qs);
        db().execute(u"insert into topsi (ket, isi) values (:k, :v)"_qs,
                     {{u":k"_qs, key}, {u":v"_qs, value}});
        dialogs.clear();
        TFutama window(folder.path());
        // Exactly one box, naming the key in parentheses and showing the value as stored.
        ASSERT_EQ(dialogs.shown().size(), 1) << c.key;
        EXPECT_TRUE(dialogs.shown().first().contains(u"(%1)"_qs.arg(key)))
            << dialogs.shown().first().toStdString();
        EXPECT_TRUE(dialogs.shown().first().contains(value)) << c.key;
        // The VAT rate still loads, since it is read before the bad key.
        EXPECT_EQ(window.OptVatPercent, 11) << "read before " << c.key;
        // The point value, read after the bad key, stays zero, which shows that loading stopped at
        // the bad key.
        EXPECT_TRUE(window.OptPointValue.isZero()) << "read after " << c.key;
    }
}

// A PC whose decimal mark was "," once wrote "2,5": it is read as written (it cannot be a
// grouping), written back locale-free and logged, and the options after it load.
TEST_P(StartUp, AnOlderCommaAmountIsReadOnceAndStoredLocaleFree)
{
    writeSettings();
    // One digit after the comma, and two in the next value; neither can be a thousands grouping,
    // so both are read as decimals.
    db().execute(u"insert into topsi (ket, isi) values ('denda', '2,5')"_qs);
    db().execute(u"insert into topsi (ket, isi) values ('standar', '12,25')"_qs);
    db().execute(u"insert into topsi (ket, isi) values ('jatuh', '30')"_qs);
    // th set to "1" turns on payment in full.
    db().execute(u"insert into topsi (ket, isi) values ('th', '1')"_qs);
    {
        TFutama window(folder.path());
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().join(u'\n').toStdString();
        EXPECT_EQ(window.OptLateFee, *Money::parse(u"2.5"));
        EXPECT_EQ(window.PointRates.value(u"Standar"_qs), u"12.25"_qs);
        EXPECT_EQ(window.OptDefaultDueDays, 30);
        EXPECT_TRUE(window.OptMustPayInFull);
        // The log in Memo1 names the key and the old text it read.
        const QString log = window.Memo1->toPlainText();
        EXPECT_TRUE(log.contains(u"denda"_qs) && log.contains(u"2,5"_qs)) << log.toStdString();
    }
    const auto stored = [this](const char *key) {
        return db()
            .scalar(u"select isi from topsi where ket=:k"_qs,
                    {{u":k"_qs, QString::fromLatin1(key)}})
            .toString();
    };
    EXPECT_EQ(stored("denda"), u"2.5"_qs);
    EXPECT_EQ(stored("standar"), u"12.25"_qs);
    // The value is rewritten in place, so the key still has a single row.
    EXPECT_EQ(db().scalar(u"select count(*) from topsi where ket='denda'"_qs).toInt(), 1);

    // A second start reads the rewritten values, so there is nothing left in the old form to log.
    TFutama again(folder.path());
    EXPECT_EQ(again.OptLateFee, *Money::parse(u"2.5"));
    EXPECT_TRUE(again.Memo1->toPlainText().isEmpty()) << "read in the old form once only";
}

TEST_P(StartUp, CategoryVatLines)
{
    db().execute(u"insert into tppnkategori values ('ROKOK', '10')"_qs);
    // Each category's rate is returned as one "CATEGORY=rate" line.
    EXPECT_EQ(loadCategoryVat(db()), QStringList(u"ROKOK=10"_qs));
}

TEST_P(StartUp, IdHelpersAndReportPeriod)
{
    // On empty tables both id helpers start at 1.
    EXPECT_EQ(nextDepositHistoryId(db()), 1);
    EXPECT_EQ(nextDetailId(db()), 1);
    db().execute(u"insert into tpecahbarang (id, kodebrg) values (41, 'A')"_qs);
    db().execute(u"insert into tjual_d (id, nojual, kodebrg) values (17, 1, 'A')"_qs);
    // 42 is one past 41, the larger of the two ids inserted.
    EXPECT_EQ(nextDetailId(db()), 42);

    setReportPeriod(db(), QDate(2026, 12, 1), QDate(2026, 12, 31));
    QSqlQuery q = db().exec(u"select tglawal, tglakhir from tperiode"_qs);
    ASSERT_TRUE(q.next());
    // MySQL keeps a real date; SQLite keeps the period as day/month/year text.
    if (protocol() == Protocol::MySql) {
        EXPECT_EQ(q.value(0).toDate(), QDate(2026, 12, 1));
    } else {
        EXPECT_EQ(q.value(0).toString(), u"01/12/2026"_qs);
        EXPECT_EQ(q.value(1).toString(), u"31/12/2026"_qs);
    }
}

TEST_P(StartUp, TheCounterTableIsCreatedOnlyUnderMySql)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "the check runs only under mysql";
    db().execDirect(u"drop table tnomor"_qs);
    ensureCounterTable(db());
    // Recreated with a single row whose four counters are all zero.
    QSqlQuery q = db().exec(u"select nobeli, nojual, nopindah, noopname from tnomor"_qs);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt() + q.value(3).toInt(), 0);
    EXPECT_FALSE(q.next());
}

TEST_P(StartUp, ExitAsksAndOnlyYesCloses)
{
    // No settings are written, so this runs even without a database connection.
    TFutama window(folder.path());
    dialogs.answerNo();
    QCloseEvent cancelled;
    QApplication::sendEvent(&window, &cancelled);
    // An ignored close event leaves the window open.
    EXPECT_FALSE(cancelled.isAccepted());
    dialogs.answerYes();
    QCloseEvent accepted;
    QApplication::sendEvent(&window, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_TRUE(dialogs.shown().contains(u"confirmYesCancel: Yakin Keluar Dari Aplikasi?"_qs));
}

TEST_P(StartUp, ShownWindowEmbedsTheChatTabAndReportsStatus)
{
    writeSettings();
    {
        // The scope closes the IniFile before the window reads Setting.ini.
        IniFile ini(folder.filePath(u"Setting.ini"_qs));
        ini.setValue(u"Koneksi"_qs, u"jid"_qs, u"toko1@localhost"_qs);
    }
    TFutama window(folder.path());
    window.show();
    // The chat form is embedded as the last ribbon tab and takes the jid from the ini.
    const auto *chat = qobject_cast<TFJabber *>(window.FJabber);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(window.PageControl1->tabText(window.PageControl1->count() - 1), u"Koneksi Toko"_qs);
    EXPECT_EQ(chat->Eid->text(), u"toko1@localhost"_qs);
    // One queued record; Timer1's tick reports the queue's size.
    db().execute(u"insert into tantrian (idtrx, teks) values ('0000000001', 'x')"_qs);
    window.Timer1Timer();
    // Waited for, since the label need not change within the tick itself.
    EXPECT_TRUE(
        waitUntil([&] { return window.lbljmlantrian->text() == u"Pending Records = 1"_qs; }));
}

TEST_P(StartUp, TheIntakeTakesOneStoreMessagePerTickAndLogsWhatItSetsAside)
{
    writeSettings();
    TFutama window(folder.path());
    window.show();
    // Each entry holds the text, the sender and an id; the first is a known kind, the second is
    // not.
    window.IncomingMessages = {{u"CEK "_qs, u"toko2@localhost"_qs, u"m1"_qs},
                               {u"Beli#A1#3 "_qs, u"toko2@localhost"_qs, u"m2"_qs}};
    window.Timer10Timer();
    // A reply goes out as "sender=text", and the second message is still waiting.
    EXPECT_EQ(window.OutgoingMessages, QStringList{u"toko2@localhost=CEK  telah diproses..."_qs});
    EXPECT_EQ(window.IncomingMessages.size(), 1);
    window.Timer10Timer();
    EXPECT_TRUE(window.IncomingMessages.isEmpty());
    // The unknown kind gets a reply giving its reason.
    EXPECT_EQ(window.OutgoingMessages.last(),
              u"toko2@localhost=Beli#A1#3  tidak diproses: Jenis pesan tidak dikenal"_qs);
    // Told in the chat tab, where the shop looks for its store messages.
    auto *chat = qobject_cast<TFJabber *>(window.FJabber);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->Memo1->toPlainText().contains(
        u"Pesan toko tidak diproses: toko2@localhost : Beli#A1#3  (Jenis pesan tidak dikenal)"_qs));
}

// The window start-up shows while its database steps run, while it shows.
QProgressDialog *startWindow()
{
    // Only a visible progress dialog named FMenyiapkan counts, whatever else is open.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<QProgressDialog *>(window);
            shown && shown->objectName() == u"FMenyiapkan"_qs && shown->isVisible())
            return shown;
    }
    return nullptr;
}

// Holds each of start-up's steps where it begins until the start window and the terminal show
// it, as they would for a step of minutes; seen from the window's thread, which goes on with
// its events meanwhile or it could never look.
class StepsHeld {
public:
    // What was seen of a step while it was held.
    struct Seen {
        // The step's name as passed to the hook.
        QString step;
        bool shown = false;         // the window and the terminal showed it
        QWidget *over = nullptr;    // the window the start window showed over
        bool modal = false;         // it kept the other windows from input
        bool timersRunning = false; // the main window's own, which show it and log in
        bool onWindowsThread = false;
    };

    // The terminal is held by reference, so it must outlive this object; the timer polls every 10
    // ms on the thread that built it.
    explicit StepsHeld(const TerminalCapture &terminal)
    {
        holdStartupSteps([this](const QString &step) { hold(step); });
        QObject::connect(&m_look, &QTimer::timeout, [this, &terminal] { look(terminal); });
        m_look.start(10);
    }
    // Clears the hook, so later start-ups do not call into a destroyed object.
    ~StepsHeld() { holdStartupSteps({}); }
    StepsHeld(const StepsHeld &) = delete;
    StepsHeld &operator=(const StepsHeld &) = delete;

    std::vector<Seen> seen() const
    {
        // Returns a copy, taken under the lock, since a step's thread may still append.
        const std::scoped_lock locked(m_lock);
        return m_seen;
    }

private:
    // The steps' thread.
    void hold(const QString &step)
    {
        {
            const std::scoped_lock locked(m_lock);
            m_seen.push_back({step});
            // A step run on the window's thread cannot wait, since look runs on that same thread
            // and would never get its turn; it is only marked.
            if (QThread::currentThread() == qApp->thread()) {
                m_seen.back().onWindowsThread = true;
                return;
            }
            // Tells look that a step is held and waiting to be seen.
            m_waiting = true;
        }
        // The wait is bounded by BusyMachineMs, so a step that never shows still lets start-up
        // end, and the test then fails on shown.
        const QDeadlineTimer bound(BusyMachineMs);
        while (!bound.hasExpired()) {
            {
                const std::scoped_lock locked(m_lock);
                if (m_seen.back().shown)
                    break;
            }
            // The lock is released while sleeping, so that look can take it and mark the step.
            QThread::msleep(5);
        }
        const std::scoped_lock locked(m_lock);
        m_waiting = false;
    }

    // The window's thread.
    void look(const TerminalCapture &terminal)
    {
        const std::scoped_lock locked(m_lock);
        // Nothing to check unless a step is held and not yet seen.
        if (!m_waiting || m_seen.back().shown)
            return;
        Seen &now = m_seen.back();
        const QString line = u"Menyiapkan database: "_qs + now.step;
        QProgressDialog *window = startWindow();
        // The step counts as shown only once the start window's label and a full terminal line
        // both carry it.
        if (!window || window->labelText() != line || !terminal.text().contains(line + u'\n'))
            return;
        // Null when the start window has no parent, as before the main window exists.
        now.over = window->parentWidget();
        now.modal = QApplication::activeModalWidget() == window;
        // The main window is found among the top-level widgets, since look holds no pointer to it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *main = qobject_cast<TFutama *>(top))
                now.timersRunning = main->Timer1->isActive() || main->Timer2->isActive()
                                    || main->Timer9->isActive() || main->Timer10->isActive();
        }
        now.shown = true;
    }

    mutable std::mutex m_lock;
    std::vector<Seen> m_seen;
    bool m_waiting = false;
    QTimer m_look;
};

// The exact order in which the steps must run; the table-layout step runs twice.
const QStringList StartSteps{
    u"Memperbarui susunan tabel"_qs,     u"Memberi kunci pusat baris lama"_qs,
    u"Memperbarui susunan tabel"_qs,     u"Memeriksa tabel dan indeks"_qs,
    u"Menghitung statistik tabel"_qs,    u"Menyesuaikan nomor dokumen"_qs,
    u"Memeriksa ringkasan penjualan"_qs, u"Menghapus serial kedaluwarsa"_qs};

// Every step of start-up, however long it takes, runs beside the window's thread while a small
// window and the terminal say which it is; nothing shows the main window or logs in before
// they ended.
TEST_P(StartUp, EachStepShowsInTheStartWindowAndOnTheTerminalWhileItRuns)
{
    writeSettings();
    // A sale numbered 7, so that renumbering during start-up sets the counter to 7.
    db().execute(u"insert into tjual_m(nojual,sts) values(7,'Asli')"_qs);
    const TerminalCapture terminal;
    std::vector<StepsHeld::Seen> seen;
    {
        const StepsHeld held(terminal);
        TFutama window(folder.path());
        // Copied before held is destroyed at the end of the scope.
        seen = held.seen();
        EXPECT_TRUE(window.DbReady);
        EXPECT_FALSE(window.SourceId.isEmpty());
        EXPECT_EQ(window.CN1.scalar(u"select nojual from tnomor"_qs).toInt(), 7);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_EQ(startWindow(), nullptr) << "it went with the steps";
    QStringList steps;
    for (const StepsHeld::Seen &step : seen) {
        SCOPED_TRACE(step.step.toStdString());
        steps << step.step;
        EXPECT_FALSE(step.onWindowsThread);
        EXPECT_TRUE(step.shown) << terminal.text().toStdString();
        // Start-up runs inside the window's constructor, so the start window has no parent yet.
        EXPECT_EQ(step.over, nullptr) << "no window to show over yet";
        EXPECT_FALSE(step.timersRunning);
    }
    EXPECT_EQ(steps, StartSteps);
}

// A station whose tables came after its start (restored from another PC) takes the database
// up at the login: the same steps, shown the same way, beside the main window, which the start
// window holds from input until they ended.
TEST_P(StartUp, ALoginTakesUpTablesThatCameSinceBesideTheMainWindow)
{
    writeSettings();
    // With the user table renamed away, start-up finds the database not ready.
    db().execDirect(u"alter table tuser rename to tuserlama"_qs);
    TFutama window(folder.path());
    window.Timer2->stop(); // the test logs in itself
    ASSERT_FALSE(window.DbReady);
    window.show();
    // The table is back before the login, so the login's own start-up finds it.
    db().execDirect(u"alter table tuserlama rename to tuser"_qs);

    const TerminalCapture terminal;
    std::vector<StepsHeld::Seen> seen;
    {
        const StepsHeld held(terminal);
        ModalScript modals;
        modals.then(u"FLogin"_qs, closeWindow);
        // The login runs start-up's steps, and the script closes the login form that follows.
        window.BtnLoginClick();
        seen = held.seen();
    }
    EXPECT_TRUE(window.DbReady);
    EXPECT_FALSE(window.SourceId.isEmpty()) << "start-up's steps ran";
    EXPECT_EQ(startWindow(), nullptr);
    QStringList steps;
    for (const StepsHeld::Seen &step : seen) {
        SCOPED_TRACE(step.step.toStdString());
        steps << step.step;
        EXPECT_FALSE(step.onWindowsThread);
        EXPECT_TRUE(step.shown) << terminal.text().toStdString();
        // The start window sits over the main window and blocks it for the whole of every step.
        EXPECT_EQ(step.over, &window);
        EXPECT_TRUE(step.modal);
    }
    EXPECT_EQ(steps, StartSteps);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StartUp);

// Start-up's box of why the database could not be opened stands alone: the first login's
// advice waits until it is closed, so the shop reads the cause before what helps.
TEST(StationBeforeItsServer, TheFirstLoginsAdviceWaitsForStartUpsBox)
{
    // The port was free a moment ago and is now closed, so a connection to it is refused.
    QTcpServer closed; // a port nobody listens on: taken, then given up
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close();
    QTemporaryDir folder;
    IniFile ini(IniFile::pathIn(folder.path()));
    const QString k = u"Koneksi"_qs;
    ini.setValues({{k, u"prot"_qs, u"mysql"_qs},
                   {k, u"Host"_qs, u"127.0.0.1"_qs},
                   {k, u"port"_qs, QString::number(port)},
                   {k, u"User"_qs, u"kasir"_qs},
                   {k, u"DB"_qs, u"toko"_qs},
                   {k, u"KonekDB"_qs, u"Yes"_qs}});
    // The real boxes, each answered once noted. While start-up's box is up the window shows
    // and its first login comes, as their timers would bring them; a box that first login
    // opens runs inside, so a second timer answers it.
    QStringList boxes;
    bool overAnother = false;
    QPointer<QMessageBox> up;
    const auto answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The noted property ensures each box is recorded and answered only once across both
        // timers.
        if (!box || box->property("noted").isValid())
            return;
        box->setProperty("noted", true);
        // The previous box's pointer clears once that box is destroyed; if it still holds when a
        // new box appears, two boxes were up at once.
        overAnother = overAnother || up;
        up = box;
        boxes << box->text();
        // Only the first box, start-up's, shows the window and runs the first login from within
        // its own loop.
        if (boxes.size() == 1) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *starting = qobject_cast<TFutama *>(w)) {
                    starting->show();
                    starting->Timer2Timer();
                }
            }
        }
        box->accept();
    };
    QTimer outer;
    QTimer inner;
    for (QTimer *poll : {&outer, &inner}) {
        QObject::connect(poll, &QTimer::timeout, answer);
        poll->start(10);
    }
    // The constructor raises start-up's box, and the timers answer it while it is up.
    TFutama station(folder.path());
    // Called again after start-up to check that this later login also raises no second box over
    // another.
    station.Timer2Timer();
    EXPECT_FALSE(overAnother) << boxes.join(u"\n---\n"_qs).toStdString();
    // One box from start-up and one from the login inside it, never two up together.
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u"\n---\n"_qs).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(u"DbError Koneksi DATABASE Gagal! "_qs));
    EXPECT_TRUE(boxes[1].startsWith(u"Database belum terhubung."_qs));
}

// A till started before its server (the shop's server PC still booting): start-up says why it
// has no database, a login says what helps, and once the server answers a login takes the
// database up and logs in, the program never started again.
TEST(StationBeforeItsServer, ALoginTakesTheServerUpOnceItAnswers)
{
    // Needs a MariaDB binary; without one the test is skipped.
    VERDAN_SKIP_WITHOUT_MARIADB();
    const QString password = u"rahasia-uji"_qs;
    PrivateMariaDb server;
    ASSERT_TRUE(server.made());
    ASSERT_TRUE(server.start());
    ConnectionSettings shop = server.server();
    shop.database = u"toko"_qs;
    {
        Database setup(u"persiapan"_qs);
        // The server-level connection creates the database, and the shop connection then builds
        // and seeds its tables.
        setup.open(server.server());
        setup.execDirect(u"create database toko"_qs);
        setup.open(shop);
        createTables(setup);
        // Seeded with the password typed at the login below.
        seedNewDatabase(setup, password);
        setup.execute(u"insert into tsawal(tgl,tgledit,userid,sawal) values(:t,:e,'admin',0)"_qs,
                      {{u":t"_qs, setup.dialect().date(Clock::today())},
                       {u":e"_qs, setup.dialect().dateTime(Clock::now())}});
    }
    // Stopped, so the station starts while its server is down.
    server.stop();
    QTemporaryDir folder;
    IniFile ini(IniFile::pathIn(folder.path()));
    const QString k = u"Koneksi"_qs;
    ini.setValues({{k, u"prot"_qs, u"mysql"_qs},
                   {k, u"Host"_qs, shop.host},
                   {k, u"port"_qs, QString::number(shop.port)},
                   {k, u"User"_qs, shop.user},
                   {k, u"DB"_qs, shop.database},
                   {k, u"KonekDB"_qs, u"Yes"_qs}});
    ScriptedDialogs dialogs;
    // Start-up fails to connect and shows one error box.
    TFutama station(folder.path());
    station.Timer2->stop(); // the test logs in itself
    EXPECT_FALSE(station.DbReady);
    EXPECT_EQ(station.lblKonekdb->text(), u"Database Disconnected..."_qs);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.last().startsWith(
        u"error: DbError Koneksi DATABASE Gagal! Server database tidak dapat dihubungi"_qs))
        << dialogs.last().toStdString();

    dialogs.clear();
    station.BtnLoginClick();
    EXPECT_FALSE(station.LoggedIn);
    // The login before the server is up shows two boxes, the last of them saying what helps.
    ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.last().startsWith(u"info: Database belum terhubung. Setelah server "
                                          "database berjalan"_qs))
        << dialogs.last().toStdString();

    // With the server up again, the same station logs in without being restarted.
    ASSERT_TRUE(server.start());
    dialogs.clear();
    {
        ModalScript modals;
        modals
            .then(u"FLogin"_qs,
                  [&](QWidget *w) {
                      // The script fills in the login form and confirms it, then closes the
                      // warning window that follows.
                      typeInto(w, "dbUserID", u"admin"_qs);
                      typeInto(w, "dbPassword", password);
                      clickButton(w, "BitBtn2");
                  })
            .then(u"FPeringatan"_qs, closeWindow);
        station.BtnLoginClick();
    }
    EXPECT_TRUE(station.DbReady);
    EXPECT_TRUE(station.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_EQ(station.lblKonekdb->text(), u"Database Connected..."_qs);
    // A logged-in user gets the ribbon's buttons, the backup button among them.
    EXPECT_TRUE(station.EnabledRibbonButtons.contains(u"BtnBackup"_qs));
    EXPECT_FALSE(station.SourceId.isEmpty()) << "start-up's steps ran";
}

} // namespace
