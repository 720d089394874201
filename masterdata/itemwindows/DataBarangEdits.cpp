/*
 * Part of the items window TFDataBarang: moving values between the edits and an ItemEntry,
 * loading, saving, deleting and resetting an item. m_mode holds the window's state: loadItem sets
 * update mode with EditedCode as the code to update, and resetEdits returns to insert mode. A save
 * runs entry, then checkItem, a confirmation, insertItem or updateItem, reopening the grid at the
 * saved code and finally resetEdits. Each DbError is shown as an error dialog and stops the step
 * where it was raised.
 */
#include "Clock.h"
#include "DataBarangGrid.h"
#include "DbError.h"
#include "DialogService.h"
#include "DropDownComboBox.h"
#include "EnterOrder.h"
#include "ItemWrites.h"
#include "MainState.h"
#include "SharedHelpers.h"
#include "SqlGridModel.h"
#include "udatabarang.h"
#include "ulistbarang.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

// Whole rupiah regrouped while typed ("#,###"): "0" stays, any other zero empties the edit.
void regroup(QLineEdit *edit)
{
    // The text is compared before any change, so a plain "0" is left as typed.
    const QString text = edit->text();
    if (text == u"0"_qs)
        return;
    QString grouped = formatThousands(text);
    if (grouped == u"0"_qs)
        grouped.clear();
    // Only a changed text is written back, because writing raises textChanged and enters this
    // function again.
    if (grouped != text)
        edit->setText(grouped);
    // After regrouping, the cursor is placed at the end so typing continues after the last digit.
    edit->setCursorPosition(int(edit->text().size()));
}

QDate defaultExpiry()
{
    // Defaults are counted from Clock::today(): the expiry is ten years from that date.
    return Clock::today().addYears(10);
}

} // namespace

void TFDataBarang::setEnterOrder()
{
    // Each of levels 2..5 is visited as price, unit, contents and then threshold; Eisi and Es are
    // indexed from 0 for level 2.
    QList<QWidget *> order{EKode, eNama, cbKategori, cbsubkat, eBeli, EJual[0], cbSatuan[0]};
    for (int i = 1; i < 5; ++i)
        order << EJual[i] << cbSatuan[i] << Eisi[i - 1] << Es[i - 1];
    order << Ediskon << eStokMin << EPecahan << cbsistem << EKet;
    (new EnterOrder(this, order))
        ->onEnter(EKode, [this] { EKodeKeyDown(); })
        .onEnter(EKet, [this] { btnSimpanClick(); })
        .onEnter(eCari, [this] { eCariKeyDown(); });
    // Only the five sale prices and the discount regroup while typed; the purchase price does not.
    for (QLineEdit *amount : {EJual[0], EJual[1], EJual[2], EJual[3], EJual[4], Ediskon})
        connect(amount, &QLineEdit::textChanged, this, [amount] { regroup(amount); });
}

ItemEntry TFDataBarang::entry() const
{
    ItemEntry e;
    e.kodebrg = EKode->text();
    e.namabrg = eNama->text();
    e.kategori = cbKategori->currentText();
    e.subkat = cbsubkat->currentText();
    e.hargabeli = eBeli->text();
    for (int i = 0; i < 5; ++i) {
        e.hargajual[i] = EJual[i]->text();
        e.satuan[i] = cbSatuan[i]->currentText();
        if (i > 0) {
            // Eisi[i - 1] and Es[i - 1] hold level i+1, matching the entry's index i.
            e.isi[i] = Eisi[i - 1]->text();
            e.syarat[i] = Es[i - 1]->text();
        }
    }
    e.diskon = Ediskon->text();
    e.stokmin = eStokMin->text();
    e.pecahan = EPecahan->text();
    e.kodemaster = eMaster->text();
    // The combo's index is stored as sj: 0 means the cashier picks the level, 1 means it follows
    // the quantity.
    e.sj = cbsistem->currentIndex();
    e.idbrg = eberat->text();
    e.keterangan = EKet->text();
    e.gambar = egambar->text();
    e.expired = exp->date();
    e.pkp = cppn->isChecked();
    // jualRugi is read here, but showEntry never sets cjr, so the checkbox keeps its state.
    e.jualRugi = cjr->isChecked();
    return e;
}

void TFDataBarang::showEntry(const ItemEntry &e)
{
    EKode->setText(e.kodebrg);
    eNama->setText(e.namabrg);
    cbKategori->setEditText(e.kategori);
    cbsubkat->setEditText(e.subkat);
    eBeli->setText(e.hargabeli);
    for (int i = 0; i < 5; ++i) {
        EJual[i]->setText(e.hargajual[i]);
        cbSatuan[i]->setEditText(e.satuan[i]);
        if (i > 0) {
            Eisi[i - 1]->setText(e.isi[i]);
            Es[i - 1]->setText(e.syarat[i]);
        }
    }
    Ediskon->setText(e.diskon);
    eStokMin->setText(e.stokmin);
    EPecahan->setText(e.pecahan);
    eMaster->setText(e.kodemaster);
    cbsistem->setCurrentIndex(e.sj);
    eberat->setText(e.idbrg);
    EKet->setText(e.keterangan);
    egambar->setText(e.gambar);
    // An invalid expiry is shown as the ten-year default rather than left empty.
    exp->setDate(e.expired.isValid() ? e.expired : defaultExpiry());
    cppn->setChecked(e.pkp);
}

