/*
 * A window to browse and edit one master table. It has an edit panel with one editor per field (an
 * editable combo for listed fields), a search panel whose text fields each set a filter line of
 * the query, and a grid opened from that query. Edit copies the current row into the editors and
 * switches to update mode. Simpan validates the values, checks for duplicates when inserting, asks
 * the refusal hooks and confirms before it writes, clears the editors and reopens the grid. Each
 * reopen refreshes the count and adds newly stored values to the combos, and database errors are
 * shown in a dialog.
 */
#include "MasterDataWindow.h"

#include "ColumnLimit.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "MasterPattern.h"
#include "NamedWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// m_query and m_model read m_layout, not the parameter, because layout has already been moved from
// by then.
MasterDataWindow::MasterDataWindow(const MasterTable &table, MasterWindowLayout layout,
                                   QWidget *parent)
    : QWidget(parent), BtnSimpan(button("BtnSimpan", QStringLiteral("Simpan"))),
      BtnHapus(button("BtnHapus", QStringLiteral("Hapus"))),
      BitBtn4(button("BitBtn4", QStringLiteral("Edit"))),
      BitBtn3(button("BitBtn3", QStringLiteral("&Refresh"))), DBGrid1(new QTableView),
      lblJumlah(new QLabel(QStringLiteral("Jumlah Data = 0"))), m_table(table),
      m_layout(std::move(layout)), m_query(m_layout.queryLines),
      m_model(new SqlGridModel(m_layout.columns, this)), m_mode(BtnSimpan, BtnHapus)
{
    setObjectName(m_layout.objectName);
    setWindowTitle(m_layout.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    useCompactRows(DBGrid1);
    lblJumlah->setObjectName(QStringLiteral("lblJumlah"));

    auto *top = new QHBoxLayout;
    top->addWidget(buildEditPanel(), 1);
    top->addWidget(buildSearchPanel());
    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(top);
    layoutBox->addWidget(DBGrid1, 1);
    layoutBox->addWidget(lblJumlah);

    connect(BtnSimpan, &QPushButton::clicked, this, &MasterDataWindow::BtnSimpanClick);
    connect(BtnHapus, &QPushButton::clicked, this, &MasterDataWindow::BtnHapusClick);
    connect(BitBtn4, &QPushButton::clicked, this, &MasterDataWindow::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &MasterDataWindow::BitBtn3Click);
    if (m_layout.sortByTitle)
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &MasterDataWindow::DBGrid1TitleClick);
    // Opened last, once the count label, the combos and the grid's model all exist.
    openGrid();
}

QWidget *MasterDataWindow::buildEditPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Olah Data"));
    auto *form = new QFormLayout(panel);
    // m_edits is kept in the same order as m_table.fields; edit(), editValues and BitBtn4Click
    // pair them by that index.
    for (int i = 0; i < m_table.fields.size(); ++i) {
        const MasterField &field = m_table.fields[i];
        QLineEdit *e;
        if (field.listed) {
            auto *combo = new QComboBox;
            combo->setObjectName(field.editName);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // A combo's line edit goes into m_edits, so reading, writing and limiting to the
            // column's length treat combos and plain edits alike.
            e = combo->lineEdit();
            m_lists.insert(field.column, combo);
            form->addRow(field.caption, combo);
        } else {
            e = new QLineEdit;
            e->setObjectName(field.editName);
            form->addRow(field.caption, e);
        }
        limitToColumn(e, m_table.table, field.column);
        m_edits << e;
    }
    QList<QWidget *> order(m_edits.begin(), m_edits.end());
    (new EnterOrder(this, order))->onEnter(m_edits.last(), [this] { BtnSimpanClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSimpan);
    buttons->addWidget(BtnHapus);
    buttons->addWidget(BitBtn4);
    form->addRow(buttons);
    return panel;
}

QWidget *MasterDataWindow::buildSearchPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *row = new QHBoxLayout(panel);
    for (int i = 0; i < m_layout.searches.size(); ++i) {
        const MasterSearch &search = m_layout.searches[i];
        auto *e = new QLineEdit;
        e->setObjectName(search.editName);
        row->addWidget(new QLabel(search.label));
        row->addWidget(e);
        m_searchEdits << e;
        // textEdited fires only on the user's typing, so the clear() calls in BitBtn3Click do not
        // reopen the grid once per field.
        connect(e, &QLineEdit::textEdited, this, [this, i] { searchKeyUp(i); });
    }
    row->addWidget(BitBtn3);
    return panel;
}

// Null when the column is not one of the table's fields.
QLineEdit *MasterDataWindow::edit(const QString &column) const
{
    for (int i = 0; i < m_table.fields.size(); ++i) {
        if (m_table.fields[i].column == column)
            return m_edits[i];
    }
    return nullptr;
}

QComboBox *MasterDataWindow::list(const QString &column) const
{
    return m_lists.value(column);
}

void MasterDataWindow::openGrid()
{
    // When the open fails, the count and the combos are left as they were.
    if (!m_model->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds()))
        return;
    QgridAfterOpen();
}

void MasterDataWindow::QgridAfterOpen()
{
    lblJumlah->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_model->rowCount()));
    addStoredValues();
}

