/*
 * Builds the label-printing window. Four group boxes each take one item code. A count edit and
 * buttons add, delete or clear rows of a LabelListModel. Four more buttons open the "CetakHarga"
 * or "CetakBarcode" template, for preview or design, with the label rows and the company name. A
 * code is looked up and shown when Enter is pressed in its edit or when it is picked from the item
 * list. Adding rows reads every column's item again, so the rows hold what the codes name at that
 * moment, not what the labels show. The window deletes itself when closed.
 */
#include "ucetakharga.h"

#include "DbError.h"
#include "DialogService.h"
#include "LabelList.h"
#include "MainState.h"
#include "Money.h"
#include "NamedWidgets.h"
#include "Report.h"
#include "ulistbarang.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char *const ColumnTitles[] = {"Kolom I", "Kolom II", "Kolom III", "Kolom IV"};
// More rows than this at once is asked about first.
constexpr int LargeCopyCount = 100;

// Column 0 keeps the plain name and the others get their index: eKode, eKode1, eKode2, eKode3.
QString suffixed(const char *name, int column)
{
    return QString::fromLatin1(name) + (column == 0 ? QString() : QString::number(column));
}

void focusAndSelect(QLineEdit *edit)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
}

} // namespace

TFCetakHarga::TFCetakHarga(QWidget *parent)
    : QWidget(parent), Edit1(named(new QLineEdit(QStringLiteral("1")), "Edit1")),
      BitBtn1(button("BitBtn1", QStringLiteral("Insert"))),
      BitBtn6(button("BitBtn6", QStringLiteral("Delete"))),
      BitBtn2(button("BitBtn2", QStringLiteral("Clear"))),
      BitBtn3(button("BitBtn3", QStringLiteral("Cetak Harga"))),
      BitBtn4(button("BitBtn4", QStringLiteral("Desain Cetak Harga"))),
      BitBtn7(button("BitBtn7", QStringLiteral("Cetak Barcode"))),
      BitBtn8(button("BitBtn8", QStringLiteral("Desain Cetak Barcode"))),
      DBGrid1(named(new QTableView, "DBGrid1")), m_labels(new LabelListModel(this))
{
    setObjectName(QStringLiteral("FCetakHarga"));
    setWindowTitle(QStringLiteral("Cetak Daftar Harga"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Digits only and at most five, so the count stays within 0 to 99999; an empty edit reads as 0
    // through toInt.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_qs), Edit1));
    Edit1->setMaxLength(5);
    DBGrid1->setModel(m_labels);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 40);
    // "No." is 40 wide, every third column (a price) is 70, and codes and names are 100.
    for (int c = 1; c < m_labels->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, c % 3 == 0 ? 70 : 100);

    auto *columns = new QHBoxLayout;
    for (int c = 0; c < LabelList::Columns; ++c)
        columns->addWidget(buildColumn(c));
    auto *box = new QVBoxLayout(this);
    box->addLayout(columns);
    box->addWidget(buildButtons());
    box->addWidget(DBGrid1, 1);

    connect(Edit1, &QLineEdit::returnPressed, this, &TFCetakHarga::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFCetakHarga::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFCetakHarga::BitBtn6Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFCetakHarga::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { showTemplate(QStringLiteral("CetakHarga"), false); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { showTemplate(QStringLiteral("CetakHarga"), true); });
    connect(BitBtn7, &QPushButton::clicked, this,
            [this] { showTemplate(QStringLiteral("CetakBarcode"), false); });
    connect(BitBtn8, &QPushButton::clicked, this,
            [this] { showTemplate(QStringLiteral("CetakBarcode"), true); });
}

QWidget *TFCetakHarga::buildColumn(int column)
{
    auto *group = new QGroupBox(QString::fromLatin1(ColumnTitles[column]));
    eKode[column] = named(new QLineEdit, suffixed("eKode", column));
    pickButton[column] = named(new QPushButton(QStringLiteral("...")),
                               suffixed("eKode", column) + QStringLiteral("Button"));
    pickButton[column]->setAutoDefault(false);
    // The pick button never takes focus, so tabbing between the code edits and the count skips it.
    pickButton[column]->setFocusPolicy(Qt::NoFocus);
    lblNama[column] = named(new QLabel(QStringLiteral("???")), suffixed("lblNama", column));
    Lblharga[column] = named(new QLabel(QStringLiteral("0")), suffixed("Lblharga", column));
    lblKategori[column] =
        named(new QLabel(QStringLiteral("???")), suffixed("lblKategori", column));
    auto *form = new QVBoxLayout(group);
    auto *code = new QHBoxLayout;
    code->addWidget(eKode[column], 1);
    code->addWidget(pickButton[column]);
    form->addLayout(code);
    form->addWidget(lblNama[column]);
    form->addWidget(Lblharga[column]);
    form->addWidget(lblKategori[column]);
    // Enter looks the code up, then moves on to the next column's code, and from Kolom IV to the
    // count. Four codes and a count can thus be typed with Enter alone. Focus moves on even when
    // the code is not found.
    connect(eKode[column], &QLineEdit::returnPressed, this, [this, column] {
        lookUpColumn(column);
        focusAndSelect(column + 1 < LabelList::Columns ? eKode[column + 1] : Edit1);
    });
    connect(pickButton[column], &QPushButton::clicked, this, [this, column] { pickColumn(column); });
    return group;
}

QWidget *TFCetakHarga::buildButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Jumlah")));
    layout->addWidget(Edit1);
    for (QPushButton *b : {BitBtn1, BitBtn6, BitBtn2, BitBtn3, BitBtn4, BitBtn7, BitBtn8})
        layout->addWidget(b);
    auto *close = button("BtnTutup", QStringLiteral("Tutup"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close);
    layout->addStretch();
    return row;
}

void TFCetakHarga::lookUpColumn(int column)
{
    const QString code = eKode[column]->text();
    std::optional<QSqlRecord> item;
    try {
        item = LabelList::readItem(mainState().CN1, code);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // An unknown code leaves the previous name, price and category on the labels.
    if (!item) {
        dialogs().information(QStringLiteral("Kode Barang : ") + code
                              + QStringLiteral(" tidak ditemukan!"));
        return;
    }
    lblNama[column]->setText(item->value(QStringLiteral("namabrg")).toString());
    Lblharga[column]->setText(
        QStringLiteral("Rp ")
        + Money::fromVariant(item->value(QStringLiteral("hargajual"))).toDisplay());
    lblKategori[column]->setText(item->value(QStringLiteral("kategori")).toString());
}

void TFCetakHarga::pickColumn(int column)
{
    // The item list runs modally. An empty ItemCode afterwards means nothing was chosen or the
    // scanner tab was used, and the column is left as it was.
    TFListBarang picker(this);
    picker.exec();
    if (picker.ItemCode.isEmpty())
        return;
    eKode[column]->setText(picker.ItemCode);
    lblNama[column]->setText(picker.ItemName);
    Lblharga[column]->setText(QStringLiteral("Rp ") + picker.ItemPrice.toDisplay());
    lblKategori[column]->setText(picker.ItemCategory);
}

void TFCetakHarga::BitBtn1Click()
{
    if (eKode[0]->text().isEmpty()) {
        dialogs().information(QStringLiteral("Kode Barang di Kolom I harus diisi!"));
        return;
    }
    // A count of 0 or an empty edit is set to 1 before the count is read, so at least one row is
    // added.
    if (Edit1->text().toInt() == 0)
        Edit1->setText(QStringLiteral("1"));
    // Labels of empty later columns are blanked so the boxes match the empty columns the rows will
    // get.
    for (int c = 1; c < LabelList::Columns; ++c) {
        if (eKode[c]->text().isEmpty()) {
            lblNama[c]->clear();
            Lblharga[c]->clear();
            lblKategori[c]->clear();
        }
    }
    const int copies = Edit1->text().toInt();
    // Declining adds nothing and leaves the count edit as typed.
    if (copies > LargeCopyCount
        && !dialogs().confirm(QStringLiteral("Yakin tambah %1 baris label?").arg(copies)))
        return;
    // The items are read once; every copy holds the same values.
    QList<std::optional<QSqlRecord>> items;
    try {
        // A database error on any column aborts the whole insert, so no row with some columns
        // missing is added.
        for (int c = 0; c < LabelList::Columns; ++c)
            items << LabelList::readItem(mainState().CN1, eKode[c]->text());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    m_labels->appendRows(items, copies);
}

void TFCetakHarga::BitBtn6Click()
{
    // With no current cell nothing is removed.
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid())
        m_labels->removeLabelRow(current.row());
}

void TFCetakHarga::BitBtn2Click()
{
    if (dialogs().confirm(QStringLiteral("Yakin Hapus semua data?")))
        m_labels->clear();
}

ReportData TFCetakHarga::reportData() const
{
    ReportData data;
    // The templates read the rows as source "label", under the names fieldNames gives, and the
    // company name as variable "perusahaan".
    data.addSource(QStringLiteral("label"), m_labels->source());
    data.setVariable(QStringLiteral("perusahaan"), mainState().CompanyName);
    return data;
}

void TFCetakHarga::showTemplate(const QString &name, bool design)
{
    const ReportData data = reportData();
    // The same data serves both paths: design opens the template editor, otherwise a print preview
    // is shown.
    if (design)
        Report::design(name, data, this);
    else
        Report::showPreview(name, data, this);
}
