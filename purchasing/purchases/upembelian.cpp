/*
 * Builds the purchase-entry window and wires it up. The constructor creates every widget, takes
 * starting values from the main state's options, and stacks three panels: header, grids and
 * totals. The two grid views share one setup helper, and each has its own PurchaseLinesModel.
 * Other methods reach the line set in use through showingModel and showingGrid, which go by the
 * tab widget's current page. Key presses on the entry fields and both grids go to this window's
 * eventFilter; buttons, check boxes and model signals are connected in wireKeys.
 */
#include "upembelian.h"

#include "CellsInView.h"
#include "Clock.h"
#include "ColumnLimit.h"
#include "EntryKeys.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PurchaseLinesModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a totals field display-only, right-aligned and starting at "0". It returns the same
// pointer, so the call can wrap a field inside the constructor's initializer list.
QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(u"0"_qs);
    return edit;
}

// Sets up one line grid over its model: one cell selected at a time, no row header, and editing
// started by typing, by a double click or by the edit key. The model then applies its own column
// setup to the view.
QTableView *gridView(const char *name, PurchaseLinesModel *model)
{
    auto *view = named(new QTableView, name);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::EditKeyPressed);
    view->verticalHeader()->hide();
    model->applyTo(view);
    // The widths are fixed: an amount wider than its column, or scrolled half out of view
    // beside the serial numbers, ends in "..." and shows whole on hover.
    elideCutCells(view);
    return view;
}

} // namespace

