#include "BusyMachine.h"
#include "Clock.h"
#include "IniFile.h"
#include "ModalScript.h"
#include "NewDatabase.h"
#include "PrivateMariaDb.h"
#include "ScriptedDialogs.h"
#include "SqlGridModel.h"
#include "TestDatabase.h"
#include "UUtama.h"
#include "ubayar.h"
#include "udatapenjualan.h"
#include "upenjualan.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

// The shop's server is shut down for its updates and started again while a cashier has a cart
// open: the save that meets it fails with its cause, and the status bar says the database is
// gone; once the server is back the same cart saves once, and the station goes on without a
// restart.
TEST(SaleAcrossServerRestart, TheCartSavesOnceTheServerIsBackAndTheStationGoesOn)
{
    VERDAN_SKIP_WITHOUT_MARIADB();
    PrivateMariaDb server;
    ASSERT_TRUE(server.made());
    ASSERT_TRUE(server.start());
    const ConnectionSettings shop = makeShop(server);
    QTemporaryDir folder;
    writeTillSettings(folder.path(), shop);
    ScriptedDialogs dialogs;
    TFutama station(folder.path());
    station.Timer2->stop(); // the test logs in itself
    ASSERT_TRUE(station.DbReady) << dialogs.shown().join(u'\n').toStdString();
    logIn(station);
    ASSERT_TRUE(station.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    TFPenjualan till;
    till.show();
    till.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&till, BusyMachineMs)); // the keys are window shortcuts
    till.eKodebrg->setFocus();
    QTest::keyClicks(till.eKodebrg, u"SBN"_qs);
    QTest::keyClick(till.eKodebrg, Qt::Key_Return);
    ASSERT_EQ(till.SG1->rowCount(), 1);
    EXPECT_EQ(station.lblKonekdb->text(), u"Database Connected..."_qs);

    server.stop();
    dialogs.clear();
    till.BtnSimpanClick();
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.last().startsWith(
        u"error: Penjualan belum tersimpan: Koneksi ke server database terputus: "_qs))
        << dialogs.last().toStdString();
    EXPECT_EQ(station.lblKonekdb->text(), u"Database Disconnected..."_qs);
    EXPECT_EQ(till.SG1->rowCount(), 1) << "the cart stays";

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
    EXPECT_EQ(savedSales(shop), 1);
    EXPECT_EQ(station.lblKonekdb->text(), u"Database Connected..."_qs);

    // Other work goes on: a login, the day's sales listed.
    station.BtnLogoutClick();
    logIn(station);
    EXPECT_TRUE(station.LoggedIn) << dialogs.shown().join(u'\n').toStdString();
    TFDataPenjualan sales;
    ASSERT_EQ(sales.masterModel()->rowCount(), 1);
    EXPECT_EQ(sales.masterModel()->text(0, u"nojual"_qs), u"1"_qs);
}

} // namespace
