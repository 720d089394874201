/*
 * Builds the members window: its edit panel, search panel, read-only grid over tmember with the
 * salesperson's name joined in, and a context menu. The constructor creates every widget in its
 * initializer list and lays them out. Under a non-MySQL dialect it hides the birth-date controls
 * and grid column. It then wires each button and signal to its handler and lets Enter step through
 * the edits, with Enter on the sales code saving. Last, it loads the grid and fills the sales
 * codes, and the order matters: the code edit is set to WalkInMember only after the list exists,
 * then its handler runs once.
 */
#include "udatamember.h"

#include "MainState.h"
#include "MemberChecks.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MemberEdits.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Index of "Tgl Lahir" in memberColumns, counting from 0 at "No. Urut ID". It must move if columns
// are added or reordered before it, or the wrong column gets hidden.
constexpr int BirthDateColumn = 10;

// Caption, source field, width and optional cell format of each grid column, in display order.
// Some captions differ from their fields: "Catatan" shows kodepos, which holds a member's note
// lines as comma text. "Saldo" shows email, which holds the deposit balance that
// memberDeleteRefusal checks.
QList<GridColumn> memberColumns()
{
    return {{QStringLiteral("No. Urut ID"), QStringLiteral("urut"), 70},
            {QStringLiteral("ID Pelanggan"), QStringLiteral("IDMember"), 80},
            {QStringLiteral("Nama Pelanggan"), QStringLiteral("NamaMember"), 120},
            {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 200},
            {QStringLiteral("Kota"), QStringLiteral("Kota"), 100},
            {QStringLiteral("Telp"), QStringLiteral("Telp"), 90},
            {QStringLiteral("Catatan"), QStringLiteral("KodePos"), 60},
            {QStringLiteral("Kategori"), QStringLiteral("kategori"), 60},
            {QStringLiteral("Kode Sales"), QStringLiteral("KodeSales"), 70},
            {QStringLiteral("Nama Sales"), QStringLiteral("namasales"), 100},
            {QStringLiteral("Tgl Lahir"), QStringLiteral("tgllahir"), 0, CellFormat::Date},
            {QStringLiteral("Saldo"), QStringLiteral("Email"), 70, CellFormat::Amount},
            {QStringLiteral("Kelipatan Poin"), QStringLiteral("Kelpoin"), 90, CellFormat::Amount},
            {QStringLiteral("Poin"), QStringLiteral("Poin"), 0, CellFormat::Amount},
            {QStringLiteral("Hadiah"), QStringLiteral("hadiah")},
            {QStringLiteral("NIK"), QStringLiteral("nik"), 100}};
}

// A line edit given the object name through named, starting with text, or empty when none is
// passed.
QLineEdit *memberEdit(const char *name, const QString &text = {})
{
    return named(new QLineEdit(text), name);
}

} // namespace

