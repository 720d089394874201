#include "BusyMachine.h"
#include "Clock.h"
#include "IniFile.h"
#include "ModalScript.h"
#include "NewDatabase.h"
#include "PrivateMariaDb.h"
#include "ScriptedDialogs.h"
#include "SilentServer.h"
#include "SqlGridModel.h"
#include "SyncStation.h"
#include "TestDatabase.h"
#include "UUtama.h"
#include "ubayar.h"
#include "udatapenjualan.h"
#include "upenjualan.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Password = u"rahasia-uji"_qs;

// A shop's database on a server of the test's own: the program's tables, a soap at 2,500,
// and today's opening cash of "admin", so a login asks nothing more.
ConnectionSettings makeShop(const PrivateMariaDb &server)
{
    ConnectionSettings shop = server.server();
    shop.database = u"toko"_qs;
    Database setup(u"persiapan"_qs);
    setup.open(server.server());
    setup.execDirect(u"create database toko character set utf8mb4 collate utf8mb4_general_ci"_qs);
    setup.open(shop);
    createTables(setup);
    seedNewDatabase(setup, Password);
    setup.execute(u"insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,hargajual,"
                  "stokakhir) values('SBN','Sabun','SABUN','PCS',1000,2500,10)"_qs);
    setup.execute(u"insert into tsawal(tgl,tgledit,userid,sawal) values(:t,:e,'admin',0)"_qs,
                  {{u":t"_qs, setup.dialect().date(Clock::today())},
                   {u":e"_qs, setup.dialect().dateTime(Clock::now())}});
    return shop;
}

// A till's Setting.ini for the shop's database.
void writeTillSettings(const QString &folder, const ConnectionSettings &shop)
{
    IniFile ini(IniFile::pathIn(folder));
    const QString k = u"Koneksi"_qs;
    ini.setValues({{k, u"prot"_qs, u"mysql"_qs},
                   {k, u"Host"_qs, shop.host},
                   {k, u"port"_qs, QString::number(shop.port)},
                   {k, u"User"_qs, shop.user},
                   {k, u"Pass"_qs, shop.password},
                   {k, u"DB"_qs, shop.database},
                   {k, u"KonekDB"_qs, u"Yes"_qs},
                   {u"Binding"_qs, u"sts"_qs, u"Kasir"_qs}});
}

qlonglong savedSales(const ConnectionSettings &shop)
{
    Database look(u"pemeriksa"_qs);
    look.open(shop);
    return look.scalar(u"select count(*) from tjual_m"_qs).toLongLong();
}

// The login as the cashier makes it; the warnings after it closed.
void logIn(TFutama &station)
{
    ModalScript modals;
    modals
        .then(u"FLogin"_qs,
              [](QWidget *w) {
                  typeInto(w, "dbUserID", u"admin"_qs);
                  typeInto(w, "dbPassword", Password);
                  clickButton(w, "BitBtn2");
              })
        .then(u"FPeringatan"_qs, closeWindow);
    station.BtnLoginClick();
}

const QString Connected = u"Database Connected..."_qs;
const QString Disconnected = u"Database Disconnected..."_qs;
// The bound, and a margin no busy machine needs; a silent server would hold the window as long
// as the test keeps it silent.
constexpr int WithinTheBoundMs = (SilentServerSeconds + 20) * 1000;
constexpr int SilenceMs = 120'000;

// A logged-in till on a shop of its own server, as the cashier left it.
struct Station {
    explicit Station(PrivateMariaDb &server) : shop(makeShop(server))
    {
        writeTillSettings(folder.path(), shop);
        window = std::make_unique<TFutama>(folder.path());
        window->Timer2->stop(); // the test logs in itself
    }

    ConnectionSettings shop;
    QTemporaryDir folder;
    std::unique_ptr<TFutama> window;
};

// How the shop's server goes while a cashier has a cart open.
struct ServerGoing {
    const char *name;
    bool silent;     // its PC lost power or its cable was pulled, rather than a clean shutdown
    bool timerFirst; // the status bar's timer meets it before the cashier presses F9
};

void PrintTo(const ServerGoing &going, std::ostream *out)
{
    *out << going.name;
}

class SaleWhenTheServerGoes : public ::testing::TestWithParam<ServerGoing> {};

