/*
 * Handles keyboard entry and line editing in the purchase window. The event filter turns key
 * presses on watched widgets into moves and actions, with Enter stepping through the header, the
 * grid columns and the item code. Item codes become lines in the visible tab's model. In serial
 * mode they become serial entries, each adding a unit to the "PEMBELIAN 1" lines. Discount and VAT
 * are pushed to both models as terms, and the models' line changes bring RecalcTotals. The
 * supplier and item pickers are modal and feed their choice back through the same lookup and add
 * paths as typed codes.
 */
#include "upembelian.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "ItemPicker.h"
#include "ItemRecord.h"
#include "MainState.h"
#include "NumberText.h"
#include "PurchaseEntry.h"
#include "PurchaseLinesModel.h"
#include "PurchaseLoad.h"
#include "PurchaseMath.h"
#include "SharedHelpers.h"
#include "ulistbarang.h"
#include "ulistsupplier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void focusAndSelect(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

Money percentOf(const QLineEdit *edit)
{
    return typedPercent(edit->text());
}

// Enter in "PEMBELIAN 1" walks these columns; after the last the item code takes over.
const QList<PurchaseLinesModel::Field> EnterColumns{
    PurchaseLinesModel::Field::Quantity, PurchaseLinesModel::Field::Total,
    PurchaseLinesModel::Field::Price1,   PurchaseLinesModel::Field::Price2,
    PurchaseLinesModel::Field::Price3,   PurchaseLinesModel::Field::Price4,
    PurchaseLinesModel::Field::Price5,   PurchaseLinesModel::Field::Note};

} // namespace

// FocusIn is checked before the key-press filter, so the discount text is saved as it stands when
// the field is entered. Anything not handled here goes to the base filter and so reaches the
// widget.
bool TFPembelian::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ediskon && event->type() == QEvent::FocusIn)
        m_discountShown = ediskon->text();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter is consumed only when enterIn knows the widget; otherwise enterIn returns false and
    // the widget gets the key.
    if (isEnter(key))
        return enterIn(watched);
    // The code field would take End for its caret; the window's End closes it, as elsewhere.
    if (watched == eKodebrg && key == Qt::Key_End) {
        close();
        return true;
    }
    // Down or plus in the item code moves the focus to whichever grid is showing.
    if (watched == eKodebrg && (key == Qt::Key_Down || key == Qt::Key_Plus)) {
        showingGrid()->setFocus();
        return true;
    }
    if (watched == eNoNota && key == Qt::Key_Down) {
        focusAndSelect(eKodebrg);
        return true;
    }
    // Delete in the serial field removes the selected serial row, not text in the field.
    if (watched == Esn && key == Qt::Key_Delete) {
        EsnDelete();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter moves through the header in its order; in the item code it adds the item.
bool TFPembelian::enterIn(QObject *watched)
{
    // Enter in the supplier code looks the supplier up, and Enter in the payment saves the
    // purchase.
    if (watched == eKodeSupp)
        LookupSupplier();
    else if (watched == eNoNota || watched == EPPN)
        focusAndSelect(eKodebrg);
    else if (watched == ediskon)
        focusAndSelect(EPPN);
    else if (watched == Esn)
        EsnEnter();
    else if (watched == eBayar)
        BtnSimpanClick();
    else if (watched == eKodebrg) {
        // Blank percent fields are set to "0" before a line is added.
        if (ediskon->text().isEmpty())
            ediskon->setText(u"0"_qs);
        if (EPPN->text().isEmpty())
            EPPN->setText(u"0"_qs);
        // An empty code opens the item list; otherwise the item is added with a quantity of 1.
        if (eKodebrg->text().trimmed().isEmpty())
            OpenItemPicker();
        else
            AddItemLine(u"1"_qs);
    } else if (watched == DBGrid1 || watched == SG1) {
        afterCellEditor(showingGrid(), [this] { gridEnter(); });
    } else {
        return false;
    }
    return true;
}

// In SG1, or with no current cell, Enter returns to the item code. In DBGrid1 the cursor moves to
// the next column in EnterColumns. From Price5 it goes to Note. From Note the next position would
// be 8, past the end, so the cursor goes back to the row's Quantity and the item code takes the
// focus. A column not in the list leaves at -1, so the cursor moves to Quantity.
void TFPembelian::gridEnter()
{
    QTableView *grid = showingGrid();
    const QModelIndex current = grid->currentIndex();
    if (grid == SG1 || !current.isValid()) {
        focusAndSelect(eKodebrg);
        return;
    }
    qsizetype at = -1;
    for (qsizetype i = 0; i < EnterColumns.size(); ++i)
        if (m_units->columnOf(EnterColumns[i]) == current.column())
            at = i;
    if (at + 1 >= EnterColumns.size()) {
        grid->setCurrentIndex(m_units->index(current.row(), m_units->columnOf(EnterColumns[0])));
        focusAndSelect(eKodebrg);
        return;
    }
    grid->setCurrentIndex(m_units->index(current.row(), m_units->columnOf(EnterColumns[at + 1])));
}

// With serial mode on, no line is added here. The focus goes to the serial field, and EsnEnter
// adds the unit there.
void TFPembelian::AddItemLine(const QString &quantity)
{
    const QString code = eKodebrg->text().trimmed();
    if (CheckBox1->isChecked()) {
        focusAndSelect(Esn);
        return;
    }
    const std::optional<ItemRecord> item =
        resolveItemCode(mainState().CN1, code);
    if (!item) {
        const QString message = QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code);
        dialogs().warning(message);
        // Each unknown code is also kept in Memo1, which stays visible until resetForNext.
        Memo1->appendPlainText(message);
        Memo1->show();
        return;
    }
    // A quantity that typedNumber cannot read falls back to 1, and zero is also turned into 1.
    const Money amount = typedNumber(quantity).value.value_or(1);
    PurchaseLinesModel *model = showingModel();
    model->append(lineForItem(*item, amount.isZero() ? Money(1) : amount, model->grid()));
    eKodebrg->clear();
    QTableView *grid = showingGrid();
    const int row = model->rowCount() - 1;
    grid->setCurrentIndex(model->index(row, model->columnOf(PurchaseLinesModel::Field::Quantity)));
    lblnama->setText(item->namabrg);
    // OptFocusQuantity decides whether the new line's Quantity cell or the item code takes the
    // focus.
    if (mainState().OptFocusQuantity)
        grid->setFocus();
    else
        eKodebrg->setFocus();
}

