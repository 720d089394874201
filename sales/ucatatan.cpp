/*
 * Edits one member's dated notes. The notes arrive as one comma text and are split into the list
 * lc; Button7 appends a line built from the date, item, content and salesperson, Button1 and
 * Button2 delete entries from the list, and only Button3 writes the list back through
 * saveMemberNotes. The note-item combo is loaded from CN1, and each add or remove stores the whole
 * item list at once, independent of the notes. Close accepts the dialog without saving the notes.
 */
#include "ucatatan.h"

#include "Clock.h"
#include "CommaText.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "MemberNotes.h"
#include "NamedWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TFCatatan::TFCatatan(const QString &memberId, const QString &memberName, const QString &notes,
                     QWidget *parent)
    : QDialog(parent), lid(named(new QLabel(memberId), "lid")),
      lnama(named(new QLabel(memberName), "lnama")), tgl(named(new QDateEdit, "tgl")),
      cbitem(named(new QComboBox, "cbitem")), Button5(plainButton("Button5", u"+"_qs, nullptr)),
      Button6(plainButton("Button6", u"-"_qs, nullptr)), eisi(named(new QLineEdit, "eisi")),
      epram(named(new QLineEdit, "epram")), Button7(plainButton("Button7", u"Tambah"_qs, nullptr)),
      lc(named(new QListWidget, "lc")), Button1(plainButton("Button1", u"Hapus"_qs, nullptr)),
      Button2(plainButton("Button2", u"Clear"_qs, nullptr)),
      Button3(plainButton("Button3", u"Simpan"_qs, nullptr)),
      Button4(plainButton("Button4", u"Close"_qs, nullptr)), m_memberId(memberId)
{
    setObjectName(u"FCatatan"_qs);
    setWindowTitle(u"Catatan Member"_qs);
    // A new note is dated today unless the cashier picks another date.
    tgl->setDate(Clock::today());
    tgl->setCalendarPopup(true);
    tgl->setDisplayFormat(u"dd-MM-yy"_qs);
    cbitem->addItems(loadNoteItems(mainState().CN1));
    // With no stored items nothing is chosen, so Button7 refuses until an item is added.
    cbitem->setCurrentIndex(cbitem->count() > 0 ? 0 : -1);
    lc->addItems(fromCommaText(notes));
    // Several notes can be selected so that Button1 can delete them together.
    lc->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(u"ID Member"_qs), 0, 0);
    g->addWidget(lid, 0, 1, 1, 3);
    g->addWidget(new QLabel(u"Nama"_qs), 1, 0);
    g->addWidget(lnama, 1, 1, 1, 3);
    g->addWidget(new QLabel(u"Tanggal"_qs), 2, 0);
    g->addWidget(tgl, 2, 1, 1, 3);
    g->addWidget(new QLabel(u"Item"_qs), 3, 0);
    g->addWidget(cbitem, 3, 1);
    g->addWidget(Button5, 3, 2);
    g->addWidget(Button6, 3, 3);
    g->addWidget(new QLabel(u"Isi Catatan"_qs), 4, 0);
    g->addWidget(eisi, 4, 1, 1, 3);
    g->addWidget(new QLabel(u"Pramuniaga"_qs), 5, 0);
    g->addWidget(epram, 5, 1, 1, 2);
    g->addWidget(Button7, 5, 3);
    g->addWidget(lc, 6, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    g->addLayout(buttons, 7, 0, 1, 4);
    resize(520, 480);

    connect(Button1, &QPushButton::clicked, this, &TFCatatan::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFCatatan::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFCatatan::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button5, &QPushButton::clicked, this, &TFCatatan::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFCatatan::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFCatatan::Button7Click);
    auto *order = new EnterOrder(this, {tgl, cbitem, eisi, epram});
    // Enter in the salesperson field adds the note, as "Tambah" does.
    order->onEnter(epram, [this] { Button7Click(); });
}

// The combo's texts in order; this is the list stored by Button5Click and Button6Click.
QStringList TFCatatan::items() const
{
    QStringList list;
    for (int i = 0; i < cbitem->count(); ++i)
        list << cbitem->itemText(i);
    return list;
}

// A cancelled or blank entry does nothing. The duplicate check ignores case: typing "vitamin" when
// "Vitamin" exists adds nothing and selects "Vitamin", because findText with MatchFixedString also
// ignores case.
void TFCatatan::Button5Click()
{
    const QString item = dialogs()
                             .inputText(u"Tambah Item Catatan"_qs, u"Nama Item"_qs)
                             .value_or(QString())
                             .trimmed();
    if (item.isEmpty())
        return;
    if (!items().contains(item, Qt::CaseInsensitive))
        cbitem->addItem(item);
    cbitem->setCurrentIndex(cbitem->findText(item, Qt::MatchFixedString));
    storeNoteItems(mainState().CN1, items());
}

// Removing an item only changes the stored item list; existing notes that name it keep their text.
void TFCatatan::Button6Click()
{
    if (cbitem->currentIndex() < 0)
        return; // nothing chosen: nothing to remove
    cbitem->removeItem(cbitem->currentIndex());
    storeNoteItems(mainState().CN1, items());
}

// An item and a content are required; the salesperson may be blank. The note only joins the list;
// it is stored when Simpan is pressed.
void TFCatatan::Button7Click()
{
    if (cbitem->currentText().isEmpty()) {
        dialogs().information(u"Item belum dipilih!"_qs);
        return;
    }
    if (eisi->text().isEmpty()) {
        dialogs().information(u"isi catatan kosong!"_qs);
        return;
    }
    lc->addItem(memberNoteLine(tgl->date(), cbitem->currentText(), eisi->text(), epram->text()));
}

void TFCatatan::Button1Click()
{
    if (lc->selectedItems().isEmpty() || !dialogs().confirm(u"Yakin Hapus catatan terpilih?"_qs))
        return;
    // Deleting the selected list items removes them from lc.
    qDeleteAll(lc->selectedItems());
}

void TFCatatan::Button2Click()
{
    if (dialogs().confirm(u"Yakin Hapus semua catatan?"_qs))
        lc->clear();
}

// Collects the notes in list order and saves them for this member, together with the branch code
// and the request queue.
void TFCatatan::Button3Click()
{
    MainState &s = mainState();
    QStringList notes;
    for (int i = 0; i < lc->count(); ++i)
        notes << lc->item(i)->text();
    saveMemberNotes(s.CN1, requestQueue(), s.BranchCode, m_memberId, notes);
}