// The query's first line left-joins tsales, so a member whose kodesales matches no salesperson
// still appears, with namasales null. The "where 1=1" and "and 1=1" lines are always true, so
// further "and" conditions can be placed after them without special cases.
TFDataMember::TFDataMember(QWidget *parent)
    : QWidget(parent), EID(memberEdit("EID")), eNama(memberEdit("eNama")),
      Ealamat(memberEdit("Ealamat", QStringLiteral("-"))),
      EKota(memberEdit("EKota", QStringLiteral("-"))),
      Etelp(memberEdit("Etelp", QStringLiteral("-"))), Enik(memberEdit("Enik")),
      Edit1(memberEdit("Edit1")), EKel(memberEdit("EKel", QStringLiteral("0"))),
      CbKategori(named(new QComboBox, "CbKategori")),
      cbKodeSales(named(new QComboBox, "cbKodeSales")),
      LblNamaSales(named(new QLabel(QStringLiteral("???")), "LblNamaSales")),
      egol(named(new QPlainTextEdit(QStringLiteral("-")), "egol")),
      CheckBox1(checkBox("CheckBox1", QStringLiteral("Hadiah"))),
      ctlahir(checkBox("ctlahir", QStringLiteral("Tgl Lahir"))),
      TLahir(named(new QDateEdit, "TLahir")),
      BtnSimpan(button("BtnSimpan", QStringLiteral("Simpan"))),
      BtnHapus(button("BtnHapus", QStringLiteral("Hapus"))),
      BitBtn4(button("BitBtn4", QStringLiteral("Edit"))), cbCari(named(new QComboBox, "cbCari")),
      eCari(memberEdit("eCari")), BitBtn3(button("BitBtn3", QStringLiteral("&Refresh"))),
      BitBtn6(button("BitBtn6", QStringLiteral("Export To Excel"))),
      BitBtn5(button("BitBtn5", QStringLiteral("Import From Excel"))),
      DBGrid1(named(new QTableView, "DBGrid1")), PopupMenu1(new QMenu(this)),
      lblJumlah(named(new QLabel(QStringLiteral("Jumlah Data = 0")), "lblJumlah")),
      m_query({QStringLiteral("Select a.*,b.namasales from tmember a left join tsales b on "
                              "a.kodesales=b.kodesales where 1=1"),
               QStringLiteral("and 1=1"), QStringLiteral("order by idmember"), QString()}),
      m_model(new SqlGridModel(memberColumns(), this)), m_mode(BtnSimpan, BtnHapus)
{
    setObjectName(QStringLiteral("FDataMember"));
    setWindowTitle(QStringLiteral("Data Member"));
    // The window is destroyed when closed, so nothing typed in it survives reopening.
    setAttribute(Qt::WA_DeleteOnClose);
    useCompactRows(DBGrid1);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid cannot be edited in place; all changes go through the edit panel and its buttons.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    fitColumns(DBGrid1, ColumnFit::NeverNarrower); // the titles are longer than the widths
    // This must run before the context-menu connection below can fire, because it switches the
    // grid to CustomContextMenu.
    buildPopupMenu();

    auto *top = new QHBoxLayout;
    // The edit panel takes the extra width; the search panel keeps its natural size and is pinned
    // to the top.
    top->addWidget(buildEditPanel(), 1);
    top->addWidget(buildSearchPanel(), 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblJumlah);

    // Under "sqlite-3" a birth date is never entered, shown or written.
    if (!mainState().CN1.dialect().isMySql()) {
        ctlahir->hide();
        TLahir->hide();
        // The column is hidden by index, so this relies on BirthDateColumn matching memberColumns.
        DBGrid1->setColumnHidden(BirthDateColumn, true);
    }

    connect(BtnSimpan, &QPushButton::clicked, this, &TFDataMember::BtnSimpanClick);
    connect(BtnHapus, &QPushButton::clicked, this, &TFDataMember::BtnHapusClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFDataMember::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataMember::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFDataMember::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFDataMember::BitBtn5Click);
    // textEdited fires only for typing, not for setText, so clearing or filling eCari in code does
    // not start a search.
    connect(eCari, &QLineEdit::textEdited, this, &TFDataMember::eCariKeyUp);
    // editTextChanged fires for every typed character and for text set in code, so the handler
    // runs on each change of the sales code.
    connect(cbKodeSales, &QComboBox::editTextChanged, this, &TFDataMember::cbKodeSalesChange);
    connect(ctlahir, &QCheckBox::toggled, this, &TFDataMember::ctlahirChange);
    // A click on a column title passes that section's index to DBGrid1TitleClick.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFDataMember::DBGrid1TitleClick);
    connect(DBGrid1, &QTableView::customContextMenuRequested, this,
            &TFDataMember::DBGrid1MouseDown);

    (new EnterOrder(this, {EID, eNama, Ealamat, EKota, Etelp, Enik, CbKategori, EKel, cbKodeSales}))
        ->onEnter(cbKodeSales, [this] { BtnSimpanClick(); });

    // Loaded after the layout is built and the birth-date column is possibly hidden.
    openGrid();
    cbKodeSales->addItems(salesCodes(mainState().CN1));
    // The editable combo starts with WalkInMember's text, "1". With NoInsert that text stays in
    // the edit and is not added to the list, and it may be absent from it.
    cbKodeSales->setEditText(WalkInMember);
    // The handler is called directly so it runs once for the starting text.
    cbKodeSalesChange();
}

