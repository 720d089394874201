/*
 * Checks keyboard handling in the program's windows: Enter moving from field to field, Enter
 * submitting once, Esc closing small windows, and no push button being a default that takes a
 * field's Enter. Windows are shown and activated with showActive, keys go to the focused widget
 * through typeKeys and pressEnter, and messages are read from the fixture's dialogs recorder. One
 * test installs no recorder, so the program's own message box appears, and scripts it with
 * ModalScript. Every test runs for both protocols.
 */
#include "Keyboard.h"
#include "ModalScript.h"
#include "QtPrinters.h"
#include "StationTest.h"
#include "udatauser.h"
#include "ugantikunci.h"
#include "uhakses.h"
#include "ukoneksi.h"
#include "ulistbarang.h"
#include "ulistcom.h"
#include "ulistharga.h"
#include "ulistpenjualan.h"
#include "ulistsupplier.h"
#include "ulogin.h"
#include "uoption.h"
#include "upotongdata.h"
#include "usawal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogKeys : public StationTest {};

TEST_P(DialogKeys, LoginMovesOnFromTheUserIdAndSubmitsOnceFromThePassword)
{
    TFLogin login;
    showActive(&login);
    ASSERT_EQ(focused(), login.dbUserID);
    // Enter in the user id only moves focus on; it must not submit the login.
    typeKeys(u"admin"_qs);
    pressEnter();
    EXPECT_EQ(focused(), login.dbPassword);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "Enter in the user id submitted the login";

    typeKeys(u"salah"_qs);
    pressEnter();
    // A wrong password gives one warning, leaves the login open and not logged in, and keeps focus
    // on the password.
    EXPECT_EQ(dialogs.shown(), QStringList{u"warning: Kata Kunci salah ..!"_qs});
    EXPECT_TRUE(login.isVisible());
    EXPECT_FALSE(state.LoggedIn);
    ASSERT_EQ(focused(), login.dbPassword);

    typeKeys(AdminPassword);
    EXPECT_EQ(login.dbPassword->text(), AdminPassword) << "the wrong password stays selected";
    pressEnter();
    // Still one message, the earlier warning: a successful login adds none.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(state.LoggedIn);
    EXPECT_EQ(state.UserId, u"admin"_qs);
}

