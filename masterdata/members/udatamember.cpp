/*
 * Runs the "Data Member" window: a grid of members over a search and sort query, an edit panel,
 * and save, delete, import and export. The grid's SQL lives in m_query; the search and order lines
 * are replaced in place and openGrid reruns the query. BitBtn4Click copies the current row into
 * m_loaded and the panel and switches m_mode to update. BtnSimpanClick reads the panel back
 * through typedMember and passes it to insertMember, or to updateMember with m_loaded as the
 * baseline. It then reopens the grid, reselects the saved id and resets the panel to insert mode.
 */
#include "udatamember.h"

#include "Clock.h"
#include "CommaText.h"
#include "DbError.h"
#include "DialogService.h"
#include "GridSheetOf.h"
#include "MasterTable.h"
#include "MainState.h"
#include "MemberChecks.h"
#include "MemberEdits.h"
#include "MemberWrites.h"
#include "PartnerImport.h"
#include "SheetImportRun.h"
#include "SqlGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int MemberSearchLine = 1;
constexpr int MemberOrderLine = 2;

// The column each entry of "Berdasarkan" searches; "Golongan" is the note.
QString searchColumn(const QString &entry)
{
    static const QMap<QString, QString> columns{
        {QStringLiteral("ID Pelanggan"), QStringLiteral("a.idmember")},
        {QStringLiteral("Nama Pelanggan"), QStringLiteral("namamember")},
        {QStringLiteral("Telpon"), QStringLiteral("a.telp")},
        {QStringLiteral("Kota"), QStringLiteral("a.kota")},
        {QStringLiteral("Alamat"), QStringLiteral("a.alamat")},
        {QStringLiteral("Kategori"), QStringLiteral("kategori")},
        {QStringLiteral("Kode Sales"), QStringLiteral("a.kodesales")},
        {QStringLiteral("Nama Sales"), QStringLiteral("namasales")},
        {QStringLiteral("Golongan"), QStringLiteral("a.kodepos")},
        {QStringLiteral("NIK"), QStringLiteral("a.nik")},
    };
    // An entry that is not in the map gives an empty column name.
    return columns.value(entry);
}

} // namespace

void TFDataMember::openGrid()
{
    // The count label is refreshed only when openAndSelectFirst reports true, so a failed open
    // leaves the old count showing.
    if (m_model->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds()))
        QgridAfterOpen();
}

void TFDataMember::QgridAfterOpen()
{
    lblJumlah->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_model->rowCount()));
}

int TFDataMember::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current index, row 0 is used; the callers that read a row check rowCount() for an
    // empty grid first.
    return current.isValid() ? current.row() : 0;
}

void TFDataMember::selectMember(const QString &id)
{
    // Linear scan by idmember. When the id is not found, the current index stays where
    // openAndSelectFirst put it.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->text(r, QStringLiteral("idmember")) == id) {
            DBGrid1->setCurrentIndex(m_model->index(r, 0));
            return;
        }
    }
}

void TFDataMember::eCariKeyUp()
{
    // The search condition is rebuilt from the chosen entry's column and the typed text, then the
    // query is rerun.
    m_query.setContains(MemberSearchLine, searchColumn(cbCari->currentText()), eCari->text());
    openGrid();
}

void TFDataMember::BitBtn3Click()
{
    // "and 1=1" is the neutral condition, so the full list comes back; the search text is cleared
    // only after the reopen.
    m_query.setLine(MemberSearchLine, QStringLiteral("and 1=1"));
    openGrid();
    eCari->clear();
}

void TFDataMember::DBGrid1TitleClick(int column)
{
    // The query is rerun only when sortByTitle reports that it rewrote the order line.
    if (sortByTitle(*m_model, m_query, MemberOrderLine, column))
        openGrid();
}

void TFDataMember::cbKodeSalesChange()
{
    try {
        LblNamaSales->setText(salesName(mainState().CN1, cbKodeSales->currentText()));
    } catch (const DbError &e) {
        // On a database error the name label keeps its previous text.
        dialogs().error(e.message());
    }
}

void TFDataMember::ctlahirChange()
{
    TLahir->setEnabled(ctlahir->isChecked());
}

// Builds a record from the panel. Non-numeric Edit1 text gives urut 0, and an unchecked but
// visible birth date box leaves tgllahir as MemberRecord's default.
MemberRecord TFDataMember::typedMember() const
{
    MemberRecord m;
    m.idmember = EID->text();
    m.urut = Edit1->text().toLongLong();
    m.namamember = eNama->text();
    m.alamat = Ealamat->text();
    m.kota = EKota->text();
    m.note = memoLines(egol);
    m.telp = Etelp->text();
    m.kategori = CbKategori->currentText();
    // Text that Money::parse rejects falls back to a default Money instead of refusing the save.
    m.kelpoin = Money::parse(EKel->text()).value_or(Money());
    // A hidden birth date box leaves the stored date as it is.
    if (ctlahir->isHidden())
        m.tgllahir = m_mode.inserting() ? QDate() : m_loaded.tgllahir;
    else if (ctlahir->isChecked())
        m.tgllahir = TLahir->date();
    m.hadiah = CheckBox1->isChecked();
    m.nik = Enik->text();
    m.kodesales = cbKodeSales->currentText();
    return m;
}