// Configures the edits, then places caption/field pairs in a grid. Each call to row puts the
// caption in column c and the widget in c+1. For example, row(0, 2, "Kategori", CbKategori) puts
// the caption in column 2 and the combo in column 3. The notes memo sits in column 5 across rows 0
// to 5, with its caption in column 4, and the buttons span row 6.
QWidget *TFDataMember::buildEditPanel()
{
    CbKategori->addItems(priceGroups());
    // Edit1, captioned "No. Urut ID", and EKel accept digits only.
    acceptDigitsOnly(Edit1);
    acceptDigitsOnly(EKel);
    cbKodeSales->setEditable(true);
    // Typed codes are not added to the list; the list holds only codes read from tsales.
    cbKodeSales->setInsertPolicy(QComboBox::NoInsert);
    TLahir->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TLahir->setCalendarPopup(true);
    // The date starts disabled; ctlahir's toggled signal is connected to ctlahirChange.
    TLahir->setEnabled(false);
    // Tab moves focus out of the memo instead of inserting a tab character, so keyboard entry can
    // pass through it.
    egol->setTabChangesFocus(true);
    egol->setMaximumHeight(60);

    auto *panel = new QGroupBox(QStringLiteral("Olah Data"));
    auto *grid = new QGridLayout(panel);
    const auto row = [grid](int r, int c, const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption), r, c);
        grid->addWidget(w, r, c + 1);
    };
    row(0, 0, QStringLiteral("ID Pelanggan"), EID);
    row(1, 0, QStringLiteral("Nama"), eNama);
    row(2, 0, QStringLiteral("Alamat"), Ealamat);
    row(3, 0, QStringLiteral("Kec/Kota/Prov"), EKota);
    row(4, 0, QStringLiteral("Telp."), Etelp);
    row(5, 0, QStringLiteral("NIK"), Enik);
    row(0, 2, QStringLiteral("Kategori"), CbKategori);
    row(1, 2, QStringLiteral("Kelipatan Poin"), EKel);
    row(2, 2, QStringLiteral("Kode Sales"), cbKodeSales);
    // Placed in column 3 of row 3, directly below the sales-code combo, with no caption.
    grid->addWidget(LblNamaSales, 3, 3);
    row(4, 2, QStringLiteral("No. Urut ID"), Edit1);
    auto *birth = new QHBoxLayout;
    birth->addWidget(CheckBox1);
    birth->addWidget(ctlahir);
    birth->addWidget(TLahir, 1);
    grid->addLayout(birth, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("Catatan")), 0, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSimpan);
    buttons->addWidget(BtnHapus);
    buttons->addWidget(BitBtn4);
    grid->addLayout(buttons, 6, 0, 1, 6);
    grid->addWidget(egol, 0, 5, 6, 1, Qt::AlignTop);
    return panel;
}

// Builds the search box: cbCari picks the field to search, eCari holds the search text, and the
// refresh and Excel buttons sit below.
QWidget *TFDataMember::buildSearchPanel()
{
    cbCari->addItems({QStringLiteral("ID Pelanggan"), QStringLiteral("Nama Pelanggan"),
                      QStringLiteral("Telpon"), QStringLiteral("Kota"), QStringLiteral("Alamat"),
                      QStringLiteral("Kategori"), QStringLiteral("Kode Sales"),
                      QStringLiteral("Nama Sales"), QStringLiteral("Golongan"),
                      QStringLiteral("NIK")});
    auto *panel = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *form = new QGridLayout(panel);
    form->addWidget(new QLabel(QStringLiteral("Berdasarkan")), 0, 0);
    form->addWidget(cbCari, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Kata Cari")), 1, 0);
    form->addWidget(eCari, 1, 1);
    form->addWidget(BitBtn3, 2, 0);
    form->addWidget(BitBtn6, 2, 1);
    form->addWidget(BitBtn5, 3, 1);
    return panel;
}

// The points and deposit commands open windows of the sales subsystem, which enables the
// entries (installMemberMenu); until then they show what the menu holds, disabled.
void TFDataMember::buildPopupMenu()
{
    for (const char *caption :
         {"Reset Semua Hadiah", "Tukar Poin", "Reset Poin", "Reset Semua Poin",
          "History Tukar Poin", "Samakan Kelipatan Poin", "Tambah Saldo", "History Deposit Saldo"})
        PopupMenu1->addAction(QString::fromLatin1(caption))->setEnabled(false);
    // With CustomContextMenu the grid emits customContextMenuRequested instead of showing a
    // default menu; the constructor routes that signal to DBGrid1MouseDown.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
}

// A right-click on a row first makes that row current, so the menu applies to the row under the
// pointer. A click on empty space leaves the selection unchanged. For a scroll area the position
// arrives in viewport coordinates, which is why indexAt uses it directly and the viewport maps it
// to the screen.
void TFDataMember::DBGrid1MouseDown(const QPoint &position)
{
    const QModelIndex under = DBGrid1->indexAt(position);
    if (under.isValid())
        DBGrid1->setCurrentIndex(under);
    PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(position));
}
