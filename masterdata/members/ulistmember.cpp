/*
 * A modal picker over tmember. Two filter edits rewrite the name and address lines of m_query, and
 * every keystroke reruns the grid. A change of current row shows that member's note in epos. A
 * double click fills MemberId, MemberName and MemberAddress and accepts the dialog. A hidden
 * quick-add panel, BGRAPanel2, is shown by BitBtn2Click and hidden by Button1Click; pressing Enter
 * moves through its fields, and Enter in ENIK runs BtnSimpanClick.
 */
#include "ulistmember.h"

#include "CommaText.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "MemberChecks.h"
#include "EnterOrder.h"
#include "MemberEdits.h"
#include "MemberWrites.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int NameLine = 1;
constexpr int AddressLine = 2;

// A named line edit with optional starting text; Edit2 starts at "0".
QLineEdit *quickAddEdit(const char *name, const QString &text = {})
{
    return named(new QLineEdit(text), name);
}

} // namespace

// m_query starts with neutral "and 1=1" filters and orders by name. m_model shows five tmember
// columns, each with a caption, a field name and a width.
TFListMember::TFListMember(QWidget *parent)
    : QDialog(parent), Edit1(quickAddEdit("Edit1")), Edit3(quickAddEdit("Edit3")),
      BitBtn2(plainButton("BitBtn2", QStringLiteral("&Tambah"), this)),
      DBGrid1(named(new QTableView, "DBGrid1")), epos(named(new QPlainTextEdit, "epos")),
      BGRAPanel2(named(new QFrame, "BGRAPanel2")),
      Button1(plainButton("Button1", QStringLiteral("X"), this)), EID(quickAddEdit("EID")),
      eNama(quickAddEdit("eNama")), Ealamat(quickAddEdit("Ealamat")), EKota(quickAddEdit("EKota")),
      Etelp(quickAddEdit("Etelp")), CbKategori(named(new QComboBox, "CbKategori")),
      cbKodeSales(named(new QComboBox, "cbKodeSales")),
      LblNamaSales(named(new QLabel(QStringLiteral("???")), "LblNamaSales")),
      Edit2(quickAddEdit("Edit2", QStringLiteral("0"))), ENIK(quickAddEdit("ENIK")),
      ctlahir(checkBox("ctlahir", QStringLiteral("Tgl Lhr"))),
      tlahir(named(new QDateEdit, "tlahir")),
      BtnSimpan(plainButton("BtnSimpan", QStringLiteral("Simpan"), this)),
      m_query({QStringLiteral("select * from tmember where 1=1"), QStringLiteral("and 1=1"),
               QStringLiteral("and 1=1"), QStringLiteral("order by namamember")}),
      m_model(new SqlGridModel({{QStringLiteral("ID Member"), QStringLiteral("IDMember"), 80},
                                {QStringLiteral("Nama Member"), QStringLiteral("NamaMember"), 150},
                                {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 200},
                                {QStringLiteral("Kota"), QStringLiteral("Kota"), 90},
                                {QStringLiteral("Telp"), QStringLiteral("Telp"), 100}},
                               this))
{
    setObjectName(QStringLiteral("FListMember"));
    setWindowTitle(QStringLiteral("List Member"));
    DBGrid1->setModel(m_model);
    // One whole row is selected at a time and cells are not editable, so a double click always
    // means a pick.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Nama/Alamat")));
    filters->addWidget(Edit1, 1);
    filters->addWidget(new QLabel(QStringLiteral("/")));
    filters->addWidget(Edit3, 1);
    filters->addWidget(BitBtn2);
    auto *left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(DBGrid1, 1);
    left->addWidget(buildQuickAdd());
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(epos, 1);
    // The quick-add panel starts hidden, and BitBtn2Click shows it.
    BGRAPanel2->hide();
    resize(1000, 600);

    // The birth date pair is offered only on a MySQL connection.
    if (!mainState().CN1.dialect().isMySql()) {
        ctlahir->hide();
        tlahir->hide();
    }
    try {
        const QStringList codes = salesCodes(mainState().CN1);
        cbKodeSales->addItems(codes);
        // With no sales codes, the editable combo still starts at the WalkInMember code.
        if (codes.isEmpty())
            cbKodeSales->setEditText(WalkInMember);
    } catch (const DbError &e) {
        // A database error here is shown, and the dialog is still built with an empty code list.
        dialogs().error(e.message());
    }

    // textChanged also fires on setText, so an opener that presets Edit1 or Edit3 reruns the grid
    // at once.
    connect(Edit1, &QLineEdit::textChanged, this, &TFListMember::Edit1Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TFListMember::Edit3Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFListMember::DBGrid1DblClick);
    // Each change of current row refreshes the note pane.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFListMember::DataSource1DataChange);
    connect(BitBtn2, &QPushButton::clicked, this, &TFListMember::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TFListMember::Button1Click);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFListMember::BtnSimpanClick);
    connect(cbKodeSales, &QComboBox::editTextChanged, this, &TFListMember::cbKodeSalesChange);
    connect(ctlahir, &QCheckBox::toggled, this, &TFListMember::ctlahirChange);
    // Key events of both filters and of the grid are routed to this dialog's eventFilter.
    Edit1->installEventFilter(this);
    Edit3->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    (new EnterOrder(this, {EID, eNama, Ealamat, EKota, epos, Etelp, CbKategori, cbKodeSales, Edit2,
                           ENIK}))
        ->onEnter(ENIK, [this] { BtnSimpanClick(); });
    // Called once directly so LblNamaSales matches the combo's starting text before any edit.
    cbKodeSalesChange();
}