void TFDataMember::showMember(const MemberRecord &m)
{
    EID->setText(m.idmember);
    eNama->setText(m.namamember);
    Ealamat->setText(m.alamat);
    EKota->setText(m.kota);
    egol->setPlainText(m.note.join(u'\n'));
    Edit1->setText(QString::number(m.urut));
    CbKategori->setCurrentText(m.kategori);
    cbKodeSales->setEditText(m.kodesales);
    Etelp->setText(m.telp);
    EKel->setText(m.kelpoin.toSqlText());
    Enik->setText(m.nik);
    // The box is unchecked first, so a member without a valid date, or with the box hidden, shows
    // no date.
    ctlahir->setChecked(false);
    if (m.tgllahir.isValid() && !ctlahir->isHidden()) {
        TLahir->setDate(m.tgllahir);
        ctlahir->setChecked(true);
    }
    CheckBox1->setChecked(m.hadiah);
}

void TFDataMember::BitBtn4Click()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    // m_loaded keeps the row exactly as read, as the baseline that updateMember compares against.
    m_loaded = memberAt(*m_model, currentRow());
    showMember(m_loaded);
    m_mode.setUpdateMode();
}

void TFDataMember::BtnSimpanClick()
{
    // A refusal from incompleteData ends the save before the database is touched.
    if (const auto refusal = incompleteData({{QStringLiteral("Nama"), eNama->text()},
                                             {QStringLiteral("Kelipatan Poin"), EKel->text()},
                                             {QStringLiteral("Kode Sales"),
                                              cbKodeSales->currentText()}})) {
        dialogs().information(*refusal);
        return;
    }
    // An empty sequence becomes "0" so the panel shows the same value that typedMember reads.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    // The mode is captured once; the same value chooses the id check, the confirmation and the
    // write.
    const bool inserting = m_mode.inserting();
    Database &db = mainState().CN1;
    try {
        if (const auto refusal = salesCodeRefusal(db, cbKodeSales->currentText())) {
            dialogs().information(*refusal);
            return;
        }
        // The generated id is written into EID before typedMember reads it, so the record, the
        // confirmation and the later reselect all carry it.
        if (EID->text().isEmpty())
            EID->setText(QString::number(mainState().ToUnixTime(Clock::now())));
        const MemberRecord member = typedMember();
        // On update the loaded id is passed along with the typed one; on insert an empty string is
        // passed.
        const QString editedId = inserting ? QString() : m_loaded.idmember;
        if (const auto refusal = memberIdRefusal(db, member.idmember, editedId)) {
            dialogs().information(*refusal);
            return;
        }
        if (!dialogs().confirm(QStringLiteral("Yakin ") + BtnSimpan->text()
                               + QStringLiteral(" Data Pelanggan : ") + member.idmember + u'/'
                               + member.namamember + u'?'))
            return;
        if (inserting)
            insertMember(db, member);
        else
            updateMember(db, m_loaded, member);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The id is read before resetPanel clears EID, and the reopen comes before the reselect.
    const QString savedId = EID->text();
    openGrid();
    selectMember(savedId);
    resetPanel();
}

void TFDataMember::resetPanel()
{
    // After a save the panel is reset to blanks, "-" placeholders, a point step of 0 and the
    // WalkInMember sales code, in insert mode.
    for (QLineEdit *e : {EID, Edit1, eNama, Enik})
        e->clear();
    for (QLineEdit *e : {Ealamat, Etelp, EKota})
        e->setText(QStringLiteral("-"));
    egol->setPlainText(QStringLiteral("-"));
    EKel->setText(QStringLiteral("0"));
    cbKodeSales->setEditText(WalkInMember);
    m_mode.setInsertMode();
    CheckBox1->setChecked(false);
    ctlahir->setChecked(false);
    EID->setFocus();
}

void TFDataMember::BtnHapusClick()
{
    // When m_mode.cancels() is true, this button only clears the panel and returns to insert mode,
    // with no database work. Unlike resetPanel it leaves Edit1, Enik, the sales code and the check
    // boxes as they are.
    if (m_mode.cancels()) {
        EID->clear();
        eNama->clear();
        for (QLineEdit *e : {Ealamat, Etelp, EKota})
            e->setText(QStringLiteral("-"));
        egol->setPlainText(QStringLiteral("-"));
        EKel->setText(QStringLiteral("0"));
        eNama->setFocus();
        m_mode.setInsertMode();
        return;
    }
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    // The row is kept so the same position can be reselected after the grid reopens.
    const int row = currentRow();
    const QString id = m_model->text(row, QStringLiteral("idmember"));
    const QString name = m_model->text(row, QStringLiteral("namamember"));
    try {
        if (const auto refusal = memberDeleteRefusal(mainState().CN1, id, name)) {
            dialogs().information(*refusal);
            return;
        }
        if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Member : ") + name + u'?'))
            return;
        deleteMember(mainState().CN1, id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    openGrid();
    // The previous row position is reselected, clamped to the new last row. Deleting row 4 of 5
    // leaves 4 rows and selects row 3.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), 0));
}

void TFDataMember::BitBtn5Click()
{
    // importMemberRow handles each workbook row; the closure clears eNama and reopens the grid.
    importFromWorkbook(this, importMemberRow, [this] {
        eNama->clear();
        openGrid();
    });
}

void TFDataMember::BitBtn6Click()
{
    // When sheetOfBeside yields nothing, no export runs.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, QStringLiteral("Data Member"), *m_model))
        exportGridToXlsx(this, *sheet, m_saveDialog);
}
