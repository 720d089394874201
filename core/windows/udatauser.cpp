/*
 * Maintains the user table. A form, a grid of tuser rows and three buttons whose captions carry
 * the mode. Edit copies the grid's current row into the form, keeps its id in OldUserId and
 * switches the captions to Update and Batal. Saving then updates instead of adding, and Batal ends
 * the edit. Each save or delete is checked, confirmed, run against CN1 with the branch code and
 * request queue, and followed by a reload of the grid. Results that aren't a success become
 * message texts through the two helpers.
 */
#include "udatauser.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "UserAccounts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// IdTaken names the new id from the input; Missing names the old id being edited. Saved falls
// through to an empty text.
QString saveProblem(UserSave result, const UserInput &input, const QString &oldId)
{
    switch (result) {
    case UserSave::Incomplete:
        return QStringLiteral("Data Anda Belum Lengkap!");
    case UserSave::UnknownLevel:
        return QStringLiteral("Level User harus 1 sampai 5!");
    case UserSave::IdTaken:
        return QStringLiteral("User ID ") + input.id + QStringLiteral(" sudah ada!");
    case UserSave::Missing:
        return QStringLiteral("User ID ") + oldId + QStringLiteral(" sudah tidak ada!");
    case UserSave::LastFullAccess:
        return QStringLiteral("Maaf, level User level 1 terakhir tidak bisa diubah!");
    case UserSave::Saved:
        break;
    }
    return {};
}

QString deleteProblem(UserDelete result)
{
    switch (result) {
    case UserDelete::Admin:
        return QStringLiteral("Maaf, Anda tidak bisa menghapus User ID \"admin\"");
    case UserDelete::LoggedIn:
        return QStringLiteral("Maaf, User ID yang sedang login tidak bisa dihapus!");
    case UserDelete::LastFullAccess:
        return QStringLiteral("Maaf, User level 1 terakhir tidak bisa dihapus!");
    case UserDelete::Allowed:
        break;
    }
    return {};
}

} // namespace

TFDataUser::TFDataUser(QWidget *parent)
    : QWidget(parent), eID(named(new QLineEdit, "eID")), eNama(named(new QLineEdit, "eNama")),
      ePass(named(new QLineEdit, "ePass")), elevel(named(new QComboBox, "elevel")),
      btnSimpan(named(new QPushButton(QStringLiteral("Simpan")), "btnSimpan")),
      btnHapus(named(new QPushButton(QStringLiteral("Hapus")), "btnHapus")),
      BitBtn3(named(new QPushButton(QStringLiteral("Edit")), "BitBtn3")),
      DBGrid1(named(new QTableWidget(0, 3), "DBGrid1"))
{
    setObjectName(QStringLiteral("FDataUser"));
    setWindowTitle(QStringLiteral("Data User"));
    ePass->setEchoMode(QLineEdit::Password);
    elevel->addItems(userLevels());
    // No level is selected, so currentText stays empty until one is chosen.
    elevel->setCurrentIndex(-1);
    // Escape presses Hapus: in edit mode it cancels; otherwise it starts a delete of the selected
    // row, which still asks for confirmation.
    btnHapus->setShortcut(Qt::Key_Escape);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("User ID"), QStringLiteral("User Name"), QStringLiteral("User Level")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    useCompactRows(DBGrid1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ID User"), eID);
    form->addRow(QStringLiteral("Nama User"), eNama);
    form->addRow(QStringLiteral("Password"), ePass);
    form->addRow(QStringLiteral("Level"), elevel);
    form->addRow(new QLabel(QStringLiteral("- Level 1 = Full Akses")));
    form->addRow(
        new QLabel(QStringLiteral("- Level 3-5 = Silakan atur di menu Tool -> Hak Akses")));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnHapus);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);

    (new EnterOrder(this, {eID, eNama, ePass, elevel}))->onEnter(elevel, [this] {
        btnSimpanClick();
    });
    connect(btnSimpan, &QPushButton::clicked, this, &TFDataUser::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFDataUser::btnHapusClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataUser::BitBtn3Click);
    FormCreate();
}

