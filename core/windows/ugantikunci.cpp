/*
 * Changes the password of the user in mainState. The input is first checked locally for three
 * filled fields and a matching repeat. changePassword then runs against CN1 with the old and new
 * password, the branch code and the request queue. Success shows a message and accepts the dialog;
 * Tutup rejects it.
 */
#include "ugantikunci.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "Login.h"
#include "MainState.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *passwordEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TFGantiKunci::TFGantiKunci(QWidget *parent)
    : QDialog(parent), ELama(passwordEdit("ELama")), EBaru(passwordEdit("EBaru")),
      EBaru2(passwordEdit("EBaru2")), BitBtn1(new QPushButton(QStringLiteral("&Ganti"))),
      BitBtn2(new QPushButton(QStringLiteral("Tutup")))
{
    setObjectName(QStringLiteral("FGantiKunci"));
    setWindowTitle(QStringLiteral("Ganti Password"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Password Lama"), ELama);
    form->addRow(QStringLiteral("Password Baru"), EBaru);
    form->addRow(QStringLiteral("Ulang Password"), EBaru2);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(BitBtn1, QDialogButtonBox::ActionRole);
    // Tutup has the reject role and is also connected to reject, so it closes without saving.
    buttons->addButton(BitBtn2, QDialogButtonBox::RejectRole);
    form->addRow(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFGantiKunci::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    (new EnterOrder(this, {ELama, EBaru, EBaru2}))->onEnter(EBaru2, [this] { BitBtn1Click(); });
    ELama->setFocus();
}

void TFGantiKunci::BitBtn1Click()
{
    switch (checkPasswordInput(ELama->text(), EBaru->text(), EBaru2->text())) {
    case PasswordInput::Incomplete:
        dialogs().information(QStringLiteral("Semua Kata Kunci belum diisi!"));
        return;
    case PasswordInput::NotRepeated:
        dialogs().warning(
            QStringLiteral("Kata Kunci Baru dan Pengulangan Kata Kunci Baru Tidak Sama..!"));
        return;
    case PasswordInput::Complete:
        break;
    }
    MainState &s = mainState();
    // Whatever comes next, changing the password again needs a new login.
    s.LoggedIn = false;
    try {
        switch (changePassword(s.CN1, s.UserId, ELama->text(), EBaru->text(), s.BranchCode,
                               requestQueue())) {
        case PasswordChange::UnknownUser:
            dialogs().warning(QStringLiteral("User Id tidak ada .."));
            return;
        case PasswordChange::WrongOldPassword:
            dialogs().warning(QStringLiteral("Kata Kunci Lama Salah ..!"));
            // The focus goes back to the old password so it can be typed again.
            focusField(ELama);
            return;
        case PasswordChange::Changed:
            break;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    dialogs().information(QStringLiteral("Proses Update Sudah Selesai"));
    accept();
}