// The shop's server is shut down for its updates, or falls silent, while a cashier has a cart
// open: the save that meets it fails within the bound with the lost connection's cause
// (whether the status bar's timer met it first or not), and the status bar says the database
// is gone; once the server is back the same cart saves once, and the station goes on without
// a restart.
TEST_P(SaleWhenTheServerGoes, TheSaveFailsWithItsCauseAndTheCartSavesOnceTheServerIsBack)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    const ServerGoing going = GetParam();
    PrivateMariaDb server;
    ASSERT_TRUE(server.made());
    ASSERT_TRUE(server.start());
    ScriptedDialogs dialogs;
    Station station(server);
    TFutama &main = *station.window;
    ASSERT_TRUE(main.DbReady) << dialogs.shown().join(u'\n').toStdString();
    logIn(main);
    ASSERT_TRUE(main.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    TFPenjualan till;
    till.show();
    till.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&till, BusyMachineMs)); // the keys are window shortcuts
    till.eKodebrg->setFocus();
    QTest::keyClicks(till.eKodebrg, u"SBN"_qs);
    QTest::keyClick(till.eKodebrg, Qt::Key_Return);
    ASSERT_EQ(till.SG1->rowCount(), 1);
    EXPECT_EQ(main.lblKonekdb->text(), Connected);

    if (going.silent)
        server.silence(SilenceMs);
    else
        server.stop();
    if (going.timerFirst) {
        ASSERT_TRUE(
            waitUntil([&] { return main.lblKonekdb->text() == Disconnected; }, WithinTheBoundMs));
    }
    dialogs.clear();
    QElapsedTimer held;
    held.start();
    {
        ModalScript none; // the payment is never asked for
        till.BtnSimpanClick();
    }
    EXPECT_LT(held.elapsed(), WithinTheBoundMs);
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.last().startsWith(
        u"error: Penjualan belum tersimpan: Koneksi ke server database terputus: server mati "
        "atau dijalankan ulang, jaringan terputus"_qs))
        << dialogs.last().toStdString();
    EXPECT_EQ(main.lblKonekdb->text(), Disconnected);
    EXPECT_EQ(till.SG1->rowCount(), 1) << "the cart stays";

    if (going.silent)
        server.resume();
    else
        ASSERT_TRUE(server.start());
    dialogs.clear();
    {
        ModalScript modals;
        modals
            .then(u"FBayar"_qs,
                  [](QWidget *w) {
                      auto *pay = static_cast<TFBayar *>(w);
                      pay->CheckBox2->setChecked(false);
                      pay->Edit4->setText(u"2,500"_qs);
                      pay->BitBtn1Click();
                      pay->BitBtn2Click();
                  })
            .then(u"FTotal"_qs, closeWindow);
        dialogs.answerYes(); // save
        dialogs.answerNo();  // no printed receipt
        till.BtnSimpanClick();
    }
    EXPECT_EQ(dialogs.shown(), (QStringList{u"confirm: Yakin Simpan Penjualan?"_qs,
                                            u"confirm: Cetak Nota Penjualan ?"_qs}));
    EXPECT_EQ(till.SG1->rowCount(), 0);
    EXPECT_EQ(savedSales(station.shop), 1);
    EXPECT_EQ(main.lblKonekdb->text(), Connected);

    // Other work goes on: a login, the day's sales listed.
    main.BtnLogoutClick();
    logIn(main);
    EXPECT_TRUE(main.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    TFDataPenjualan sales;
    ASSERT_EQ(sales.masterModel()->rowCount(), 1);
    EXPECT_EQ(sales.masterModel()->text(0, u"nojual"_qs), u"1"_qs);
}

INSTANTIATE_TEST_SUITE_P(, SaleWhenTheServerGoes,
                         ::testing::Values(ServerGoing{"Stopped", false, false},
                                           ServerGoing{"StoppedTimerFirst", false, true},
                                           ServerGoing{"Silent", true, false},
                                           ServerGoing{"SilentTimerFirst", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The longest the window's thread went without turning its event loop.
class LoopTurns {
public:
    LoopTurns()
    {
        m_since.start();
        QObject::connect(&m_tick, &QTimer::timeout, &m_tick,
                         [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_tick.start(20);
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// A till nobody uses while its server falls silent for longer than the bound: its window keeps
// answering all along, the status bar comes to say the database is gone without anybody
// acting, and once the server answers again it says so and the next action works.
TEST(IdleStationWhenItsServerFallsSilent, TheWindowKeepsAnsweringAndTheStatusBarSaysIt)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    constexpr int SilentForMs = 35'000;
    PrivateMariaDb server;
    ASSERT_TRUE(server.made());
    ASSERT_TRUE(server.start());
    ScriptedDialogs dialogs;
    Station station(server);
    TFutama &main = *station.window;
    ASSERT_TRUE(main.DbReady) << dialogs.shown().join(u'\n').toStdString();
    logIn(main);
    ASSERT_TRUE(main.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    main.show();
    dialogs.clear();

    server.silence(SilentForMs); // it goes on by itself, whatever holds the window
    QElapsedTimer silent;
    silent.start();
    LoopTurns turns;
    EXPECT_TRUE(waitUntil([&] { return main.lblKonekdb->text() == Disconnected; }, SilentForMs))
        << "said while the server is silent";
    waitUntil([&] { return silent.elapsed() >= SilentForMs; });
    EXPECT_LT(turns.longestMs(), 5000) << "the window was held";

    EXPECT_TRUE(waitUntil([&] { return main.lblKonekdb->text() == Connected; }));
    TFPenjualan till;
    till.show();
    till.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&till, BusyMachineMs));
    till.eKodebrg->setFocus();
    QTest::keyClicks(till.eKodebrg, u"SBN"_qs);
    QTest::keyClick(till.eKodebrg, Qt::Key_Return);
    EXPECT_EQ(till.SG1->rowCount(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().join(u'\n').toStdString();
}

} // namespace
