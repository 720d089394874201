/*
 * Tests the main window TFutama on a new database for each protocol. The tests cover login with
 * the day's opening cash, the rights flags and ribbon buttons each user level gets, logout and
 * exit closing every open window, the password change, the statements queued for central, the
 * settings windows, document tabs, Alt keys and the payroll window. The MainWindow fixture builds
 * on SchemaDatabase. SetUp fixes the clock, writes a Setting.ini and opens the window with its
 * automatic timers stopped. Each test queues ModalScript steps in the order the dialogs will
 * appear, then triggers the action and reads the result through ScriptedDialogs, flags() and the
 * ribbon buttons' enabled state. TearDown destroys the window before resetting the clock and the
 * database, so nothing in the window outlives its data.
 */
#include "BarcodePanel.h"
#include "BusyMachine.h"
#include "Clock.h"
#include "IniFile.h"
#include "Login.h"
#include "ModalScript.h"
#include "PasswordHash.h"
#include "ReadBack.h"
#include "RibbonButtons.h"
#include "RibbonWiring.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "ShownWindows.h"
#include "UUtama.h"
#include "WindowOpener.h"
#include "udatabarang.h"
#include "udatamember.h"
#include "udatasales.h"
#include "udatasn.h"
#include "udatasupplier.h"
#include "ukoneksi.h"
#include "ulistharga.h"
#include "umanualrj.h"
#include "upembelian.h"
#include "upembuangan.h"
#include "upenggajian.h"
#include "upenjualan.h"
#include "upindah.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// A main window on a new database of either protocol, started from a Setting.ini.
class MainWindow : public SchemaDatabase {
protected:
    // Runs the base setup first and stops if it skipped or failed fatally, since there is then no
    // database to open a window on.
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed moment makes opening-cash rows and queued statements predictable; the
        // central-copy test expects exactly this moment in its tgl and tgledit values.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        // The ini is written before openWindow because the window reads its settings when it is
        // built; the central-copy test relies on this by rewriting the ini and opening again.
        writeConnectionIni(folder.path())->setValue(u"Binding"_qs, u"sts"_qs, u"Client"_qs);
        openWindow();
    }

    void openWindow()
    {
        // Destroys any earlier window before building the next, so a test that reopens after
        // changing the ini has one window, built from the new settings.
        window.reset();
        window = std::make_unique<TFutama>(folder.path());
        // The tests start the login themselves.
        window->Timer2->stop();
        // Timer2 would start the login by itself; the opening-cash test calls Timer2Timer directly
        // instead, so the dialog sequence is under the script's control.
        window->Timer9->stop();
        // Shown so visibility checks, such as the payroll test's isVisible on the main window,
        // start from a visible window.
        window->show();
    }

    void TearDown() override
    {
        // The window goes first, while the clock and database it may still touch on close are in
        // place.
        window.reset();
        Clock::reset();
        SchemaDatabase::TearDown();
    }

    // Stores the hash of the password, never the text, as the login check compares hashes; the
    // user name is "Nama " followed by the id.
    void addUser(const QString &id, const QString &password, const QString &level)
    {
        db().execute(u"insert into tuser(userid,username,password,userlevel) "
                     "values(:i,:n,:p,:l)"_qs,
                     {{u":i"_qs, id},
                      {u":n"_qs, u"Nama "_qs + id},
                      {u":p"_qs, hashPassword(password)},
                      {u":l"_qs, level}});
    }

    // Captures by value because the step runs later, when FLogin appears. BitBtn2 confirms the
    // login; BitBtn1 cancels it, as the cancel test shows.
    static ModalScript::Step typeLogin(const QString &id, const QString &password)
    {
        return [id, password](QWidget *w) {
            typeInto(w, "dbUserID", id);
            typeInto(w, "dbPassword", password);
            clickButton(w, "BitBtn2");
        };
    }

    // The full login of a user who already has today's opening cash.
    void logInAs(const QString &id, const QString &password)
    {
        // With today's opening cash already present no FSawal dialog appears, so the script needs
        // only FLogin and the warnings window that follows.
        if (!hasOpeningCash(db(), id, Clock::today()))
            addOpeningCash(id);
        ModalScript modals;
        modals.then(u"FLogin"_qs, typeLogin(id, password)).then(u"FPeringatan"_qs, closeWindow);
        window->BtnLoginClick();
        // An ASSERT here ends only this helper; the calling test goes on after a failed login.
        ASSERT_TRUE(window->LoggedIn);
    }

    void addOpeningCash(const QString &id)
    {
        // Dates pass through the database dialect so the same row suits both protocols; the
        // opening amount is 0.
        db().execute(u"insert into tsawal(tgl,tgledit,userid,sawal) values(:t,:e,:u,0)"_qs,
                     {{u":t"_qs, db().dialect().date(Clock::today())},
                      {u":e"_qs, db().dialect().dateTime(Clock::now())},
                      {u":u"_qs, id}});
    }

    bool enabled(const char *button) const
    {
        return window->ribbonButton(QString::fromLatin1(button))->isEnabled();
    }

    void click(const char *button) { window->ribbonButton(QString::fromLatin1(button))->click(); }

    // The order is fixed: index 1 is CanEditSale and index 8 CanSeeCost, which the lower-level
    // test sets by position.
    std::array<bool, 12> flags() const
    {
        const TFutama &w = *window;
        return {w.CanEditPurchase,    w.CanEditSale,       w.CanEditPurchaseReturn,
                w.CanEditSalesReturn, w.CanEditStockCount, w.CanEditPO,
                w.CanEditDisposal,    w.CanEditItemStock,  w.CanSeeCost,
                w.CanEditTransfer,    w.CanEditPayroll,    w.CanEditCashBook};
    }

    // Holds Setting.ini for this test and is removed with the fixture.
    QTemporaryDir folder;
    // Records each message as its kind and text, such as "warning: Kata Kunci salah ..!", and can
    // answer the next question with yes.
    ScriptedDialogs dialogs;
    std::unique_ptr<TFutama> window;
};

