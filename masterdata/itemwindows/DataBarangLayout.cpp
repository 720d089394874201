/*
 * Builds the items window's widgets and layouts and stores them in the window's members, which the
 * other handlers use. buildLayout creates the grid on m_model first. It then stacks the edit
 * panel, the search row, the grid with the barcode panel beside it, and the status bar. The
 * builder helpers are what create the members, so they must run before any code reads those
 * members. Most widgets also get an object name through named().
 */
#include "BarcodePanel.h"
#include "DropDownComboBox.h"
#include "GridRows.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"
#include "udatabarang.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates a line edit with optional starting text and gives it an object name.
QLineEdit *edit(const QString &name, const QString &text = {})
{
    return named(new QLineEdit(text), name);
}

// "digits and ." or "digits only": other typed or pasted characters never get in.
void acceptOnly(QLineEdit *e, const char *pattern)
{
    // The validator is parented to the edit, so it is deleted with it. Text is only accepted when
    // it matches the whole pattern; because the patterns use *, an empty field is still allowed.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), e));
}

DropDownComboBox *listCombo(const QString &name)
{
    auto *c = named(new DropDownComboBox, name);
    // The combo is editable so a value not in the list can be typed. NoInsert keeps typed text out
    // of the item list, which only the fill handlers add to.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLabel *label(const QString &text)
{
    return new QLabel(text);
}

} // namespace

// Compact for a 1366x768 screen: the edits in short columns beside the price table, the
// search in one line below them, and the grid takes the rest of the height.
void TFDataBarang::buildLayout()
{
    // Whole rows are selected, one at a time, and cells cannot be edited in the grid.
    named(DBGrid1 = new QTableView, u"DBGrid1"_qs)->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    useCompactRows(DBGrid1);

    // Passing this makes the box the window's own layout.
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(4);
    box->addWidget(buildEditPanel());
    box->addWidget(buildSearchPanel());
    barcodePanel = new BarcodePanel;
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(DBGrid1, 1);
    gridRow->addWidget(barcodePanel);
    // Stretch 1 gives the grid row all the height the other panels leave.
    box->addLayout(gridRow, 1);
    box->addWidget(buildStatusBar());
}