void MasterDataWindow::addStoredValues()
{
    // Only values not already listed (exact, case-sensitive) are added, so repeated opens add no
    // duplicates. An error for one column is shown, and the remaining combos are still filled.
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        QComboBox *combo = it.value();
        // A first item would otherwise replace what the edit holds.
        const QString typed = combo->currentText();
        try {
            for (const QString &value : storedValues(mainState().CN1, m_table, it.key())) {
                if (combo->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                    combo->addItem(value);
            }
        } catch (const DbError &e) {
            showError(e);
        }
        combo->setEditText(typed);
    }
}

void MasterDataWindow::searchKeyUp(int search)
{
    const MasterSearch &s = m_layout.searches[search];
    // Refilters and reopens on every keystroke.
    m_query.setContains(s.line, s.column, m_searchEdits[search]->text());
    openGrid();
}

void MasterDataWindow::BitBtn3Click()
{
    // The lines are reset before the reopen; the editors are cleared only afterwards.
    for (const MasterSearch &s : m_layout.searches)
        m_query.setLine(s.line, QStringLiteral("and 1=1"));
    openGrid();
    for (QLineEdit *e : m_searchEdits)
        e->clear();
}

int MasterDataWindow::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // Falls back to row 0 when nothing is current; the callers have already checked that rows
    // exist.
    return current.isValid() ? current.row() : 0;
}

void MasterDataWindow::BitBtn4Click()
{
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    const int row = currentRow();
    for (int i = 0; i < m_table.fields.size(); ++i)
        m_edits[i]->setText(m_model->text(row, m_table.fields[i].column));
    // The old key is kept apart, so the update can find its row even when the key field itself was
    // changed in the editors.
    m_editedKey = m_model->text(row, m_table.key().column);
    m_mode.setUpdateMode();
}

RowValues MasterDataWindow::editValues() const
{
    RowValues row;
    for (int i = 0; i < m_table.fields.size(); ++i)
        row.insert(m_table.fields[i].column, m_edits[i]->text());
    return row;
}

void MasterDataWindow::BtnSimpanClick()
{
    // fillEmptyKey does nothing by default; a subclass may fill in the key before the check for
    // missing values.
    if (m_edits[0]->text().isEmpty())
        fillEmptyKey(m_edits[0]);
    const RowValues row = editValues();
    if (const MasterField *missing = missingRequired(m_table, row)) {
        dialogs().information(incompleteData(missing->caption));
        return;
    }
    const bool inserting = m_mode.inserting();
    try {
        // Duplicates are checked only on insert; an update is matched by m_editedKey.
        if (inserting) {
            if (const auto refusal = duplicateOf(mainState().CN1, m_table, row)) {
                dialogs().information(*refusal);
                return;
            }
        }
        if (const auto refusal = saveRefusal(row, inserting)) {
            dialogs().information(*refusal);
            return;
        }
        // The question is built from the button's current text and the row's name field.
        if (!dialogs().confirm(
                saveQuestion(m_table, BtnSimpan->text(), row[m_table.name().column])))
            return;
        if (inserting)
            insertRow(mainState().CN1, m_table, row);
        else
            updateRow(mainState().CN1, m_table, row, m_editedKey);
    } catch (const DbError &e) {
        showError(e);
        return;
    }
    for (QLineEdit *e : m_edits)
        e->clear();
    // The lists are built again from what the table holds now.
    for (QComboBox *combo : std::as_const(m_lists))
        combo->clear();
    setInsertMode();
    openGrid();
    m_edits[0]->setFocus();
}

void MasterDataWindow::setInsertMode()
{
    m_editedKey.clear();
    m_mode.setInsertMode();
}

void MasterDataWindow::BtnHapusClick()
{
    if (m_mode.cancels()) {
        // In cancel mode, every editor except the first is cleared and no row is deleted.
        for (int i = 1; i < m_edits.size(); ++i)
            m_edits[i]->clear();
        setInsertMode();
        return;
    }
    if (m_model->rowCount() == 0) {
        dialogs().information(QStringLiteral("Data Kosong!"));
        return;
    }
    const int row = currentRow();
    const QString key = m_model->text(row, m_table.key().column);
    const QString name = m_model->text(row, m_table.name().column);
    try {
        if (const auto refusal = deleteRefusal(key, name)) {
            dialogs().information(*refusal);
            return;
        }
        if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data ") + m_table.noun
                               + QStringLiteral(" : ") + name + u'?'))
            return;
        // The key and name come from the grid's current row, not from the editors.
        deleteRow(mainState().CN1, m_table, key);
    } catch (const DbError &e) {
        showError(e);
        return;
    }
    openGrid();
}

void MasterDataWindow::DBGrid1TitleClick(int column)
{
    // The grid is reopened only when sortByTitle reports that the order line changed.
    if (sortByTitle(*m_model, m_query, m_layout.orderLine, column))
        openGrid();
}

// The default hooks fill nothing and refuse nothing; subclasses override them to add their own
// rules.
void MasterDataWindow::fillEmptyKey(QLineEdit *) {}

std::optional<QString> MasterDataWindow::saveRefusal(const RowValues &, bool)
{
    return std::nullopt;
}

std::optional<QString> MasterDataWindow::deleteRefusal(const QString &, const QString &)
{
    return std::nullopt;
}

void MasterDataWindow::showError(const DbError &error)
{
    dialogs().error(error.message());
}