constexpr std::array<bool, 12> allFlags{true, true, true, true, true, true,
                                        true, true, true, true, true, true};
// Value-initialised, so all twelve flags are false.
constexpr std::array<bool, 12> noFlags{};

// Later work wires the remaining buttons; until then each must stay disabled.
TEST_P(MainWindow, EveryRibbonButtonIsWiredOrDisabled)
{
    QStringList tabs;
    for (int i = 0; i < window->PageControl1->count(); ++i)
        tabs << window->PageControl1->tabText(i);
    // Captions keep their & mnemonics; the Alt-key test depends on the letter R marking
    // "T&ransaksi".
    EXPECT_EQ(tabs, (QStringList{u"&File"_qs, u"&Data"_qs, u"T&ransaksi"_qs, u"&Laporan"_qs,
                                 u"&Tool"_qs, u"&Help"_qs, u"Koneksi Toko"_qs}));
    // Every wired name must exist as a ribbon button, so a renamed button cannot leave its wiring
    // pointing nowhere.
    for (const auto &[name, wired] : ribbonWiring())
        EXPECT_TRUE(findRibbonButton(name))
            << "wired but not on the ribbon: " << name.toStdString();

    // Unwired buttons must stay disabled both logged out and at level 1; the list of them goes to
    // stdout as a progress count. An ASSERT inside the lambda leaves only the lambda.
    const auto checkEveryButton = [&](const char *state) {
        QStringList unwired;
        for (const RibbonButton &b : ribbonButtons()) {
            auto *button = window->findChild<QToolButton *>(b.name);
            ASSERT_TRUE(button) << b.name.toStdString();
            if (!ribbonWiring().contains(b.name)) {
                unwired << b.name;
                EXPECT_FALSE(button->isEnabled()) << state << ": " << b.name.toStdString();
            }
        }
        std::cout << state << ", not wired yet (" << unwired.size()
                  << "): " << unwired.join(u", "_qs).toStdString() << '\n';
    };
    checkEveryButton("logged out");
    logInAs(u"admin"_qs, AdminPassword);
    checkEveryButton("level 1");
    // These five must be usable at level 1 whatever else is wired.
    for (const char *name : {"BtnLogin", "BtnLogout", "BtnHakAkses", "BtnGantiPass", "BtnAbout"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_P(MainWindow, StartsLockedAndTheFirstLoginOfTheDayAsksForTheOpeningCash)
{
    // At start nobody is logged in, so rights-only buttons are off and the label reads "Logout".
    EXPECT_FALSE(enabled("BtnHakAkses"));
    EXPECT_EQ(window->lblLogin->text(), u"Logout"_qs);
    {
        ModalScript modals;
        // The wrong password "salah" brings FLogin back once; the right one then asks for the
        // opening cash because no row exists yet for today.
        modals.then(u"FLogin"_qs, typeLogin(u"admin"_qs, u"salah"_qs))
            .then(u"FLogin"_qs, typeLogin(u"admin"_qs, AdminPassword))
            .then(u"FSawal"_qs,
                  [](QWidget *w) {
                      typeInto(w, "Edit1", u"250000"_qs);
                      clickButton(w, "BitBtn1");
                  })
            .then(u"FPeringatan"_qs, closeWindow);
        // Called directly because SetUp stopped Timer2.
        window->Timer2Timer();
    }

    // Exactly one message: the single refused password, with no other dialog.
    EXPECT_EQ(dialogs.shown(), QStringList{u"warning: Kata Kunci salah ..!"_qs});
    EXPECT_TRUE(window->LoggedIn);
    EXPECT_EQ(window->UserId, u"admin"_qs);
    EXPECT_EQ(window->UserLevel, u"1"_qs);
    EXPECT_EQ(window->lblLogin->text(), u"Logined By : "_qs + window->UserName);
    EXPECT_TRUE(window->Timer7->isActive());
    EXPECT_TRUE(enabled("BtnHakAkses"));
    EXPECT_EQ(flags(), allFlags);
    // 250000 typed into Edit1 is stored as that amount in sawal.
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select sawal from tsawal where userid='admin'"_qs)),
              Money(250000));

    // Today's row is there now: the next login goes straight to the rights.
    ModalScript again;
    // No FSawal step here: if the dialog appeared the script would not match it.
    again.then(u"FLogin"_qs, typeLogin(u"admin"_qs, AdminPassword))
        .then(u"FPeringatan"_qs, closeWindow);
    window->BtnLoginClick();
    EXPECT_TRUE(window->LoggedIn);
}

TEST_P(MainWindow, ClosingTheOpeningCashSavesNothingAndTheLoginGoesOn)
{
    ModalScript modals;
    // Closing FSawal without BitBtn1 stores no row, yet the login is completed.
    modals.then(u"FLogin"_qs, typeLogin(u"admin"_qs, AdminPassword))
        .then(u"FSawal"_qs, closeWindow)
        .then(u"FPeringatan"_qs, closeWindow);
    window->BtnLoginClick();
    EXPECT_TRUE(window->LoggedIn);
    EXPECT_EQ(db().scalar(u"select count(*) from tsawal"_qs).toInt(), 0);
}

TEST_P(MainWindow, ALowerLevelGetsWhatItsColumnGrants)
{
    addUser(u"kasir1"_qs, u"k1"_qs, u"3"_qs);
    // Level 3 users get a right where that right's row holds 'yes' in column level3; only these
    // two rows are set.
    db().execute(
        u"update takses set level3='yes' where aplikasi in ('Edit Penjualan','Tampil HPP')"_qs);
    logInAs(u"admin"_qs, AdminPassword);
    // The admin login first proves the second login resets the rights instead of adding to them.
    logInAs(u"kasir1"_qs, u"k1"_qs);
    EXPECT_FALSE(enabled("BtnHakAkses")) << "a second login starts from the locked ribbon";
    std::array<bool, 12> expected = noFlags;
    expected[1] = expected[8] = true; // CanEditSale, CanSeeCost
    EXPECT_EQ(flags(), expected);
}

TEST_P(MainWindow, AnUnknownLevelIsRefusedAndLeavesNobodyLoggedIn)
{
    // Level 7 is not a known level; the opening cash is added so the refusal comes from the level
    // alone.
    addUser(u"aneh"_qs, u"a1"_qs, u"7"_qs);
    addOpeningCash(u"aneh"_qs);
    ModalScript modals;
    modals.then(u"FLogin"_qs, typeLogin(u"aneh"_qs, u"a1"_qs));
    window->BtnLoginClick();
    // The refusal names the level in quotes and leaves user id, timer, label and flags as before
    // any login.
    EXPECT_EQ(dialogs.last(), u"warning: Level user \"7\" tidak dikenal, hubungi Admin!"_qs);
    EXPECT_FALSE(window->LoggedIn);
    EXPECT_TRUE(window->UserId.isEmpty());
    EXPECT_FALSE(window->Timer7->isActive());
    EXPECT_EQ(window->lblLogin->text(), u"Logout"_qs);
    EXPECT_EQ(flags(), noFlags);
}

TEST_P(MainWindow, CancellingTheLoginChangesNothing)
{
    ModalScript modals;
    // BitBtn1 cancels the login dialog.
    modals.then(u"FLogin"_qs, [](QWidget *w) { clickButton(w, "BitBtn1"); });
    window->BtnLoginClick();
    EXPECT_FALSE(window->LoggedIn);
    EXPECT_FALSE(window->Timer7->isActive());
    EXPECT_FALSE(enabled("BtnHakAkses"));
}

// An entry window that still holds unsaved lines.
class UnsavedSheet : public QWidget {
public:
    bool keepOpen = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (keepOpen)
            event->ignore();
    }
};

TEST_P(MainWindow, LogoutLeavesNoSessionBehind)
{
    logInAs(u"admin"_qs, AdminPassword);
    QPointer<UnsavedSheet> sheet;
    // Opened through the window opener with a factory, like the ribbon's own windows, so a logout
    // tries to close it; the QPointer turns null once it is deleted.
    window->windows()->open(u"Btnpenjualan"_qs, OpenWay::Entry, [&sheet] {
        sheet = new UnsavedSheet;
        return sheet.data();
    });

    // The refused close stops the logout, so the session and its rights stay.
    click("BtnLogout");
    EXPECT_TRUE(window->LoggedIn) << "the unsaved window kept the session";
    EXPECT_TRUE(enabled("BtnHakAkses"));

    sheet->keepOpen = false;
    click("BtnLogout");
    // Windows closed by the logout are deleted later; sending the deferred deletes lets the
    // QPointer show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_FALSE(window->LoggedIn);
    EXPECT_TRUE(window->UserId.isEmpty());
    EXPECT_TRUE(window->UserName.isEmpty());
    EXPECT_TRUE(window->UserLevel.isEmpty());
    EXPECT_EQ(flags(), noFlags);
    EXPECT_FALSE(enabled("BtnHakAkses"));
    EXPECT_FALSE(window->Timer7->isActive());
    EXPECT_EQ(window->lblLogin->text(), u"Logout"_qs);

    // A script with no steps records every modal window shown; an empty list means the button
    // opened nothing after logout.
    ModalScript none; // "Ganti Password" opens nothing now
    click("BtnGantiPass");
    EXPECT_TRUE(none.seen().isEmpty());
}

TEST_P(MainWindow, ALoggedInUserChangesHisPasswordOnce)
{
    logInAs(u"admin"_qs, AdminPassword);
    ModalScript modals;
    // The first attempt gives the wrong old password and gets a warning; the dialog then shows
    // again. The second step types only the old password, and the later check with "Baru-1" shows
    // the new fields kept their values.
    modals
        .then(u"FGantiKunci"_qs,
              [](QWidget *w) {
                  typeInto(w, "ELama", u"rahasia"_qs);
                  typeInto(w, "EBaru", u"Baru-1"_qs);
                  typeInto(w, "EBaru2", u"Baru-1"_qs);
                  clickButton(w, "BitBtn1");
              })
        .then(u"FGantiKunci"_qs, [](QWidget *w) {
            typeInto(w, "ELama", AdminPassword);
            clickButton(w, "BitBtn1");
        });
    click("BtnGantiPass");
    EXPECT_EQ(dialogs.shown(), (QStringList{u"warning: Kata Kunci Lama Salah ..!"_qs,
                                            u"info: Proses Update Sudah Selesai"_qs}));
    // A successful change logs the user out.
    EXPECT_FALSE(window->LoggedIn) << "another change needs another login";
    // Discards any copy meant for central, as only the local check matters here.
    const CentralCopy ignore = [](const QString &) {};
    EXPECT_EQ(checkLogin(db(), u"admin"_qs, u"Baru-1"_qs, {}, ignore).outcome,
              LoginOutcome::Accepted);

    ModalScript none;
    click("BtnGantiPass");
    EXPECT_TRUE(none.seen().isEmpty());
}

TEST_P(MainWindow, CentralCopiesCarryTheOpeningCashAndHashesNeverPasswords)
{
    {
        // The block ends the IniFile before openWindow reads the file, switching central sync on
        // with branch code B01.
        IniFile ini(IniFile::pathIn(folder.path()));
        ini.setValue(u"Koneksi"_qs, u"KonekDBweb"_qs, u"Yes"_qs);
        ini.setValue(u"Koneksi"_qs, u"Urlweb"_qs, u"http://127.0.0.1:9/pusat.php"_qs);
        ini.setValue(u"Koneksi"_qs, u"KDCabang"_qs, u"B01"_qs);
    }
    openWindow();
    ASSERT_TRUE(window->OnlineSync);
    {
        ModalScript modals;
        modals.then(u"FLogin"_qs, typeLogin(u"admin"_qs, AdminPassword))
            .then(u"FSawal"_qs,
                  [](QWidget *w) {
                      // "75.000" is queued as '75000', so the dot is read as a thousands
                      // separator.
                      typeInto(w, "Edit1", u"75.000"_qs);
                      clickButton(w, "BitBtn1");
                  })
            .then(u"FPeringatan"_qs, closeWindow)
            .then(u"FGantiKunci"_qs, [](QWidget *w) {
                typeInto(w, "ELama", AdminPassword);
                typeInto(w, "EBaru", u"Baru-2"_qs);
                typeInto(w, "EBaru2", u"Baru-2"_qs);
                clickButton(w, "BitBtn1");
            });
        window->BtnLoginClick();
        click("BtnGantiPass");
    }
    const QString hash =
        db().scalar(u"select password from tuser where userid='admin'"_qs).toString();
    const QString id = db().scalar(u"select id from tsawal"_qs).toString();
    // Rows sent to central carry the branch code: ids become "B01-" plus the local id, users
    // "B01-admin", and the password column carries the stored hash.
    EXPECT_EQ(queuedStatements(db()),
              (QStringList{
                  u"insert into tsawal(id,tgl,tgledit,userid,sawal,kodecabang) values('B01-"_qs + id
                      + u"','2026/12/14','2026/12/14 08:00:00','B01-admin','75000','B01')"_qs,
                  u"update tuser set password='"_qs + hash + u"' where userid ='B01-admin'"_qs}));
    // Neither the old nor the new password may appear in any queued row text or queued statement.
    QSqlQuery q = db().exec(u"select teks from tantrian"_qs);
    while (q.next()) {
        for (const QString &password : {AdminPassword, u"Baru-2"_qs}) {
            EXPECT_FALSE(q.value(0).toString().contains(password));
            EXPECT_FALSE(queuedStatements(db()).join(u'\n').contains(password));
        }
    }
}

TEST_P(MainWindow, TheRightsEditorWritesTheTickedCell)
{
    logInAs(u"admin"_qs, AdminPassword);
    ModalScript modals;
    // Column 0 holds the right's name and cannot be ticked; column 2 is the Level 3 cell. Closing
    // the editor must write the tick.
    modals.then(u"FHakses"_qs, [](QWidget *w) {
        auto *grid = w->findChild<QTableWidget *>(u"DBGrid1"_qs);
        ASSERT_TRUE(grid);
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->item(r, 0)->text() == u"Pembelian") {
                EXPECT_FALSE(grid->item(r, 0)->flags() & Qt::ItemIsUserCheckable);
                grid->item(r, 2)->setCheckState(Qt::Checked); // "Level 3"
            }
        }
        closeWindow(w);
    });
    click("BtnHakAkses");
    EXPECT_EQ(db().scalar(u"select level3 from takses where aplikasi='Pembelian'"_qs).toString(),
              u"yes"_qs);
    // Only the ticked cell changes; level2 keeps "no".
    EXPECT_EQ(db().scalar(u"select level2 from takses where aplikasi='Pembelian'"_qs).toString(),
              u"no"_qs);
}

