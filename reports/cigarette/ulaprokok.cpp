/*
 * Builds the cigarette report window with four tabs; this file builds the sticks tab, and the
 * share and order tabs are built by their own routines. The sticks table lives in m_sticks and is
 * filled from readSticks by BitBtn8Click, which add, import, empty and delete each call once their
 * database change is done. A user's edit to an editable cell reaches sticksEdited through
 * itemChanged and is saved at once. m_filling is set while the code writes cells itself, so those
 * writes are not saved back.
 */
#include "ulaprokok.h"

#include "CellsGrid.h"
#include "CellsInView.h"
#include "CigaretteSticks.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"
#include "SheetImportRun.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The Pack cell stays blank when the row has no pack value stored.
QString packsText(const SticksRow &row)
{
    return row.pack ? row.pack->toSqlText() : QString();
}

// The order matches sticksTitles and the cell order appended in BitBtn8Click; ColumnCount is the
// number of columns (8) and bounds the export loop.
enum SticksColumn { Code, Name, Unit, Category, SubCategory, Brand, Sticks, Packs, ColumnCount };

const QStringList sticksTitles{QStringLiteral("Kode Barang"),  QStringLiteral("Nama Barang"),
                               QStringLiteral("Satuan"),       QStringLiteral("Kategori"),
                               QStringLiteral("Sub Kategori"), QStringLiteral("Alias"),
                               QStringLiteral("Jml Stik"),     QStringLiteral("Pack")};

// Only the Alias, Jml Stik and Pack cells are made editable, so only they can raise an edit to
// save.
QStandardItem *cell(const QString &text, bool editable)
{
    auto *item = new QStandardItem(text);
    item->setEditable(editable);
    return item;
}

} // namespace

// Both models are parented to the window and live as long as it does.
TFLapRokok::TFLapRokok(QWidget *parent)
    : QWidget(parent), m_sticks(new QStandardItemModel(this)),
      m_shares(new QStandardItemModel(this))
{
    setWindowTitle(QStringLiteral("CIGARETTE REPORTS"));
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(sticksTab(), QStringLiteral("Set Jumlah Stik"));
    PageControl1->addTab(shareTab(), QStringLiteral("Prosentase"));
    // The argument is the tab's index into m_orderCells: 0 for the quantity list, 1 for the
    // frequency list.
    PageControl1->addTab(orderTab(0), QStringLiteral("List Order Member"));
    PageControl1->addTab(orderTab(1), QStringLiteral("Frekuensi Transaksi Member"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // All four category combos get the same list. Only the sticks and share tabs are moved to
    // ROKOK, and only when that category exists; the order tabs keep the first item.
    const QStringList categories = categoryValues();
    for (QComboBox *combo : {cbkategori2, CbKategori1, cbkatorder, cbkatorder1})
        combo->addItems(categories);
    if (categories.contains(u"ROKOK"_qs)) {
        cbkategori2->setCurrentText(u"ROKOK"_qs);
        CbKategori1->setCurrentText(u"ROKOK"_qs);
    }
    // Enter on a tab's last filter runs that tab's Tampil, so a user can fill the filters from the
    // keyboard and show the result.
    EnterOrder::followingTabOrder(this)
        ->onEnter(CbKategori1, [this] { BitBtn11Click(); })
        .onEnter(cbsubkatorder, [this] { btntampilorderClick(); })
        .onEnter(cbsubkatorder1, [this] { btntampilorder1Click(); });
    // Fills the sticks table once so the first tab is not empty when the window opens.
    BitBtn8Click();
}

QWidget *TFLapRokok::sticksTab()
{
    auto *tab = new QWidget;
    cbkategori2 = named(new QComboBox, "cbkategori2");
    // The lambda reads cbkategori2 each time the list refreshes, so the sub-categories follow
    // whichever category is showing then; cbkategori2 must exist before this runs.
    ComboBox3 = refreshingFilterCombo(
        "ComboBox3", [this] { return subCategoryValues(cbkategori2->currentText()); });
    ComboBox3->setEditable(false);
    BitBtn4 = named(new QPushButton(QStringLiteral("Tambahkan")), "BitBtn4");
    BitBtn5 = named(new QPushButton(QStringLiteral("Import From Excel")), "BitBtn5");
    BitBtn7 = named(new QPushButton(QStringLiteral("Export To Excel")), "BitBtn7");
    BitBtn8 = named(new QPushButton(QStringLiteral("Refresh")), "BitBtn8");
    BitBtn9 = named(new QPushButton(QStringLiteral("Kosongkan")), "BitBtn9");
    BitBtn10 = named(new QPushButton(QStringLiteral("Hapus")), "BitBtn10");
    DBGrid2 = named(new QTableView, "DBGrid2");
    DBGrid2->setModel(m_sticks);
    DBGrid2->verticalHeader()->hide();
    useCompactRows(DBGrid2);
    elideCutCells(DBGrid2);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kategori")));
    filters->addWidget(cbkategori2);
    filters->addWidget(new QLabel(QStringLiteral("Sub Kategori")));
    filters->addWidget(ComboBox3);
    for (QPushButton *b : {BitBtn4, BitBtn5, BitBtn7, BitBtn8, BitBtn9, BitBtn10})
        filters->addWidget(b);
    filters->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(filters);
    layout->addWidget(DBGrid2, 1);

    connect(BitBtn4, &QPushButton::clicked, this, &TFLapRokok::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFLapRokok::BitBtn5Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFLapRokok::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFLapRokok::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFLapRokok::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFLapRokok::BitBtn10Click);
    // itemChanged also fires for the code's own setText calls; the m_filling check keeps those
    // from being saved again.
    connect(m_sticks, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (!m_filling)
            sticksEdited(item->row());
    });
    return tab;
}

void TFLapRokok::BitBtn4Click()
{
    // Both a category and a sub-category must be chosen before items are added.
    if (cbkategori2->currentText().isEmpty()) {
        dialogs().information(QStringLiteral("Kategori harus dipilih!"));
        return;
    }
    if (ComboBox3->currentText().isEmpty()) {
        dialogs().information(QStringLiteral("Sub Kategori harus dipilih!"));
        return;
    }
    // Adds the items of the chosen category and sub-category, then refreshes the grid so they
    // show.
    addSticksFromNames(mainState().CN1, cbkategori2->currentText(), ComboBox3->currentText());
    BitBtn8Click();
}

void TFLapRokok::BitBtn5Click()
{
    // The import can finish after the window has closed; the QPointer is then null and the refresh
    // is skipped.
    importFromWorkbook(this, importSticksRow, [window = QPointer<TFLapRokok>(this)] {
        if (window)
            window->BitBtn8Click();
    });
}

void TFLapRokok::BitBtn7Click()
{
    GridSheet sheet;
    sheet.title = QStringLiteral("Jumlah Batang");
    sheet.columns = sticksTitles;
    // Exports the text exactly as shown, every row and all ColumnCount columns, under the same
    // titles as the grid.
    for (int row = 0; row < m_sticks->rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < ColumnCount; ++column)
            values.append(m_sticks->item(row, column)->text());
        sheet.rows.append(values);
    }
    exportGridToXlsx(this, sheet, SaveDialog1, QStringLiteral("jumlah_batang"));
}