// Members are built in their declaration order, and the two models come last. DBGrid1 and SG1 are
// not in this list; the body assigns them once the models exist.
TFPembelian::TFPembelian(QWidget *parent)
    : QWidget(parent, Qt::Window), eKodeSupp(named(new QLineEdit, "eKodeSupp")),
      btnSupplier(plainButton("btnSupplier", u"..."_qs, nullptr)),
      ENamaSupp(named(new QLineEdit, "ENamaSupp")), eNoNota(named(new QLineEdit, "eNoNota")),
      ediskon(named(new QLineEdit(u"0"_qs), "ediskon")),
      EPPN(named(new QLineEdit(u"0"_qs), "EPPN")), cbTipeBayar(named(new QComboBox, "cbTipeBayar")),
      TglTempo(named(new QDateEdit, "TglTempo")), TglBeli(named(new QDateTimeEdit, "TglBeli")),
      cbsm(named(new QComboBox, "cbsm")), CheckBox2(checkBox("CheckBox2", u"Manual HPP Baru"_qs)),
      lNobeli(named(new QLabel(u"Nomor Beli"_qs), "lNobeli")),
      Enobeli(named(new QLineEdit, "Enobeli")), CheckBox1(checkBox("CheckBox1", u"SN"_qs)),
      Esn(named(new QLineEdit, "Esn")), tglexp(named(new QDateEdit, "tglexp")),
      eKodebrg(named(new QLineEdit, "eKodebrg")),
      btnBarang(plainButton("btnBarang", u"..."_qs, nullptr)),
      lblnama(named(new QLabel, "lblnama")),
      LblTotal(named(new QLabel(u"Total Rp 0"_qs), "LblTotal")),
      Memo1(named(new QPlainTextEdit, "Memo1")),
      PageControl1(named(new QTabWidget, "PageControl1")),
      DBGrid2(named(new QTableWidget(0, 3), "DBGrid2")),
      Etotal(readOnly(named(new QLineEdit, "Etotal"))),
      ETBeli(readOnly(named(new QLineEdit, "ETBeli"))),
      ETNilai(readOnly(named(new QLineEdit, "ETNilai"))),
      eBayar(named(new QLineEdit(u"0"_qs), "eBayar")),
      ESisa(readOnly(named(new QLineEdit, "ESisa"))),
      ETBarang(readOnly(named(new QLineEdit, "ETBarang"))),
      BtnSimpan(plainButton("BtnSimpan", u"&Simpan (F9)"_qs, nullptr)),
      btnHapus(plainButton("btnHapus", u"Hapus ( F11)"_qs, nullptr)),
      BitBtn1(plainButton("BitBtn1", u"&Desain Faktur"_qs, nullptr)),
      BtnKeluar(plainButton("BtnKeluar", u"&Keluar (End)"_qs, nullptr)),
      m_units(new PurchaseLinesModel(LineGrid::Units, this)),
      m_plain(new PurchaseLinesModel(LineGrid::Plain, this))
{
    setObjectName(u"FPembelian"_qs);
    // Ties the note-number field to the nonota column of tbeli_m.
    limitToColumn(eNoNota, u"tbeli_m", u"nonota");
    setWindowTitle(u"Transaksi Pembelian"_qs + mainState().TitleSuffix);
    // The grids are made here because gridView needs the two models, which the initializer list
    // builds last.
    DBGrid1 = gridView("DBGrid1", m_units);
    SG1 = gridView("SG1", m_plain);

    const MainState &s = mainState();
    cbTipeBayar->addItems({u"Lunas"_qs, u"Tempo"_qs});
    cbsm->addItems({u"TOKO"_qs, u"GUDANG"_qs});
    // The clamp keeps the stored option inside the two entries. An option of 2 selects "GUDANG"
    // and -1 selects "TOKO".
    cbsm->setCurrentIndex(std::clamp(s.OptPurchaseStockTarget, 0, 1));
    TglBeli->setDateTime(Clock::now());
    // The purchase date is editable only when the option allows it; otherwise it stays at the
    // moment the window opened.
    TglBeli->setEnabled(s.OptEditTransactionDate);
    // The due date defaults to today plus the configured number of days. The expiry date defaults
    // to 30 days ahead.
    TglTempo->setDate(Clock::today().addDays(s.OptDefaultDueDays));
    tglexp->setDate(Clock::today().addDays(30));
    for (QDateEdit *d : {TglTempo, tglexp})
        d->setCalendarPopup(true);
    ENamaSupp->setReadOnly(true);
    Enobeli->setReadOnly(true);
    // The purchase number stays hidden until openForEdit shows it for a loaded purchase.
    lNobeli->hide();
    Enobeli->hide();
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    // Memo1 gathers the "not found" messages for item codes that AddItemLine could not resolve. It
    // appears only once there is one, and resetForNext hides it again.
    Memo1->hide();
    // The validator is shared by both percent fields and owned by the window. It allows only
    // digits, dots and commas, including an empty text, and does not bound the value;
    // discountEdited refuses a discount above 100 %.
    const auto *percent = new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_qs), this);
    ediskon->setValidator(percent);
    EPPN->setValidator(percent);
    DBGrid2->setHorizontalHeaderLabels({u"Kode Barang"_qs, u"SN"_qs, u"Tgl Expired"_qs});
    // The serial grid is read-only. showSerials rewrites its rows from m_serials.
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont big = LblTotal->font();
    big.setPointSize(20);
    big.setBold(true);
    LblTotal->setFont(big);
    LblTotal->setStyleSheet(u"color: red"_qs);

    // Only the grids get a stretch factor, so they take any extra height of the window.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(Memo1);
    layout->addWidget(buildGrids(), 1);
    layout->addWidget(buildTotals());
    // Called once so that the serial field, the expiry date and the serial grid start out matching
    // the unchecked box.
    CheckBox1Change();
    // wireKeys has to run after both grids have their models, because it connects to their
    // selection models.
    wireKeys();
    resize(1340, 700);
    eKodebrg->setFocus();
}

// Both line grids go through dropCellEditor before the window's members are destroyed.
TFPembelian::~TFPembelian()
{
    for (QTableView *grid : {DBGrid1, SG1})
        dropCellEditor(grid);
}