TEST_P(MainWindow, TheSettingWindowsOpenTheirWayAndConnectionNeedsLevelOne)
{
    // Counts visible top-level windows with that object name.
    const auto openWindows = [](const char *name) {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += w->objectName() == QLatin1StringView(name) && w->isVisible();
        return count;
    };
    // With a database ready and nobody logged in, the connection button is off.
    EXPECT_FALSE(enabled("BtnConn")) << "a database is ready, nobody is logged in";
    addUser(u"kasir1"_qs, u"k1"_qs, u"3"_qs);
    db().execute(u"update takses set level3='yes' where aplikasi='Opsi'"_qs);
    logInAs(u"kasir1"_qs, u"k1"_qs);
    // Level 3 holding "Opsi" gets that button but neither the connection settings nor user data,
    // which stay with level 1.
    EXPECT_FALSE(enabled("BtnConn"));
    EXPECT_FALSE(enabled("BtnDataUser"));
    EXPECT_TRUE(enabled("BtnOpsi"));

    logInAs(u"admin"_qs, AdminPassword);
    click("BtnConn");
    EXPECT_EQ(openWindows("FKoneksiDB"), 1);
    click("BtnDataUser");
    // A second press must bring back the same tab, not open another.
    click("BtnDataUser");
    ASSERT_EQ(window->RxMDIPanel1->subWindowList().size(), 1);
    EXPECT_EQ(window->RxMDIPanel1->subWindowList()[0]->widget()->objectName(), u"FDataUser"_qs);

    ModalScript modals;
    modals.then(u"FOption"_qs, closeWindow);
    // FOption is modal and must be freed when closed, so no widget of that name is left.
    click("BtnOpsi");
    EXPECT_EQ(modals.seen(), QStringList{u"FOption"_qs});
    const QWidgetList all = QApplication::allWidgets();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](QWidget *w) {
        return w->objectName() == u"FOption";
    })) << "freed after the modal show";

    // A logout closes the connection window and every document tab.
    click("BtnLogout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindows("FKoneksiDB"), 0);
    EXPECT_TRUE(window->RxMDIPanel1->subWindowList().isEmpty());
}

