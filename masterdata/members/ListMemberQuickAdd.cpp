/*
 * Adds a member straight from the member picker and handles its keys. A save checks the required
 * fields, gives an empty ID the current Unix time, checks the ID and sales code, asks for
 * confirmation, then inserts the member. It resets the edits and narrows the list to the new
 * member. The event filter steers key presses from the two filter edits and the grid: Escape,
 * Enter and Down move between them or close the dialog.
 */
#include "ulistmember.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MasterTable.h"
#include "MemberChecks.h"
#include "MemberEdits.h"
#include "MemberWrites.h"
#include "SqlGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// Index of the query line that the save replaces with an idmember filter.
constexpr int QuickAddNameLine = 1;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TFListMember::BtnSimpanClick()
{
    // A missing Name, Sales Code or Points Multiple stops the save with the refusal text, before
    // any database access.
    if (const auto refusal = incompleteData({{QStringLiteral("Nama"), eNama->text()},
                                             {QStringLiteral("Kode Sales"),
                                              cbKodeSales->currentText()},
                                             {QStringLiteral("Kelipatan Poin"), Edit2->text()}})) {
        dialogs().information(*refusal);
        return;
    }
    if (EID->text().isEmpty())
        EID->setText(QString::number(mainState().ToUnixTime(Clock::now())));
    Database &db = mainState().CN1;
    MemberRecord member;
    member.idmember = EID->text();
    member.namamember = eNama->text();
    member.alamat = Ealamat->text();
    member.kota = EKota->text();
    member.note = memoLines(epos);
    member.telp = Etelp->text();
    member.kategori = CbKategori->currentText();
    // Text that Money::parse rejects falls back to a default-constructed Money instead of stopping
    // the save.
    member.kelpoin = Money::parse(Edit2->text()).value_or(Money());
    member.nik = ENIK->text();
    member.kodesales = cbKodeSales->currentText();
    // The birth date is taken only when its checkbox is both shown and ticked. Otherwise tgllahir
    // stays null and is written as NULL.
    if (!ctlahir->isHidden() && ctlahir->isChecked())
        member.tgllahir = tlahir->date();
    try {
        // An empty editedId makes this the check for a new member: the ID must not already exist.
        if (const auto refusal = memberIdRefusal(db, member.idmember, QString())) {
            dialogs().information(*refusal);
            return;
        }
        if (salesCodeRefusal(db, member.kodesales)) {
            dialogs().information(QStringLiteral("Kode Sales Tidak Ditemukan!"));
            return;
        }
        if (!dialogs().confirm(QStringLiteral("Yakin Simpan Data Member : ") + member.namamember
                               + u'?'))
            return;
        insertMember(db, member);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    eNama->clear();
    Ealamat->clear();
    for (QLineEdit *e : {Etelp, EKota})
        e->setText(QStringLiteral("-"));
    epos->setPlainText(QStringLiteral("-"));
    LblNamaSales->setText(QStringLiteral("???"));
    // The list shows the new member alone, for the user to pick.
    m_query.setLine(QuickAddNameLine,
                    QStringLiteral("and idmember=") + QueryLines::placeholder(QuickAddNameLine),
                    member.idmember);
    // Run before EID is cleared; the filter already holds member.idmember, so clearing the edit
    // does not change it.
    openGrid();
    EID->clear();
}

// Only key presses are handled here, and a true result consumes the key.
bool TFListMember::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == Edit1 || watched == Edit3)
        return filterKeyDown(key);
    if (watched == DBGrid1)
        return DBGrid1KeyDown(key);
    return QDialog::eventFilter(watched, event);
}

bool TFListMember::filterKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (isEnter(key) || key == Qt::Key_Down) {
        // Enter or Down moves to the grid only when it has rows, but the key is consumed either
        // way.
        if (m_model->rowCount() > 0)
            DBGrid1->setFocus();
        return true;
    }
    return false;
}

bool TFListMember::DBGrid1KeyDown(int key)
{
    // In the grid, Escape returns to the filter edit instead of closing. Only Escape in a filter
    // edit rejects the dialog.
    if (key == Qt::Key_Escape) {
        Edit1->setFocus();
        return true;
    }
    if (isEnter(key)) {
        DBGrid1DblClick();
        return true;
    }
    return false;
}