// The header grid has three rows. Row 0 holds supplier, note number, date and the hidden purchase
// number. Row 1 holds discount, VAT, payment type, due date and stock target. Row 2 holds the
// serial controls, the item code and the large total spanning the last two columns.
QWidget *TFPembelian::buildHeader()
{
    auto *panel = new QWidget;
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    const auto label = [](const QString &text) { return new QLabel(text); };
    auto *supplier = new QHBoxLayout;
    supplier->addWidget(eKodeSupp);
    supplier->addWidget(btnSupplier);
    g->addWidget(label(u"Kode Supplier"_qs), 0, 0);
    g->addLayout(supplier, 0, 1);
    g->addWidget(label(u"Nama Supplier"_qs), 0, 2);
    g->addWidget(ENamaSupp, 0, 3);
    g->addWidget(label(u"Nomor Nota"_qs), 0, 4);
    g->addWidget(eNoNota, 0, 5);
    g->addWidget(label(u"Tgl Beli"_qs), 0, 6);
    g->addWidget(TglBeli, 0, 7);
    g->addWidget(lNobeli, 0, 8);
    g->addWidget(Enobeli, 0, 9);
    g->addWidget(label(u"Diskon (%)"_qs), 1, 0);
    g->addWidget(ediskon, 1, 1);
    g->addWidget(label(u"PPN(%)"_qs), 1, 2);
    g->addWidget(EPPN, 1, 3);
    g->addWidget(label(u"Tipe Bayar"_qs), 1, 4);
    g->addWidget(cbTipeBayar, 1, 5);
    g->addWidget(label(u"Tgl Tempo"_qs), 1, 6);
    g->addWidget(TglTempo, 1, 7);
    g->addWidget(label(u"Stok Masuk"_qs), 1, 8);
    g->addWidget(cbsm, 1, 9);
    auto *serial = new QHBoxLayout;
    serial->addWidget(CheckBox2);
    serial->addWidget(CheckBox1);
    serial->addWidget(Esn, 1);
    serial->addWidget(label(u"Tgl Expired"_qs));
    serial->addWidget(tglexp);
    g->addLayout(serial, 2, 0, 1, 4);
    auto *item = new QHBoxLayout;
    item->addWidget(label(u"Kode Barang"_qs));
    item->addWidget(eKodebrg, 1);
    item->addWidget(btnBarang);
    item->addWidget(lblnama, 2);
    g->addLayout(item, 2, 4, 1, 4);
    g->addWidget(LblTotal, 2, 8, 1, 2, Qt::AlignRight);
    return panel;
}

// Tab 0 is DBGrid1 and tab 1 is SG1. showingModel and showingGrid depend on this order. The lines
// take three parts of the width and the serial grid one.
QWidget *TFPembelian::buildGrids()
{
    PageControl1->addTab(DBGrid1, u"PEMBELIAN 1"_qs);
    PageControl1->addTab(SG1, u"PEMBELIAN 2"_qs);
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PageControl1, 3);
    row->addWidget(DBGrid2, 1);
    return panel;
}