TEST_P(MainWindow, ATestedConnectionAppliesTheRibbonAgain)
{
    // A new station: no protocol chosen and nothing connected at start.
    const auto ini = writeConnectionIni(folder.path());
    // An empty protocol with KonekDB "No" leaves the database unready, so the connection button
    // must be usable to set one up.
    ini->setValue(u"Koneksi"_qs, u"prot"_qs, u""_qs);
    ini->setValue(u"Koneksi"_qs, u"KonekDB"_qs, u"No"_qs);
    openWindow();
    ASSERT_FALSE(window->DbReady);
    EXPECT_TRUE(enabled("BtnConn"));
    EXPECT_FALSE(enabled("BtnBackup"));
    EXPECT_FALSE(enabled("BtnRestore"));

    click("BtnConn");
    TFKoneksiDB *connection = shownWindow<TFKoneksiDB>();
    ASSERT_TRUE(connection);
    const ConnectionSettings &c = settings();
    // The form gets the settings of the fixture's own database, so the test connection succeeds;
    // BitBtn2 runs it.
    connection->cbprot->setCurrentText(Dialect::name(protocol()));
    connection->eServer->setText(c.host);
    connection->EUser->setText(c.user);
    connection->EPass->setText(c.password);
    connection->EDB->setText(c.database);
    connection->eport->setText(QString::number(c.port));
    connection->BitBtn2->click();
    EXPECT_EQ(dialogs.last(), u"info: Koneksi Sukses!"_qs);

    // The dump tools serve "mysql" only; "sqlite-3" keeps both without use or caption. A
    // restore may load a first backup before anyone logs in; a backup waits for level 1.
    const bool tools = protocol() == Protocol::MySql;
    EXPECT_FALSE(enabled("BtnBackup"));
    EXPECT_EQ(enabled("BtnRestore"), tools);
    EXPECT_EQ(window->ribbonButton(u"BtnBackup"_qs)->text(), tools ? u"Backup"_qs : QString());
    EXPECT_EQ(window->ribbonButton(u"BtnRestore"_qs)->text(), tools ? u"Restore"_qs : QString());
}