void TFDataUser::FormCreate()
{
    refreshGrid();
}

void TFDataUser::refreshGrid()
{
    // The grid is emptied and refilled from the database in userid order. The first row becomes
    // current so Edit and Hapus have a row to act on.
    DBGrid1->setRowCount(0);
    QSqlQuery q = mainState().CN1.exec(
        QStringLiteral("select userid, username, userlevel from tuser order by userid"));
    while (q.next()) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        for (int column = 0; column < 3; ++column)
            DBGrid1->setItem(row, column, new QTableWidgetItem(q.value(column).toString()));
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFDataUser::resetEdits()
{
    btnSimpan->setText(QStringLiteral("Simpan"));
    btnHapus->setText(QStringLiteral("Hapus"));
    OldUserId.clear();
    eNama->clear();
    eID->clear();
    ePass->clear();
    elevel->setCurrentIndex(-1);
}

void TFDataUser::btnSimpanClick()
{
    const UserInput input{eID->text(), eNama->text(), ePass->text(), elevel->currentText()};
    // Input shape is checked before the confirmation; conditions in the database come back as the
    // result of addUser or updateUser.
    if (const UserSave problem = checkUserInput(input); problem != UserSave::Saved) {
        dialogs().information(saveProblem(problem, input, OldUserId));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin ") + btnSimpan->text()
                           + QStringLiteral(" Data User : ") + input.name + QStringLiteral("?")))
        return;
    MainState &s = mainState();
    // The mode is read from the button caption, which BitBtn3Click and resetEdits set.
    const bool editing = btnSimpan->text() == u"Update";
    UserSave result = UserSave::Saved;
    try {
        result = editing ? updateUser(s.CN1, OldUserId, input, s.BranchCode, requestQueue())
                         : addUser(s.CN1, input, s.BranchCode, requestQueue());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (result != UserSave::Saved) {
        dialogs().information(saveProblem(result, input, OldUserId));
        return;
    }
    // Documents written from now on carry the new id of the user working here (still at
    // the station after a password change, which clears LoggedIn).
    if (editing && OldUserId == s.UserId) {
        s.UserId = input.id;
        s.UserName = input.name;
    }
    // After a success the form returns to add mode, so the next save adds a user.
    resetEdits();
    refreshGrid();
    eID->setFocus();
}

void TFDataUser::BitBtn3Click()
{
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    // The password is cleared and never loaded. If the grid's level text isn't in the list,
    // findText gives -1 and no level is selected.
    eNama->setText(DBGrid1->item(row, 1)->text());
    eID->setText(DBGrid1->item(row, 0)->text());
    OldUserId = eID->text();
    elevel->setCurrentIndex(elevel->findText(DBGrid1->item(row, 2)->text()));
    ePass->clear();
    btnSimpan->setText(QStringLiteral("Update"));
    btnHapus->setText(QStringLiteral("Batal"));
}

void TFDataUser::btnHapusClick()
{
    if (btnHapus->text() == u"Batal") {
        resetEdits();
        return;
    }
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    // The delete acts on the grid's current row, not on the form's contents.
    const QString userId = DBGrid1->item(row, 0)->text();
    MainState &s = mainState();
    try {
        // The user at the station, also after a password change cleared LoggedIn.
        const QString loggedIn = s.UserId;
        // Refusals are checked before asking the user. deleteUser's own result is checked again
        // afterwards.
        if (const UserDelete refusal = checkUserDelete(s.CN1, userId, loggedIn);
            refusal != UserDelete::Allowed) {
            dialogs().information(deleteProblem(refusal));
            return;
        }
        if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data User : ")
                               + DBGrid1->item(row, 1)->text() + QStringLiteral("?")))
            return;
        const UserDelete result = deleteUser(s.CN1, userId, loggedIn, s.BranchCode, requestQueue());
        if (result != UserDelete::Allowed) {
            dialogs().information(deleteProblem(result));
            return;
        }
        refreshGrid();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