QWidget *TFPembelian::buildTotals()
{
    auto *panel = new QWidget;
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    // Six fields are laid out three to a row. Entry i goes to row i/3, with its label in column
    // (i%3)*2 and its field one column to the right. For example, "Bayar" (i=3) lands in row 1,
    // columns 0 and 1, and "Total Barang" (i=5) in row 1, columns 4 and 5.
    const QList<std::pair<QString, QLineEdit *>> fields{
        {u"Total Nilai"_qs, Etotal}, {u"Total-Disc"_qs, ETBeli}, {u"Total+PPN"_qs, ETNilai},
        {u"Bayar"_qs, eBayar},       {u"Sisa"_qs, ESisa},        {u"Total Barang"_qs, ETBarang}};
    for (int i = 0; i < fields.size(); ++i) {
        g->addWidget(new QLabel(fields[i].first), i / 3, (i % 3) * 2);
        g->addWidget(fields[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // eBayar is the only field here not passed through readOnly, so its alignment is set
    // separately.
    eBayar->setAlignment(Qt::AlignRight);
    auto *keys = new QLabel(u"F1/F2/F3/F4/F5 - Update Satuan   F6 - List Supplier   F7 - List "
                            "Barang   F8 - Bayar   ESC - Fokus Kode Barang (Sebelum Scan "
                            "Barcode)"_qs);
    // The key hints fill row 2 across the six field columns. The buttons sit in column 6 across
    // all three rows.
    g->addWidget(keys, 2, 0, 1, 6);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {BtnSimpan, btnHapus, BitBtn1, BtnKeluar})
        buttons->addWidget(b);
    g->addLayout(buttons, 0, 6, 3, 1);
    return panel;
}

void TFPembelian::wireKeys()
{
    // The shared entry keys send a unit choice to UseUnit, the supplier and item lists to the two
    // pickers, and the save to BtnSimpanClick. F8 and F11 are added below for this window only.
    addEntryKeys(this, {.lineChoice = [this](int unit) { UseUnit(unit); },
                        .partnerList = [this] { OpenSupplierPicker(); },
                        .itemList = [this] { OpenItemPicker(); },
                        .save = [this] { BtnSimpanClick(); },
                        .itemCode = eKodebrg});
    // F8 jumps to the payment and selects its text, so typing replaces the amount.
    addWindowKey(this, Qt::Key_F8, [this] {
        eBayar->setFocus();
        eBayar->selectAll();
    });
    addWindowKey(this, Qt::Key_F11, [this] { btnHapusClick(); });

    connect(btnSupplier, &QPushButton::clicked, this, &TFPembelian::OpenSupplierPicker);
    connect(btnBarang, &QPushButton::clicked, this, &TFPembelian::OpenItemPicker);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFPembelian::BtnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFPembelian::btnHapusClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFPembelian::BitBtn1Click);
    connect(BtnKeluar, &QPushButton::clicked, this, &TFPembelian::BtnKeluarClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFPembelian::CheckBox1Change);
    // The manual-cost box and VAT edits push new terms to both models straight away. Discount
    // edits go through discountEdited so they are checked first.
    connect(CheckBox2, &QCheckBox::toggled, this, &TFPembelian::applyTerms);
    connect(ediskon, &QLineEdit::textEdited, this, &TFPembelian::discountEdited);
    connect(EPPN, &QLineEdit::textEdited, this, &TFPembelian::applyTerms);
    // activated fires only on a user's choice. RecalcTotals' own setCurrentText therefore does not
    // run the checks in cbTipeBayarSelect.
    connect(cbTipeBayar, &QComboBox::activated, this, &TFPembelian::cbTipeBayarSelect);
    connect(eBayar, &QLineEdit::textEdited, this, [this] {
        // The typed payment is reformatted with thousands separators, and then the balance is
        // recomputed.
        mainState().FormatThousandsEdit(eBayar);
        RecalcTotals();
    });
    // Any change to the lines of either model recomputes every total.
    for (PurchaseLinesModel *model : {m_units, m_plain})
        connect(model, &PurchaseLinesModel::linesChanged, this, &TFPembelian::RecalcTotals);
    // A new current row in either grid shows that line's item name. The row is checked against the
    // visible model's line count before it is read.
    for (QTableView *grid : {DBGrid1, SG1})
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    const PurchaseLinesModel *model = showingModel();
                    if (current.isValid() && current.row() < model->lines().size())
                        lblnama->setText(model->lines()[current.row()].namabrg);
                });
    // eventFilter acts on these widgets for Enter, End, Down, plus and Delete, and records the
    // discount text when that field takes the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{eKodeSupp, eNoNota, ediskon, EPPN, eKodebrg,
                                                       Esn, eBayar, DBGrid1, SG1})
        w->installEventFilter(this);
}

// Serial mode enables the serial field and the expiry date and shows the serial grid. Leaving it
// disables them and hides the grid again.
void TFPembelian::CheckBox1Change()
{
    const bool on = CheckBox1->isChecked();
    Esn->setEnabled(on);
    tglexp->setEnabled(on);
    DBGrid2->setVisible(on);
}

PurchaseLinesModel *TFPembelian::showingModel() const
{
    // Only tab index 1 gives the base-unit model; any other index gives the units model.
    return PageControl1->currentIndex() == 1 ? m_plain : m_units;
}

QTableView *TFPembelian::showingGrid() const
{
    return PageControl1->currentIndex() == 1 ? SG1 : DBGrid1;
}