TEST_P(MainWindow, AboutShowsTheCaptionAndTheLogPanelTogglesTheSyncLog)
{
    const QString caption = window->windowTitle();
    {
        ModalScript modals;
        // The about window shows the main window's caption in Label2.
        modals.then(u"FAbout"_qs, [caption](QWidget *w) {
            EXPECT_EQ(w->findChild<QLabel *>(u"Label2"_qs)->text(), caption);
            closeWindow(w);
        });
        click("BtnAbout");
    }

    auto *panel = window->findChild<QFrame *>(u"BGRAPanel9"_qs);
    ASSERT_TRUE(panel);
    EXPECT_EQ(window->Label1->text(), settings().database);
    // Sends a real double-click event to the panel at a point inside it, the way a user would
    // toggle the log.
    const auto doubleClick = [panel] {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(4, 4),
                          panel->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    // The log shows the requests with members' data and password hashes: level 1 only.
    EXPECT_TRUE(window->Memo1->isHidden());
    doubleClick();
    EXPECT_TRUE(window->Memo1->isHidden()) << "nobody logged in";
    addUser(u"kasir1"_qs, u"k1"_qs, u"2"_qs);
    logInAs(u"kasir1"_qs, u"k1"_qs);
    doubleClick();
    EXPECT_TRUE(window->Memo1->isHidden()) << "level 2";
    logInAs(u"admin"_qs, AdminPassword);
    doubleClick();
    EXPECT_FALSE(window->Memo1->isHidden());
    doubleClick();
    EXPECT_TRUE(window->Memo1->isHidden());
    // Shown again before the logout, so the last check proves the logout hides it.
    doubleClick();
    click("BtnLogout");
    EXPECT_TRUE(window->Memo1->isHidden()) << "a logout hides it";
}

TEST_P(MainWindow, MasterDataButtonsOpenTheirWindowAsOneDocumentTab)
{
    logInAs(u"admin"_qs, AdminPassword);
    struct Case {
        const char *button, *caption;
        bool (*isExpected)(QWidget *);
    } cases[] = {
        {"btnDataSupplier", "Data Supplier",
         [](QWidget *w) { return qobject_cast<TFDataSupplier *>(w) != nullptr; }},
        {"BtndataBarang", "Data Barang",
         [](QWidget *w) { return qobject_cast<TFDataBarang *>(w) != nullptr; }},
        {"BtnDataSales", "Data Sales Marketing",
         [](QWidget *w) { return qobject_cast<TFDataSales *>(w) != nullptr; }},
        {"BtnDatamember", "Data Member",
         [](QWidget *w) { return qobject_cast<TFDataMember *>(w) != nullptr; }},
        {"BtnDataSN", "Data SN", [](QWidget *w) { return qobject_cast<TFDataSN *>(w) != nullptr; }},
    };
    // Closing all tabs first makes each case start empty; two presses must still leave one tab, of
    // the right type and caption.
    for (const Case &c : cases) {
        window->RxMDIPanel1->closeAllSubWindows();
        click(c.button);
        click(c.button);
        const QList<QMdiSubWindow *> tabs = window->RxMDIPanel1->subWindowList();
        ASSERT_EQ(tabs.size(), 1) << c.button;
        EXPECT_TRUE(c.isExpected(tabs[0]->widget())) << c.button;
        EXPECT_EQ(tabs[0]->widget()->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(window->RxMDIPanel1->isVisible());
    }
}

TEST_P(MainWindow, TheItemsWindowsStockEntriesFollowTheRibbonAndOpenTheHistoryAsOneTab)
{
    logInAs(u"admin"_qs, AdminPassword);
    // The rights of level 1 enable the stock entries, which the items window follows.
    EXPECT_TRUE(window->EnabledRibbonButtons.contains(u"BtnSO"_qs));
    EXPECT_TRUE(window->EnabledRibbonButtons.contains(u"BtnPembelian"_qs));
    window->RxMDIPanel1->closeAllSubWindows();
    click("BtndataBarang");
    auto *items =
        qobject_cast<TFDataBarang *>(window->RxMDIPanel1->subWindowList().value(0)->widget());
    ASSERT_TRUE(items);
    auto *history = items->PopupMenu1->findChild<QAction *>(u"MenuItem30"_qs);
    ASSERT_TRUE(history);
    // Triggering twice proves the history opens once: the items tab plus one history tab.
    history->trigger();
    history->trigger();
    const QList<QMdiSubWindow *> tabs = window->RxMDIPanel1->subWindowList();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[1]->widget()->windowTitle(), u"History Pindah Stok"_qs);

    window->BtnLogoutClick();
    // After logout the items window sees the stock entry disabled too.
    EXPECT_FALSE(window->EnabledRibbonButtons.contains(u"BtnSO"_qs));
}

// Alt and a letter that a ribbon tab and a button of the window in front both hold.
void pressAlt(Qt::Key letter)
{
    // Sends the key to whatever holds focus, as a real key press would reach it.
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
}

TEST_P(MainWindow, TheTabWindowsOwnAltKeysComeBeforeTheRibbons)
{
    logInAs(u"admin"_qs, AdminPassword);
    window->RxMDIPanel1->closeAllSubWindows();
    click("BtndataBarang");
    auto *items =
        qobject_cast<TFDataBarang *>(window->RxMDIPanel1->subWindowList().value(0)->widget());
    ASSERT_TRUE(items);
    // The window must be active for key presses to reach the focus widget; tab 0 is selected so
    // any switch shows the ribbon took the key.
    QApplication::setActiveWindow(window.get());
    window->PageControl1->setCurrentIndex(0);
    items->barcodePanel->Button1->click(); // the barcode list shows

    QSignalSpy refreshed(items->BitBtn1, &QPushButton::clicked);
    QSignalSpy added(items->barcodePanel->btnTambah, &QPushButton::clicked);
    struct Case {
        QWidget *focus;
        Qt::Key letter;
        QSignalSpy *pressed;
    } cases[] = {
        {items->eCari, Qt::Key_R, &refreshed},
        {items->eCari, Qt::Key_R, &refreshed}, // again: not the focus only, the press
        {items->barcodePanel->DBGrid2, Qt::Key_T, &added},
        {items->barcodePanel->DBGrid2, Qt::Key_T, &added},
    };
    // Each letter is pressed twice: the first press must not just move focus, the second must
    // click again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.focus->objectName().toStdString());
        c.focus->setFocus();
        const qsizetype before = c.pressed->size();
        pressAlt(c.letter);
        // Waits up to BusyMachineMs because the click may arrive after the key event returns.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return c.pressed->size() == before + 1; }, BusyMachineMs));
        EXPECT_EQ(window->PageControl1->currentIndex(), 0) << "the ribbon took the key";
    }

    // Outside the window in the tab the ribbon's key opens its tab.
    window->PageControl1->tabBar()->setFocus();
    // With the tab bar focused, Alt+R opens the ribbon's "T&ransaksi" tab.
    pressAlt(Qt::Key_R);
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()),
              u"T&ransaksi"_qs);
    // After the wait, the refresh count still at 2 proves the ribbon's Alt+R did not also press
    // the items window's button.
    QTest::qWait(150);
    EXPECT_EQ(refreshed.size(), 2);
}

