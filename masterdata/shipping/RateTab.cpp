/*
 * Maintains one courier's shipping rates. The edit panel takes a city, a district, a postal code
 * and three rates, and BtnSimpan inserts or updates them; the grid below lists the rates filtered
 * by three contains-searches. m_mode switches the panel between inserting and updating.
 * BtnEditClick loads the current row and its id and switches to update mode, while resetEdits
 * clears the id and returns to insert mode. Every successful change to the data (save, delete,
 * clearing or a finished import) ends with openGrid, which also refreshes the count label; a
 * DbError is shown, and the grid is left as it was.
 */
#include "RateTab.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SheetImportRun.h"
#include "ShippingRates.h"
#include "SqlGridModel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *lineEdit(const QString &name)
{
    return named(new QLineEdit, name);
}

// Starting text and reset text of the three rate fields.
const QString Zero = QStringLiteral("0");

} // namespace

// m_enterOrder lists the six edit fields in the order Enter walks through them; its first three
// are also the panel's address fields.
RateTab::RateTab(RateTabSetup setup, QWidget *parent)
    : QWidget(parent), EKota(lineEdit(setup.editNames[0])), EKec(lineEdit(setup.editNames[1])),
      Ekodepos(lineEdit(setup.editNames[2])), Etarif{lineEdit(setup.editNames[3]),
                                                     lineEdit(setup.editNames[4]),
                                                     lineEdit(setup.editNames[5])},
      BtnSimpan(named(new QPushButton(QStringLiteral("Simpan")), setup.buttonNames[0])),
      BtnHapus(named(new QPushButton(QStringLiteral("Hapus")), setup.buttonNames[1])),
      BtnEdit(named(new QPushButton(QStringLiteral("Edit")), setup.buttonNames[2])),
      BtnRefresh(named(new QPushButton(QStringLiteral("&Refresh")), setup.buttonNames[3])),
      BtnKosongkan(named(new QPushButton(QStringLiteral("Kosongkan Data")), setup.buttonNames[4])),
      BtnImport(named(new QPushButton(QStringLiteral("Import From Excel")), setup.buttonNames[5])),
      eCariKota(lineEdit(setup.searchNames[0])), eCarikec(lineEdit(setup.searchNames[1])),
      Ecaripos(lineEdit(setup.searchNames[2])), DBGrid(named(new QTableView, setup.gridName)),
      lblJumlah(named(new QLabel(QStringLiteral("Jumlah Data = 0")), setup.countName)),
      m_setup(std::move(setup)), m_query(rateQueryLines(m_setup.courier)),
      m_model(new SqlGridModel(rateGridColumns(m_setup.courier), this)),
      m_mode(BtnSimpan, BtnHapus), m_enterOrder{EKota,     EKec,      Ekodepos,
                                                Etarif[0], Etarif[1], Etarif[2]}
{
    DBGrid->setModel(m_model);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid);

    auto *top = new QHBoxLayout;
    top->addWidget(buildEditPanel(), 1);
    top->addWidget(buildSearchPanel());
    auto *box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid, 1);
    box->addWidget(lblJumlah);

    // Each rate is regrouped in thousands as its text changes.
    for (QLineEdit *rate : Etarif) {
        rate->setText(Zero);
        rate->setMaxLength(15); // twelve digits with their separators fit an amount
        connect(rate, &QLineEdit::textChanged, this,
                [rate] { mainState().FormatThousandsEdit(rate); });
    }
    // Enter in a field moves to the next one with its text selected, so Enter in Kode Pos leads to
    // the first rate; Enter in the last rate saves instead.
    for (int i = 0; i < m_enterOrder.size(); ++i) {
        connect(m_enterOrder[i], &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 == m_enterOrder.size()) {
                BtnSimpanClick();
                return;
            }
            m_enterOrder[i + 1]->setFocus(Qt::TabFocusReason);
            m_enterOrder[i + 1]->selectAll();
        });
    }
    QLineEdit *searches[] = {eCariKota, eCarikec, Ecaripos};
    for (int i = 0; i < 3; ++i)
        connect(searches[i], &QLineEdit::textEdited, this, [this, i] { searchKeyUp(i); });
    connect(BtnSimpan, &QPushButton::clicked, this, &RateTab::BtnSimpanClick);
    connect(BtnHapus, &QPushButton::clicked, this, &RateTab::BtnHapusClick);
    connect(BtnEdit, &QPushButton::clicked, this, &RateTab::BtnEditClick);
    connect(BtnRefresh, &QPushButton::clicked, this, &RateTab::BtnRefreshClick);
    connect(BtnKosongkan, &QPushButton::clicked, this, &RateTab::BtnKosongkanClick);
    connect(BtnImport, &QPushButton::clicked, this, &RateTab::BtnImportClick);
    openGrid();
}

QWidget *RateTab::buildEditPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Olah Data"));
    auto *grid = new QGridLayout(panel);
    const QStringList captions{QStringLiteral("Kota"), QStringLiteral("Kecamatan"),
                               QStringLiteral("Kode Pos")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i]), i, 0);
        grid->addWidget(m_enterOrder[i], i, 1);
    }
    // The TARIF caption spans both rate columns on row 0, so the three rates sit on rows 1 to 3
    // beside the address rows.
    grid->addWidget(new QLabel(QStringLiteral("TARIF")), 0, 2, 1, 2);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(m_setup.rateCaptions[i]), i + 1, 2);
        grid->addWidget(Etarif[i], i + 1, 3);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSimpan);
    buttons->addWidget(BtnHapus);
    buttons->addWidget(BtnEdit);
    grid->addLayout(buttons, 4, 0, 1, 4);
    return panel;
}

