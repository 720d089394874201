/*
 * Checks a user ID and password with checkLogin and, when they are accepted, copies the user into
 * the main state and accepts the dialog. Pressing Enter in the password field does the same as the
 * Login button. Every outcome other than acceptance leaves LoggedIn false.
 */
#include "ulogin.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "Login.h"
#include "MainState.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFLogin::TFLogin(QWidget *parent)
    : QDialog(parent), dbUserID(new QLineEdit), dbPassword(new QLineEdit),
      BitBtn2(new QPushButton(QStringLiteral("Login"))),
      BitBtn1(new QPushButton(QStringLiteral("Batal")))
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Login"));
    dbUserID->setObjectName(QStringLiteral("dbUserID"));
    dbPassword->setObjectName(QStringLiteral("dbPassword"));
    dbPassword->setEchoMode(QLineEdit::Password);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("User ID"), dbUserID);
    form->addRow(QStringLiteral("Password"), dbPassword);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(BitBtn2, QDialogButtonBox::AcceptRole);
    buttons->addButton(BitBtn1, QDialogButtonBox::RejectRole);
    form->addRow(buttons);

    (new EnterOrder(this, {dbUserID, dbPassword}))->onEnter(dbPassword, [this] { BitBtn2Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFLogin::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFLogin::BitBtn1Click);
    dbUserID->setFocus();
}

void TFLogin::BitBtn2Click()
{
    MainState &s = mainState();
    // Cleared first, so a DbError or any rejected outcome below leaves nobody logged in.
    s.LoggedIn = false;
    LoginResult result;
    try {
        result =
            checkLogin(s.CN1, dbUserID->text(), dbPassword->text(), s.BranchCode, requestQueue());
    } catch (const DbError &e) {
        // A database error keeps the dialog open without moving the focus.
        dialogs().error(e.message());
        return;
    }
    switch (result.outcome) {
    case LoginOutcome::NoPassword:
        dialogs().information(QStringLiteral("Kata Kunci belum diisi!"));
        return;
    case LoginOutcome::UnknownUser:
        dialogs().warning(QStringLiteral("User Id tidak ada .."));
        // The focus goes to the field that caused the rejection so it can be corrected at once.
        focusField(dbUserID);
        return;
    case LoginOutcome::WrongPassword:
        dialogs().warning(QStringLiteral("Kata Kunci salah ..!"));
        focusField(dbPassword);
        return;
    case LoginOutcome::Accepted:
        break;
    }
    // A non-empty upgradeProblem does not block the login; the user is only warned before being
    // let in.
    if (!result.upgradeProblem.isEmpty()) {
        dialogs().warning(QStringLiteral("Password lama belum bisa diganti ke bentuk baru: ")
                          + result.upgradeProblem);
    }
    s.LoggedIn = true;
    s.UserId = result.user.userId;
    s.UserName = result.user.userName;
    s.UserLevel = result.user.userLevel;
    accept();
}

void TFLogin::BitBtn1Click()
{
    // Cancelling also counts as not logged in, whatever an earlier attempt set.
    mainState().LoggedIn = false;
    reject();
}