// The serial is checked against stored serials and those already entered here before the item code
// is resolved. Each accepted serial adds a unit to a copy of the "PEMBELIAN 1" lines, and the copy
// is set back whole. The item code is not cleared, so further scans go to the same item.
void TFPembelian::EsnEnter()
{
    const QString serial = Esn->text().trimmed();
    if (serial.isEmpty())
        return;
    if (const auto refusal = serialRefusal(serial, serialStored(mainState().CN1, serial), m_serials)) {
        dialogs().warning(*refusal);
        return;
    }
    const QString code = eKodebrg->text().trimmed();
    const std::optional<ItemRecord> item =
        resolveItemCode(mainState().CN1, code);
    if (!item) {
        dialogs().warning(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
        return;
    }
    m_serials.append({item->kodebrg, serial, tglexp->date()});
    QList<PurchaseLine> lines = m_units->lines();
    addSerialUnit(lines, *item);
    m_units->setLines(lines);
    PageControl1->setCurrentIndex(0);
    // The first cell of the last row becomes current, on the first tab.
    DBGrid1->setCurrentIndex(m_units->index(m_units->rowCount() - 1, 0));
    showSerials();
    Esn->clear();
    Esn->setFocus();
}

// The serial grid's rows follow m_serials in order, because showSerials writes them that way, so
// the grid row is the list index.
void TFPembelian::EsnDelete()
{
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= m_serials.size())
        return;
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus SN : %1?").arg(m_serials[row].barcode)))
        return;
    m_serials.removeAt(row);
    showSerials();
}

// Units always apply to DBGrid1, whichever tab is showing. With no current cell, row 0 is used.
// The item is read again so the unit data is current, and an item that can no longer be read is
// passed over without a message.
void TFPembelian::UseUnit(int unit)
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (m_units->rowCount() == 0) {
        dialogs().information(u"Daftar Barang masih kosong!"_qs);
        return;
    }
    const int row = current.isValid() ? current.row() : 0;
    PurchaseLine line = m_units->lines()[row];
    const std::optional<ItemRecord> item = readItem(mainState().CN1, line.kodebrg);
    if (!item)
        return;
    useUnit(line, *item, unit);
    m_units->replace(row, line);
    DBGrid1->setCurrentIndex(
        m_units->index(row, m_units->columnOf(PurchaseLinesModel::Field::Quantity)));
}

