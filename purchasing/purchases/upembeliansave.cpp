/*
 * Turns the window's contents into a PurchaseDocument, saves it, and then clears the window for
 * the next purchase; it also loads a saved purchase for an edit. The edit state lives in
 * m_editNumber, m_grossAdjustment and m_loadedFigures. openForEdit fills them, document() passes
 * them on so the save replaces that purchase, and resetForNext clears them. Printing the note,
 * opening the note designer and confirming a close with lines still present are handled here as
 * well.
 */
#include "upembelian.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NumberText.h"
#include "PrintError.h"
#include "PurchaseEntry.h"
#include "PurchaseLinesModel.h"
#include "PurchaseLoad.h"
#include "PurchaseMath.h"
#include "PurchaseNote.h"
#include "PurchaseSave.h"
#include "Report.h"
#include "SharedHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

PurchaseDocument TFPembelian::document() const
{
    PurchaseDocument doc;
    doc.kodesupplier = eKodeSupp->text().trimmed();
    // An empty note number is stored as "-".
    doc.nonota = eNoNota->text().trimmed().isEmpty() ? u"-"_qs : eNoNota->text().trimmed();
    doc.tglbeli = TglBeli->date();
    doc.jatuhtempo = TglTempo->date();
    doc.percent = {typedPercent(ediskon->text()), typedPercent(EPPN->text())};
    doc.paid = Money::fromWhole(digitsOnly(eBayar->text()).toLongLong());
    doc.target = stockTargetOf(cbsm->currentText());
    doc.manualCost = CheckBox2->isChecked();
    // The lines of both tabs are saved together, with the "PEMBELIAN 1" lines first.
    doc.lines = m_units->lines() + m_plain->lines();
    doc.serials = m_serials;
    doc.replaces = m_editNumber;
    doc.grossAdjustment = m_grossAdjustment;
    doc.loadedFigures = m_loadedFigures;
    return doc;
}

// A refusal stops the save before anything is asked. The question changes when money is still
// owed. On any failure the window keeps its contents, so the entry can be corrected and saved
// again.
void TFPembelian::BtnSimpanClick()
{
    const PurchaseDocument doc = document();
    if (const auto refusal = purchaseRefusal(doc)) {
        dialogs().information(*refusal);
        return;
    }
    const PurchaseTotals totals = purchaseTotals(doc.lines, doc.percent, doc.grossAdjustment);
    const QString question =
        stillOwed(totals.net, doc.paid).isZero()
            ? u"Yakin Simpan Pembelian?"_qs
            : u"Nilai Bayar kurang dari Total Nilai (Tipe Bayar = Tempo), Anda Yakin sudah "
              "benar dan simpan?"_qs;
    if (!dialogs().confirm(question))
        return;
    SavedPurchase saved;
    try {
        saved = savePurchase(mainState().CN1, PurchaseContext::forSave(this), doc);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The flag is set only after the purchase has been stored.
    mainState().PurchasesChanged = true;
    // The purchase is stored: whatever the note does, the window starts the next one.
    offerNote(saved.number);
    resetForNext();
}

// The note is read back by its saved number, so it prints what was stored. Every failure is
// reported here and none escapes, so BtnSimpanClick always goes on to resetForNext.
void TFPembelian::offerNote(qint64 number)
{
    if (!dialogs().confirm(u"Cetak Nota Pembelian ?"_qs))
        return;
    try {
        printPurchaseNote(readPurchaseNote(mainState().CN1, number), this);
    } catch (const PurchaseError &e) {
        dialogs().error(e.message());
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const PrintError &e) {
        dialogs().error(e.message());
    }
}

// Clearing the edit state makes the next save a new purchase. The percent fields are zeroed before
// applyTerms, so both models drop the old terms. Payment type, due date, stock target and both
// check boxes keep their values.
void TFPembelian::resetForNext()
{
    m_editNumber.reset();
    m_grossAdjustment = {};
    m_loadedFigures.reset();
    lNobeli->hide();
    Enobeli->hide();
    Enobeli->clear();
    Memo1->clear();
    Memo1->hide();
    TglBeli->setDateTime(Clock::now());
    for (QLineEdit *e : {eKodeSupp, ENamaSupp, eNoNota, eKodebrg})
        e->clear();
    for (QLineEdit *e : {ediskon, EPPN, eBayar})
        e->setText(u"0"_qs);
    m_serials.clear();
    showSerials();
    m_units->setLines({});
    m_plain->setLines({});
    applyTerms();
    lblnama->clear();
    eKodebrg->setFocus();
}

// If loading fails, nothing in the window is changed. All loaded lines go to "PEMBELIAN 1". A
// missing supplier name only brings a warning; the edit still opens.
bool TFPembelian::openForEdit(qint64 number)
{
    LoadedPurchase loaded;
    try {
        loaded = loadPurchase(mainState().CN1, number);
    } catch (const PurchaseError &e) {
        dialogs().warning(e.message());
        return false;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    const PurchaseDocument &doc = loaded.doc;
    m_editNumber = number;
    m_grossAdjustment = doc.grossAdjustment;
    m_loadedFigures = doc.loadedFigures;
    lNobeli->show();
    Enobeli->show();
    Enobeli->setText(QString::number(number));
    eKodeSupp->setText(doc.kodesupplier);
    ENamaSupp->setText(loaded.supplierName);
    eNoNota->setText(doc.nonota);
    ediskon->setText(plainNumberText(doc.percent.discount));
    EPPN->setText(plainNumberText(doc.percent.vat));
    TglBeli->setDate(doc.tglbeli);
    // Without a stored due date, the default from the constructor stays.
    if (loaded.dueDateStored)
        TglTempo->setDate(doc.jatuhtempo);
    cbsm->setCurrentText(stockTargetText(doc.target));
    eBayar->setText(doc.paid.toDisplay());
    m_units->setLines(doc.lines);
    applyTerms();
    if (loaded.supplierName.isEmpty())
        dialogs().warning(
            QStringLiteral("Kode Supplier : %1 tidak ditemukan!").arg(doc.kodesupplier));
    return true;
}

void TFPembelian::BitBtn1Click()
{
    const MainState &s = mainState();
    // The designer opens on note data for an empty purchase number, together with the user and
    // company texts.
    Report::design(PurchaseNoteTemplate,
                   purchaseNoteData({}, s.UserName, s.CompanyName, s.ReceiptInfo1, s.ReceiptInfo2),
                   this);
}

void TFPembelian::BtnKeluarClick()
{
    close();
}

void TFPembelian::closeEvent(QCloseEvent *event)
{
    // The question is asked only when either tab has lines. The End key and the Keluar button both
    // come through here.
    const bool unsaved = m_units->rowCount() > 0 || m_plain->rowCount() > 0;
    if (unsaved && !dialogs().confirm(u"Yakin Keluar ?"_qs)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TFPembelian::showSerials()
{
    // The row count follows m_serials, so rows left from removed serials are dropped. Every cell
    // is written again, with dates as dd/MM/yyyy.
    DBGrid2->setRowCount(int(m_serials.size()));
    for (int r = 0; r < m_serials.size(); ++r) {
        const SerialEntry &s = m_serials[r];
        const QStringList cells{s.kodebrg, s.barcode, s.expiry.toString(u"dd/MM/yyyy"_qs)};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid2->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}