TEST_P(MainWindow, PembelianOpensANewPurchaseWindowPerPress)
{
    logInAs(u"admin"_qs, AdminPassword);
    click("BtnPembelian");
    click("BtnPembelian");
    const QList<TFPembelian *> opened = shownWindows<TFPembelian>();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0]->windowTitle().startsWith(u"Transaksi Pembelian"_qs));
    // Closed here so the purchase windows do not linger into later tests.
    for (TFPembelian *w : opened)
        w->close();
}

TEST_P(MainWindow, CekHargaOpensANewPriceCheckPerPress)
{
    logInAs(u"admin"_qs, AdminPassword);
    click("BtnOpsi2");
    click("BtnOpsi2");
    const QList<TFCekHarga *> opened = shownWindows<TFCekHarga>();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0]->windowTitle(), u"CEK HARGA"_qs);
    for (TFCekHarga *w : opened)
        w->close();
}

// Restoring the payroll window from the task bar hides the main window; closing it, however
// it was minimised, brings the main window back.
TEST_P(MainWindow, TheMainWindowComesBackWhenThePayrollWindowCloses)
{
    window->show();
    logInAs(u"admin"_qs, AdminPassword);
    click("BtnPenggajian");
    TFPenggajian *payroll = shownWindow<TFPenggajian>();
    ASSERT_NE(payroll, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Minimising keeps the main window; maximising hides it; closing shows it again, whatever the
    // payroll window's state.
    payroll->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window->isVisible());
    payroll->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(window->isVisible());
    payroll->close();
    EXPECT_TRUE(window->isVisible());
}