QWidget *TFDataBarang::buildEditPanel()
{
    EKode = edit(u"EKode"_qs);
    eNama = edit(u"eNama"_qs);
    cbKategori = listCombo(u"cbKategori"_qs);
    cbsubkat = listCombo(u"cbsubkat"_qs);
    eBeli = edit(u"eBeli"_qs, u"0"_qs);
    Ediskon = edit(u"Ediskon"_qs, u"0"_qs);
    // Minimum stock and pick count take digits only. Weight, contents and conditions also allow a
    // point.
    acceptOnly(eStokMin = edit(u"eStokMin"_qs, u"0"_qs), "[0-9]*");
    acceptOnly(EPecahan = edit(u"EPecahan"_qs, u"1"_qs), "[0-9]*");
    EKet = edit(u"EKet"_qs);
    eMaster = edit(u"eMaster"_qs);
    btnMaster = named(new QPushButton(u"..."_qs), u"btnMaster"_qs);
    btnMaster->setMaximumWidth(32);
    lblNamaBrg = named(new QLabel, u"lblNamaBrg"_qs);
    cbsistem = named(new QComboBox, u"cbsistem"_qs);
    cbsistem->addItems({u"Manual"_qs, u"Otomatis"_qs});
    // Otomatis is the default selling system.
    cbsistem->setCurrentIndex(1);
    acceptOnly(eberat = edit(u"eberat"_qs, u"0"_qs), "[0-9.]*");
    egambar = edit(u"egambar"_qs);
    exp = named(new QDateEdit, u"exp"_qs);
    exp->setCalendarPopup(true);
    exp->setDisplayFormat(u"dd/MM/yyyy"_qs);
    cppn = named(new QCheckBox(u"PPN"_qs), u"cppn"_qs);
    cjr = named(new QCheckBox(u"Jual Rugi"_qs), u"cjr"_qs);
    btnSimpan = named(new QPushButton(u"Simpan"_qs), u"btnSimpan"_qs);
    btnHapus = named(new QPushButton(u"Hapus"_qs), u"btnHapus"_qs);
    BitBtn2 = named(new QPushButton(u"Edit"_qs), u"BitBtn2"_qs);

    auto *master = new QHBoxLayout;
    master->addWidget(eMaster, 1);
    master->addWidget(btnMaster);
    auto *flags = new QHBoxLayout;
    flags->addWidget(cppn);
    flags->addWidget(cjr);
    flags->addWidget(lblNamaBrg, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnSimpan, btnHapus, BitBtn2})
        buttons->addWidget(b);
    buttons->addStretch();

    // Three columns of five rows.
    const QList<std::pair<QString, QWidget *>> fields{
        {u"Kode Barang"_qs, EKode},     {u"Nama Barang"_qs, eNama},   {u"Kategori"_qs, cbKategori},
        {u"Sub Kategori"_qs, cbsubkat}, {u"Harga Beli"_qs, eBeli},    {u"Diskon"_qs, Ediskon},
        {u"Stok Min"_qs, eStokMin},     {u"Jml Ambil"_qs, EPecahan},  {u"Sistem &Jual"_qs, cbsistem},
        {u"Berat (Gram)"_qs, eberat},   {u"File Gambar"_qs, egambar}, {u"Expired"_qs, exp},
        {u"Keterangan"_qs, EKet},
    };
    // Fields fill each column downward. Field i gets row i % 5, with its label in column 2 * (i /
    // 5) and its edit in the next column. For example, Diskon (index 5) lands in row 0, columns 2
    // and 3, and Keterangan (index 12) in row 2, columns 4 and 5.
    constexpr int Rows = 5;
    auto *form = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        QLabel *caption = label(fields[i].first);
        // The buddy lets a label's & shortcut, as in Sistem &Jual, move focus to its field.
        caption->setBuddy(fields[i].second);
        form->addWidget(caption, i % Rows, 2 * (i / Rows));
        form->addWidget(fields[i].second, i % Rows, 2 * (i / Rows) + 1);
    }
    // The third field column holds only three fields. Its rows 3 and 4 therefore take the Ambil
    // Stok Ke row and the check-box row, which spans both columns.
    form->addWidget(label(u"Ambil Stok Ke"_qs), 3, 4);
    form->addLayout(master, 3, 5);
    form->addLayout(flags, 4, 4, 1, 2);
    // Only the edit columns stretch; the label columns keep their natural width.
    for (int column : {1, 3, 5})
        form->setColumnStretch(column, 1);

    named(Image1 = new QLabel, u"Image1"_qs)->setFixedSize(120, 100);
    Image1->setScaledContents(true);

    auto *panel = named(new QGroupBox(u"Olah Data"_qs), u"GroupOlahData"_qs);
    auto *row = new QHBoxLayout(panel);
    // The form gets three parts of the panel's width and the price table two.
    row->addLayout(form, 3);
    row->addWidget(buildPriceTable(), 2);
    row->addLayout(buttons);
    row->addWidget(Image1, 0, Qt::AlignTop);
    return panel;
}