// Configures the quick-add fields and lays them out in two form columns inside BGRAPanel2, which
// it returns. NoInsert keeps typed sales codes out of the list, and the date stays disabled until
// ctlahir is ticked.
QWidget *TFListMember::buildQuickAdd()
{
    CbKategori->addItems(priceGroups());
    cbKodeSales->setEditable(true);
    cbKodeSales->setInsertPolicy(QComboBox::NoInsert);
    acceptDigitsOnly(Edit2);
    tlahir->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    tlahir->setCalendarPopup(true);
    tlahir->setEnabled(false);

    auto *group = new QGroupBox(QStringLiteral("Olah Data"));
    auto *columns = new QHBoxLayout(group);
    auto *first = new QFormLayout;
    first->addRow(QStringLiteral("ID Member"), EID);
    first->addRow(QStringLiteral("Nama"), eNama);
    first->addRow(QStringLiteral("Alamat"), Ealamat);
    first->addRow(QStringLiteral("Kec/Kota/Prov"), EKota);
    first->addRow(QStringLiteral("Telp."), Etelp);
    auto *second = new QFormLayout;
    second->addRow(QStringLiteral("Kategori"), CbKategori);
    second->addRow(QStringLiteral("Kode Sales"), cbKodeSales);
    second->addRow(QString(), LblNamaSales);
    second->addRow(QStringLiteral("Kelipatan Poin"), Edit2);
    second->addRow(QStringLiteral("NIK"), ENIK);
    auto *birth = new QHBoxLayout;
    birth->addWidget(ctlahir);
    birth->addWidget(tlahir, 1);
    second->addRow(birth);
    second->addRow(BtnSimpan);
    columns->addLayout(first);
    columns->addLayout(second);
    auto *row = new QHBoxLayout(BGRAPanel2);
    row->addWidget(group, 1);
    row->addWidget(Button1, 0, Qt::AlignTop);
    return BGRAPanel2;
}

void TFListMember::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized, so
    // FormShow runs only when the dialog itself is shown.
    if (!event->spontaneous())
        FormShow();
}

void TFListMember::FormShow()
{
    Edit1->setFocus();
    // The grid is reopened on every show, so presets written into the filters take effect.
    openGrid();
}

void TFListMember::openGrid()
{
    // After a successful open the note pane is refreshed directly for the newly selected row.
    if (m_model->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds()))
        DataSource1DataChange();
}

void TFListMember::Edit1Change()
{
    m_query.setContains(NameLine, QStringLiteral("namamember"), Edit1->text());
    openGrid();
}

void TFListMember::Edit3Change()
{
    m_query.setContains(AddressLine, QStringLiteral("alamat"), Edit3->text());
    openGrid();
}

void TFListMember::DBGrid1DblClick()
{
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current row nothing is picked and the dialog stays open.
    if (!current.isValid())
        return;
    // All three fields are set before accept, so the opener reads them after exec returns.
    MemberId = m_model->text(current.row(), QStringLiteral("idmember"));
    MemberName = m_model->text(current.row(), QStringLiteral("namamember"));
    MemberAddress = m_model->text(current.row(), QStringLiteral("alamat"));
    accept();
}

void TFListMember::DataSource1DataChange()
{
    const QModelIndex current = DBGrid1->currentIndex();
    // The note is stored in the kodepos column as comma text and shown one entry per line; with no
    // current row the pane is emptied.
    const QString note =
        current.isValid() ? m_model->text(current.row(), QStringLiteral("kodepos")) : QString();
    epos->setPlainText(fromCommaText(note).join(u'\n'));
}

void TFListMember::BitBtn2Click()
{
    BGRAPanel2->show();
    EID->setFocus();
}

void TFListMember::Button1Click()
{
    // Hiding the panel keeps whatever was typed in it.
    BGRAPanel2->hide();
}

void TFListMember::cbKodeSalesChange()
{
    try {
        LblNamaSales->setText(salesName(mainState().CN1, cbKodeSales->currentText()));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFListMember::ctlahirChange()
{
    // The date can be edited only while the box is ticked.
    tlahir->setEnabled(ctlahir->isChecked());
}