void TFLapRokok::BitBtn8Click()
{
    // m_filling stays set across clear and every appendRow, so building the grid saves nothing.
    // clear() also drops the header labels, which is why they are set again.
    m_filling = true;
    m_sticks->clear();
    m_sticks->setHorizontalHeaderLabels(sticksTitles);
    for (const SticksRow &r : readSticks(mainState().CN1)) {
        m_sticks->appendRow({cell(r.kodebrg, false), cell(r.namabrg, false), cell(r.satuan, false),
                             cell(r.kategori, false), cell(r.subkat, false), cell(r.rokok, true),
                             cell(r.stik.toSqlText(), true), cell(packsText(r), true)});
    }
    m_filling = false;
    DBGrid2->resizeColumnsToContents();
}

void TFLapRokok::BitBtn9Click()
{
    if (!dialogs().confirm(QStringLiteral("Yakin Kosongkan Semua Data Jumlah Stik?")))
        return;
    emptySticks(mainState().CN1);
    BitBtn8Click();
}

void TFLapRokok::BitBtn10Click()
{
    // The row is -1 when no cell is current, and then nothing is deleted.
    const int row = DBGrid2->currentIndex().row();
    if (row < 0)
        return;
    // The row is deleted by its item code, which is also the code shown in the confirmation.
    const QString code = m_sticks->item(row, Code)->text();
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Jumlah Stik %1?").arg(code)))
        return;
    deleteSticksRow(mainState().CN1, code);
    BitBtn8Click();
}

void TFLapRokok::sticksEdited(int row)
{
    // Reads the cell at call time. Code is not editable, so text(Code) is the same before and
    // after a restore.
    const auto text = [this, row](int column) { return m_sticks->item(row, column)->text(); };
    try {
        // Any edit saves the row's three editable cells together, keyed by the item code.
        saveSticksRow(mainState().CN1, text(Code), text(Brand), text(Sticks), text(Packs));
    } catch (const StickRefused &refused) {
        dialogs().warning(refused.message());
        // The row shows what is stored again; the grid itself is kept, as it is being edited.
        for (const SticksRow &stored : readSticks(mainState().CN1)) {
            if (stored.kodebrg != text(Code))
                continue;
            m_filling = true;
            m_sticks->item(row, Brand)->setText(stored.rokok);
            m_sticks->item(row, Sticks)->setText(stored.stik.toSqlText());
            m_sticks->item(row, Packs)->setText(packsText(stored));
            m_filling = false;
        }
    }
}