void TFDataBarang::loadItem(const ItemRecord &item)
{
    // EditedCode keeps the loaded code, so an update finds the row even after EKode is changed.
    EditedCode = item.kodebrg;
    showEntry(entryOf(item));
    lblNamaBrg->clear();
    m_mode.setUpdateMode();
}

// What a completed save leaves: insert mode, the edits empty or at their defaults; the
// picture, the VAT flag and "Jual Rugi" stay for the next item. The second to fifth units go
// with their prices, or the next item would be sold by them at 0.
void TFDataBarang::resetEdits()
{
    for (QLineEdit *e : {eNama, EKode, EKet, eMaster})
        e->clear();
    for (DropDownComboBox *c : cbSatuan)
        c->setEditText(QString());
    for (DropDownComboBox *c : {cbKategori, cbsubkat})
        c->setEditText(QString());
    for (QLineEdit *e : {eBeli, Ediskon, eStokMin, eberat})
        e->setText(u"0"_qs);
    for (int i = 0; i < 5; ++i)
        EJual[i]->setText(u"0"_qs);
    for (int i = 0; i < 4; ++i) {
        Es[i]->setText(u"0"_qs);
        Eisi[i]->setText(u"1"_qs);
    }
    EPecahan->setText(u"1"_qs);
    cbsistem->setCurrentIndex(0);
    exp->setDate(defaultExpiry());
    lblNamaBrg->clear();
    EditedCode.clear();
    m_mode.setInsertMode();
}

void TFDataBarang::BitBtn2Click()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(u"Data Kosong!"_qs);
        return;
    }
    // The row is read again from the database by its code rather than taken from the grid.
    const QString code = m_model->text(currentRow(), u"kodebrg"_qs);
    try {
        if (const auto item = readItem(mainState().CN1, code))
            loadItem(*item);
        else
            dialogs().information(QStringLiteral("Kode Barang : ") + code
                                  + QStringLiteral(" tidak ditemukan!"));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataBarang::EKodeKeyDown()
{
    std::optional<ItemRecord> item;
    try {
        // A barcode or serial resolves to its item, and the grid is then narrowed to that item's
        // own code.
        item = resolveItemCode(mainState().CN1, EKode->text());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (item) {
        loadItem(*item);
        m_query.setLine(DataBarangGrid::SearchLine,
                        QStringLiteral("and kodebrg = ")
                            + QueryLines::placeholder(DataBarangGrid::SearchLine),
                        item->kodebrg);
        openGrid();
    }
    // Focus moves to the name whether or not the code was found, so an unknown code starts a new
    // item.
    focusField(eNama);
}

void TFDataBarang::btnSimpanClick()
{
    ItemEntry typed = entry();
    const bool inserting = m_mode.inserting();
    ItemCheck check;
    try {
        // In insert mode there is no old code to exclude from the duplicate check.
        check = checkItem(mainState().CN1, typed, inserting ? QString() : EditedCode);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The entry's purchase price and thresholds are written back before the refusal test, so they
    // show whether or not the save goes on.
    eBeli->setText(typed.hargabeli);
    for (int i = 0; i < 4; ++i)
        Es[i]->setText(typed.syarat[i + 1]);
    if (!check.item) {
        dialogs().information(check.refusal);
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin ") + btnSimpan->text()
                           + QStringLiteral(" Data Barang?")))
        return;
    const ItemRecord &item = *check.item;
    // The edits show the checked item's code, name and categories before it is written.
    EKode->setText(item.kodebrg);
    eNama->setText(item.namabrg);
    cbKategori->setEditText(item.kategori);
    cbsubkat->setEditText(item.subkat);
    try {
        if (inserting)
            insertItem(mainState().CN1, item);
        else
            updateItem(mainState().CN1, item, EditedCode);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The grid is reopened at the saved code before resetEdits clears EditedCode.
    openGrid(item.kodebrg);
    resetEdits();
    EKode->setFocus();
}

void TFDataBarang::btnHapusClick()
{
    // In cancel mode the button clears the edits and the search, then shows every item.
    if (m_mode.cancels()) {
        resetEdits();
        m_query.setLine(DataBarangGrid::SearchLine, u"and 1=1"_qs);
        eCari->clear();
        openGrid();
        return;
    }
    if (m_model->rowCount() == 0) {
        dialogs().information(u"Data Kosong!"_qs);
        return;
    }
    deleteCurrentRow();
}

void TFDataBarang::deleteCurrentRow()
{
    const int row = currentRow();
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Barang : ")
                           + m_model->text(row, u"namabrg"_qs) + u'?'))
        return;
    // The row that takes the deleted one's place: the next one, or the one before the last.
    const int neighbour = row + 1 < m_model->rowCount() ? row + 1 : row - 1;
    // The neighbour's code is read before the delete because the grid is reopened afterwards.
    const QString neighbourCode = m_model->text(neighbour, u"kodebrg"_qs);
    try {
        deleteItem(mainState().CN1, m_model->text(row, u"kodebrg"_qs));
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    openGrid(neighbourCode);
}

void TFDataBarang::eMasterButtonClick()
{
    TFListBarang picker(this);
    picker.exec();
    // An empty ItemCode means the picker closed without a choice, and eMaster keeps its text.
    if (picker.ItemCode.isEmpty())
        return;
    eMaster->setText(picker.ItemCode);
    lblNamaBrg->setText(picker.ItemName);
    btnSimpan->setFocus();
}