QWidget *RateTab::buildSearchPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *form = new QVBoxLayout(panel);
    form->addWidget(new QLabel(QStringLiteral("Kota/Kecamatan/Kode Pos")));
    auto *row = new QHBoxLayout;
    row->addWidget(eCariKota);
    row->addWidget(eCarikec);
    row->addWidget(Ecaripos);
    form->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnRefresh);
    buttons->addWidget(BtnKosongkan);
    buttons->addWidget(BtnImport);
    form->addLayout(buttons);
    return panel;
}

void RateTab::openGrid()
{
    // The count label is updated only when the grid opened; otherwise it keeps the previous count.
    if (m_model->openAndSelectFirst(DBGrid, mainState().CN1, m_query.sql(), m_query.binds()))
        QgridAfterOpen();
}

void RateTab::QgridAfterOpen()
{
    lblJumlah->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_model->rowCount()));
}

RateEntry RateTab::entry() const
{
    return {EKota->text(),     EKec->text(),      Ekodepos->text(),
            Etarif[0]->text(), Etarif[1]->text(), Etarif[2]->text()};
}

// Returns the panel to insert mode with a blank address and zero rates, keeping the given postal
// code; because m_editedId is cleared, no later save can update the row that was being edited.
void RateTab::resetEdits(const QString &postalCode)
{
    EKota->clear();
    EKec->clear();
    Ekodepos->setText(postalCode);
    for (QLineEdit *rate : Etarif)
        rate->setText(Zero);
    m_editedId.clear();
    m_mode.setInsertMode();
}

void RateTab::BtnSimpanClick()
{
    const RateEntry typed = entry();
    // incompleteRate gives a message when the entry can't be saved, and nothing is written then.
    if (const auto refusal = incompleteRate(typed)) {
        dialogs().information(*refusal);
        return;
    }
    // The mode is read before the confirmation, whose question uses the button's current caption.
    const bool inserting = m_mode.inserting();
    if (!dialogs().confirm(QStringLiteral("Yakin ") + BtnSimpan->text()
                           + QStringLiteral(" Data Ongkir ?")))
        return;
    try {
        // An insert files the rate under this tab's courier, while an update targets the row whose
        // id BtnEditClick stored.
        if (inserting)
            insertRate(mainState().CN1, m_setup.courier, typed);
        else
            updateRate(mainState().CN1, m_editedId, typed);
    } catch (const DbError &e) {
        // On a database error the typed values stay in place, so the save can be tried again.
        dialogs().error(e.message());
        return;
    }
    // After a save, the panel starts over with the setup's postal code and the cursor back in
    // Kota.
    resetEdits(m_setup.postalAfterSave);
    openGrid();
    EKota->setFocus();
}

void RateTab::BtnEditClick()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    const QModelIndex current = DBGrid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    Ekodepos->setText(m_model->text(row, QStringLiteral("kodepos")));
    EKota->setText(m_model->text(row, QStringLiteral("kota")));
    EKec->setText(m_model->text(row, QStringLiteral("kecamatan")));
    // Rates are read from "tarif1" to "tarif3" into Etarif[0] to Etarif[2] and written as SQL
    // text; the thousands formatting then regroups them as they change.
    for (int i = 0; i < 3; ++i)
        Etarif[i]->setText(
            Money::fromVariant(m_model->value(row, QStringLiteral("tarif%1").arg(i + 1)))
                .toSqlText());
    // The id is kept so that the next save updates this row rather than inserting a new one.
    m_editedId = m_model->text(row, QStringLiteral("id"));
    m_mode.setUpdateMode();
}

void RateTab::BtnHapusClick()
{
    // While m_mode reports cancels, the button discards the edit, clearing the postal code too,
    // and deletes nothing.
    if (m_mode.cancels()) {
        resetEdits(QString());
        return;
    }
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    const QModelIndex current = DBGrid->currentIndex();
    // Without a current index, the first row's id is the one deleted.
    const QString id = m_model->text(current.isValid() ? current.row() : 0, QStringLiteral("id"));
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Ongkir ID: ") + id + u'?'))
        return;
    try {
        deleteRate(mainState().CN1, id);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    openGrid();
}

void RateTab::BtnRefreshClick()
{
    openGrid();
}

void RateTab::BtnKosongkanClick()
{
    // Only user level "1" may empty the courier's rates; any other level returns without a
    // message.
    if (mainState().UserLevel != u"1")
        return;
    if (!dialogs().confirm(m_setup.clearQuestion))
        return;
    try {
        clearCourierRates(mainState().CN1, m_setup.courier);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    openGrid();
}

void RateTab::BtnImportClick()
{
    // The courier is copied so that the per-row import needs nothing from the tab.
    const QString courier = m_setup.courier;
    importFromWorkbook(
        this,
        [courier](Database &db, const Workbook &book, int row) {
            return importRateRow(db, courier, book, row);
        },
        [tab = QPointer<RateTab>(this)] {
            if (!tab)
                return;
            tab->openGrid();
            tab->EKota->clear();
        });
}

void RateTab::searchKeyUp(int search)
{
    const QLineEdit *searches[] = {eCariKota, eCarikec, Ecaripos};
    // rateSearches maps the search index to the query line and the column that must contain the
    // field's text.
    const RateSearch &s = rateSearches()[search];
    m_query.setContains(s.line, s.column, searches[search]->text());
    openGrid();
}