// The edit windows the browsers open go through the opener, as the ribbon's do: a logout
// closes every one of them, so none is left to save under nobody or under the next user.
TEST_P(MainWindow, LogoutClosesTheEditWindowsOfEveryKind)
{
    logInAs(u"admin"_qs, AdminPassword);
    struct Case {
        const char *right;
        QWidget *(*create)();
    } cases[] = {
        {"Edit Penjualan", [] { return static_cast<QWidget *>(new TFPenjualan); }},
        {"Edit Pembelian", [] { return static_cast<QWidget *>(new TFPembelian); }},
        {"Edit Return Jual", [] { return static_cast<QWidget *>(new TFManualRJ); }},
        {"Edit Pembuangan", [] { return static_cast<QWidget *>(new TFPembuangan); }},
        {"Edit Pindah", [] { return static_cast<QWidget *>(new TFPindah); }},
        {"Edit Penggajian", [] { return static_cast<QWidget *>(new TFPenggajian); }},
    };
    QList<QPointer<QWidget>> opened;
    // Opened through OpenWindow with each edit right and a factory, as the browsers do, so the
    // logout can reach all six.
    for (const Case &c : cases)
        opened << mainState().OpenWindow(OpenWay::Entry, SaveRight{{}, QString::fromLatin1(c.right)},
                                         c.create);
    for (const QPointer<QWidget> &w : opened)
        ASSERT_TRUE(w && w->isVisible());

    click("BtnLogout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each QPointer is null once its window is deleted; the message names the right that stayed
    // open.
    for (int i = 0; i < opened.size(); ++i)
        EXPECT_TRUE(opened[i].isNull()) << cases[i].right;
    EXPECT_FALSE(window->LoggedIn);
}

// Yes to the exit question ends the program although a sales window is open: the window
// closes with the main window and no window is left to keep the process alive.
TEST_P(MainWindow, ExitWithASalesWindowOpenLeavesNoWindowBehind)
{
    logInAs(u"admin"_qs, AdminPassword);
    click("Btnpenjualan");
    QPointer<TFPenjualan> sale;
    sale = shownWindow<TFPenjualan>();
    ASSERT_TRUE(sale);

    // A window with unsaved input asks first; kept open, it keeps the program running.
    QPointer<UnsavedSheet> sheet;
    // Opened through the opener like the sales window, so the exit must close it too.
    window->windows()->open(u"BtnPembelian"_qs, OpenWay::Entry, [&sheet] {
        sheet = new UnsavedSheet;
        return sheet.data();
    });
    dialogs.answerYes();
    // The user answers yes, yet the refusing sheet makes close return false and the main window
    // stays visible.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    sheet->keepOpen = false;
    dialogs.answerYes();
    EXPECT_TRUE(window->close());
    // After a successful exit the deferred deletes free both windows and no top-level window is
    // left visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sale.isNull());
    EXPECT_TRUE(sheet.isNull());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    EXPECT_FALSE(window->Timer7->isActive()) << "the payout stops with the program";
}

// Runs every test once for each database protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(MainWindow);

} // namespace