TEST_P(DialogKeys, EscClosesTheSmallWindowsAsItClosesADialog)
{
    // Each factory builds a fresh window, which the unique_ptr below deletes at the end of its
    // iteration.
    const std::function<QWidget *()> windows[] = {
        [] { return new TFPotongData; },
        [] { return new TFKoneksiDB; },
        [] { return new TFCekHarga; },
        [] { return new TFListPenjualan(u"1"_qs, u"UMUM"_qs); },
    };
    for (const auto &make : windows) {
        std::unique_ptr<QWidget> window(make());
        SCOPED_TRACE(window->objectName().toStdString());
        showActive(window.get());
        // Esc goes to the focused widget if there is one, otherwise to the window itself.
        QWidget *target = focused() ? focused() : window.get();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_P(DialogKeys, TheEnterThatClosesTheLoginsMessageLeavesTheLoginAlone)
{
    // The program's own message box, closed with Enter as a cashier does.
    DialogService::install(nullptr);
    TFLogin login;
    showActive(&login);
    login.dbUserID->setText(u"admin"_qs);
    login.dbPassword->setFocus();
    typeKeys(u"salah"_qs);
    {
        ModalScript modals;
        // The script activates the message box and presses Enter to close it. The pressEnter below
        // submits the wrong password and so brings that box up.
        modals.then(QString(), [](QWidget *box) {
            showActive(box);
            pressEnter();
        });
        pressEnter();
        // The Enter that closed the box must not reach the login as a second submit, which would
        // raise a second box.
        EXPECT_EQ(modals.seen().size(), 1) << "the login was submitted twice";
    }
    // The recorder is put back so that the rest of the fixture reads messages as before.
    DialogService::install(&dialogs);
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_EQ(login.focusWidget(), login.dbPassword);
    // After the failed attempt the wrong password stays selected, ready to be typed over.
    EXPECT_EQ(login.dbPassword->selectedText(), u"salah"_qs);
}

TEST_P(DialogKeys, PasswordChangeWalksItsThreeEditsBeforeItChanges)
{
    // The password change needs a logged-in admin.
    state.LoggedIn = true;
    state.UserId = u"admin"_qs;
    TFGantiKunci change;
    showActive(&change);
    ASSERT_EQ(focused(), change.ELama);
    typeKeys(AdminPassword);
    pressEnter();
    EXPECT_EQ(focused(), change.EBaru);
    typeKeys(u"baru"_qs);
    pressEnter();
    EXPECT_EQ(focused(), change.EBaru2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    typeKeys(u"beda"_qs);
    pressEnter();
    // Only the third Enter checks the input; mismatched new passwords give one warning and the
    // window stays open.
    EXPECT_EQ(
        dialogs.shown(),
        QStringList{u"warning: Kata Kunci Baru dan Pengulangan Kata Kunci Baru Tidak Sama..!"_qs});
    EXPECT_TRUE(change.isVisible());
}

// Every window built so far: shown, it has no default button, and Enter in its first field
// moves to the next one, or does what the window gives that Enter (a save, a choice).
struct FirstEnter {
    const char *window;
    std::function<QWidget *()> make;
    const char *firstField;
    const char *nextField; // nullptr: Enter there closes the window with its choice
};

TEST_P(DialogKeys, NoWindowLetsADefaultButtonTakeTheEnterOfAField)
{
    // A null next field means Enter in the first field closes the window, accepted.
    const FirstEnter cases[] = {
        {"FLogin", [] { return new TFLogin; }, "dbUserID", "dbPassword"},
        {"FGantiKunci", [] { return new TFGantiKunci; }, "ELama", "EBaru"},
        {"FOption", [] { return new TFOption; }, "cbPrinter", "cbPaper"},
        {"FKoneksiDB", [] { return new TFKoneksiDB; }, "eServer", "EUser"},
        {"FPotongData", [] { return new TFPotongData; }, "cso", "cbeli"},
        {"FDataUser", [] { return new TFDataUser; }, "eID", "eNama"},
        {"FListBarang", [] { return new TFListBarang; }, "Edit1", "DBGrid1"},
        {"FListSupplier", [] { return new TFListSupplier; }, "Edit1", "DBGrid1"},
        {"FHakses", [] { return new TFHakses; }, "DBGrid1", "DBGrid1"},
        {"FListCom", [] { return new TFListCom(nullptr, [] { return QStringList{u"ttyS0"_qs}; }); },
         "ComboBox1", nullptr},
        {"FSawal", [] { return new TFSawal; }, "Edit1", nullptr},
    };
    for (const FirstEnter &c : cases) {
        SCOPED_TRACE(c.window);
        dialogs.clear();
        std::unique_ptr<QWidget> window(c.make());
        showActive(window.get());
        ASSERT_EQ(window->objectName(), QString::fromLatin1(c.window));
        // No push button in the window may be a default button.
        for (const QPushButton *button : window->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        auto *first = window->findChild<QWidget *>(QString::fromLatin1(c.firstField));
        ASSERT_TRUE(first);
        first->setFocus();
        // Only a visible line edit gets a "1" typed before Enter; other first fields receive Enter
        // as they are.
        if (auto *edit = qobject_cast<QLineEdit *>(first); edit && edit->isVisible())
            typeKeys(u"1"_qs);
        pressEnter();
        if (c.nextField) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.last().toStdString();
            ASSERT_TRUE(focused());
            EXPECT_EQ(focused()->objectName(), QString::fromLatin1(c.nextField));
        } else {
            EXPECT_FALSE(window->isVisible());
            // The windows that close on Enter are dialogs, and they must close accepted.
            EXPECT_EQ(qobject_cast<QDialog *>(window.get())->result(), QDialog::Accepted);
        }
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(DialogKeys);

} // namespace