// One row per heading, one column per price level.
QWidget *TFDataBarang::buildPriceTable()
{
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList heads{u"HARGA JUAL"_qs, u"SATUAN"_qs, u"ISI"_qs, u"SYARAT"_qs};
    // Headings go in rows 1 to 4 of column 0; row 0 holds the level numbers.
    for (int r = 0; r < heads.size(); ++r)
        grid->addWidget(label(heads[r]), r + 1, 0);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        const int column = i + 1;
        grid->addWidget(label(n), 0, column, Qt::AlignHCenter);
        grid->setColumnStretch(column, 1);
        // Level 1 is named eJual and cbSatuan without a number; levels 2 to 5 are named EJual2 to
        // EJual5 and cbSatuan2 to cbSatuan5.
        EJual[i] = edit(i == 0 ? u"eJual"_qs : QStringLiteral("EJual") + n, u"0"_qs);
        cbSatuan[i] = listCombo(i == 0 ? u"cbSatuan"_qs : QStringLiteral("cbSatuan") + n);
        grid->addWidget(EJual[i], 1, column);
        grid->addWidget(cbSatuan[i], 2, column);
        // Level 1 has its contents fixed at 1 and no condition edit. It is shown in a disabled
        // edit that no member holds. So Eisi and Es have four entries each, with index i - 1 for
        // level i + 1.
        if (i == 0) {
            auto *fixed = edit(u"Eisi1"_qs, u"1"_qs);
            fixed->setEnabled(false);
            grid->addWidget(fixed, 3, column);
            continue;
        }
        acceptOnly(Eisi[i - 1] = edit(QStringLiteral("Eisi") + n, u"1"_qs), "[0-9.]*");
        // The level 2 condition edit is named es2, the others Es3 to Es5.
        acceptOnly(Es[i - 1] = edit(i == 1 ? u"es2"_qs : QStringLiteral("Es") + n, u"1"_qs),
                   "[0-9.]*");
        grid->addWidget(Eisi[i - 1], 3, column);
        grid->addWidget(Es[i - 1], 4, column);
    }
    // The empty stretch row below the table keeps its rows packed at the top.
    grid->setRowStretch(5, 1);
    return table;
}

QWidget *TFDataBarang::buildSearchPanel()
{
    cbCari = named(new QComboBox, u"cbCari"_qs);
    cbCari->addItems({u"Nama Barang"_qs, u"Kode Barang"_qs, u"Keterangan"_qs});
    eCari = edit(u"eCari"_qs);
    cbcarikategori = named(new DropDownComboBox, u"cbcarikategori"_qs);
    cbcarikategori1 = named(new DropDownComboBox, u"cbcarikategori1"_qs);
    // Both category filters start with only Semua; their drop-down handlers add the rest.
    for (QComboBox *c : {cbcarikategori, cbcarikategori1})
        c->addItem(u"Semua"_qs);
    ComboBox1 = named(new QComboBox, u"ComboBox1"_qs);
    // The chosen text is compared with pkp as it stands, so these captions must match the stored
    // values.
    ComboBox1->addItems({u"Semua"_qs, u"YA"_qs, u"TIDAK"_qs});
    BitBtn1 = named(new QPushButton(u"&Refresh"_qs), u"BitBtn1"_qs);
    BitBtn6 = named(new QPushButton(u"Export To Excel"_qs), u"BitBtn6"_qs);
    BitBtn5 = named(new QPushButton(u"Desain Report"_qs), u"BitBtn5"_qs);
    BitBtn4 = named(new QPushButton(u"Cetak Data"_qs), u"BitBtn4"_qs);
    BitBtn3 = named(new QPushButton(u"Import Excel"_qs), u"BitBtn3"_qs);

    auto *panel = named(new QWidget, u"GroupPencarian"_qs);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(u"Berdasarkan"_qs));
    row->addWidget(cbCari);
    row->addWidget(label(u"Kata Cari"_qs));
    row->addWidget(eCari, 2);
    row->addWidget(label(u"Kategori/Sub Kat"_qs));
    row->addWidget(cbcarikategori, 1);
    row->addWidget(cbcarikategori1, 1);
    row->addWidget(label(u"PPN"_qs));
    row->addWidget(ComboBox1);
    // The buttons go into the row in this order, not in the order they were created.
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn6, BitBtn5, BitBtn4})
        row->addWidget(b);
    return panel;
}

QWidget *TFDataBarang::buildStatusBar()
{
    lblJumlah = named(new QLabel(u"Jumlah Data = 0"_qs), u"lblJumlah"_qs);
    lblJumlah1 = named(new QLabel(u"Total Nilai = Rp 0"_qs), u"lblJumlah1"_qs);
    pnama = named(new QLabel, u"pnama"_qs);
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lblJumlah);
    row->addWidget(lblJumlah1);
    row->addWidget(pnama, 1);
    // Four labels, ps[0] to ps[3], for price levels 2 to 5, named ps2 to ps5.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 2);
        ps[i] = named(new QLabel(QStringLiteral("Syarat Harga ") + n + QStringLiteral(" = 0")),
                      QStringLiteral("ps") + n);
        row->addWidget(ps[i]);
    }
    return bar;
}