// Both models get the same percentages and manual-cost flag.
void TFPembelian::applyTerms()
{
    const Percentages terms{percentOf(ediskon), percentOf(EPPN)};
    m_units->setTerms(terms, CheckBox2->isChecked());
    m_plain->setTerms(terms, CheckBox2->isChecked());
}

void TFPembelian::discountEdited()
{
    // On refusal the field is set back to the text saved on FocusIn, and the terms are then
    // reapplied from that text.
    const auto refusal = discountRefusal(percentOf(ediskon));
    // Put back before the warning: its box takes the focus and gives it back to this field.
    if (refusal)
        ediskon->setText(m_discountShown);
    applyTerms();
    if (refusal)
        dialogs().warning(*refusal);
}

// The totals cover both tabs' lines together, plus m_grossAdjustment, which is zero outside an
// edit. Paid is read from the digits alone, so "1.250.000" counts as 1250000. The remaining
// balance (Sisa) is paid minus net, so it is negative while money is still owed.
void TFPembelian::RecalcTotals()
{
    const PurchaseTotals t =
        purchaseTotals(m_units->lines() + m_plain->lines(), {percentOf(ediskon), percentOf(EPPN)},
                       m_grossAdjustment);
    m_net = t.net;
    m_paid = Money::fromWhole(digitsOnly(eBayar->text()).toLongLong());
    Etotal->setText(t.gross.toDisplay());
    ETBeli->setText((t.gross - t.discount).toDisplay());
    ETNilai->setText(t.net.toDisplay());
    LblTotal->setText(u"Total Rp "_qs + t.net.toDisplay());
    ETBarang->setText(plainNumberText(t.quantity));
    ESisa->setText((m_paid - m_net).toDisplay());
    cbTipeBayar->setCurrentText(paymentTypeFor(m_net, m_paid));
}

// The check uses m_paid and m_net from the last RecalcTotals. With net 500,000 and paid 300,000,
// the balance is -200,000, so choosing "Lunas" goes back to "Tempo". At a balance of exactly 0
// either choice stands.
void TFPembelian::cbTipeBayarSelect()
{
    const Money balance = m_paid - m_net;
    if (cbTipeBayar->currentText() == u"Lunas" && balance < Money(0)) {
        dialogs().information(u"Nilai Bayar kurang dari Total Nilai (Belum Lunas)!"_qs);
        cbTipeBayar->setCurrentText(u"Tempo"_qs);
    } else if (cbTipeBayar->currentText() == u"Tempo" && balance > Money(0)) {
        dialogs().information(u"Nilai Bayar Sudah Lunas!"_qs);
        cbTipeBayar->setCurrentText(u"Lunas"_qs);
    }
}

// The current row of the visible tab is removed, or the last row when no cell is current. A line
// without an item code is removed without asking.
void TFPembelian::btnHapusClick()
{
    PurchaseLinesModel *model = showingModel();
    const QModelIndex current = showingGrid()->currentIndex();
    if (model->rowCount() == 0)
        return;
    const int row = current.isValid() ? current.row() : model->rowCount() - 1;
    const PurchaseLine &line = model->lines()[row];
    if (!line.kodebrg.isEmpty()
        && !dialogs().confirm(QStringLiteral("Yakin Hapus Data Barang : %1?").arg(line.namabrg)))
        return;
    model->removeLine(row);
}

// A database error is shown and the fields stay as they are. An unknown code keeps the focus in
// the supplier field; a known one fills the name and moves on to the note number.
void TFPembelian::LookupSupplier()
{
    const QString code = eKodeSupp->text().trimmed();
    std::optional<QString> name;
    try {
        name = supplierNameOf(mainState().CN1, code);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (!name) {
        dialogs().warning(QStringLiteral("Kode Supplier : %1 tidak ditemukan!").arg(code));
        focusAndSelect(eKodeSupp);
        return;
    }
    ENamaSupp->setText(*name);
    focusAndSelect(eNoNota);
}

void TFPembelian::OpenSupplierPicker()
{
    TFListSupplier picker(this);
    picker.exec();
    // An empty code after the dialog means no supplier was chosen.
    if (picker.SupplierCode.isEmpty())
        return;
    eKodeSupp->setText(picker.SupplierCode);
    LookupSupplier();
}

void TFPembelian::OpenItemPicker()
{
    TFListBarang picker(this);
    picker.exec();
    // Each picked line goes through AddItemLine as if its code had been typed, with its own
    // quantity.
    for (const PickedLine &picked : pickedLines(picker.CheckedCodes, picker.ItemCode)) {
        eKodebrg->setText(picked.code);
        AddItemLine(picked.quantity);
    }
}
