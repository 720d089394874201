/*
 * A modal picker over tsupplier. Typing in Edit1 filters the grid by name through m_query. A
 * double-click or Enter on a row copies its code, name, address and phone into the public Supplier
 * fields and accepts. Tambah shows a hidden quick-add panel; its Simpan checks required fields and
 * duplicates against supplierTable, asks, inserts and re-reads the grid. Keys are handled in two
 * places: the event filter acts on Edit1 and DBGrid1 before those widgets see a key, and
 * keyPressEvent acts on what reaches the dialog.
 */
#include "ulistsupplier.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"
#include "SupplierTable.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Picks the second of m_query's lines, the "and 1=1" one, as the line that setContains fills with
// the name condition.
constexpr int SupplierSearchLine = 1;

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFListSupplier::TFListSupplier(QWidget *parent)
    : QDialog(parent), Edit1(named(new QLineEdit, "Edit1")),
      BitBtn1(named(new QPushButton(QStringLiteral("&Tambah")), "BitBtn1")),
      DBGrid1(named(new QTableView, "DBGrid1")), BGRAPanel2(named(new QFrame, "BGRAPanel2")),
      EKode(named(new QLineEdit, "EKode")), eNama(named(new QLineEdit, "eNama")),
      Ealamat(named(new QLineEdit, "Ealamat")), Etelp(named(new QLineEdit, "Etelp")),
      BtnSimpan(named(new QPushButton(QStringLiteral("Simpan")), "BtnSimpan")),
      Button1(named(new QPushButton(QStringLiteral("X")), "Button1")),
      m_query({QStringLiteral("select * from tsupplier where 1=1"), QStringLiteral("and 1=1"),
               QStringLiteral("order by namasupplier")}),
      m_model(
          new SqlGridModel({{QStringLiteral("Kode Supplier"), QStringLiteral("KodeSupplier"), 80},
                            {QStringLiteral("Nama Supplier"), QStringLiteral("NamaSupplier"), 150},
                            {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 150},
                            {QStringLiteral("Telp"), QStringLiteral("Telp"), 100}},
                           this))
{
    setObjectName(QStringLiteral("FListSupplier"));
    setWindowTitle(QStringLiteral("List Supplier"));
    DBGrid1->setModel(m_model);
    keepRowsInView(DBGrid1, 8);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Nama Supplier")));
    top->addWidget(Edit1, 1);
    top->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    // The quick-add panel sits in the layout but stays hidden until BitBtn1 shows it.
    layout->addWidget(buildQuickAdd());
    BGRAPanel2->hide();

    connect(Edit1, &QLineEdit::textEdited, this, &TFListSupplier::Edit1KeyUp);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFListSupplier::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFListSupplier::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TFListSupplier::Button1Click);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFListSupplier::BtnSimpanClick);
    // Both filters route key presses through eventFilter, so Escape and Enter are handled before
    // the line edit or the table can use them.
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    (new EnterOrder(this, {EKode, eNama, Ealamat, Etelp}))->onEnter(Etelp, [this] {
        // Enter in the last edit, Etelp, saves just as BtnSimpan does.
        BtnSimpanClick();
    });
}

QWidget *TFListSupplier::buildQuickAdd()
{
    auto *group = new QGroupBox(QStringLiteral("Olah Data"));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Kode Supplier"), EKode);
    form->addRow(QStringLiteral("Nama Supplier"), eNama);
    form->addRow(QStringLiteral("Alamat"), Ealamat);
    form->addRow(QStringLiteral("Telp."), Etelp);
    form->addRow(BtnSimpan);
    auto *row = new QHBoxLayout(BGRAPanel2);
    row->addWidget(group, 1);
    row->addWidget(Button1, 0, Qt::AlignTop);
    return BGRAPanel2;
}

void TFListSupplier::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing.
    // Only a show done by the program refocuses the search and re-reads the grid.
    if (!event->spontaneous())
        FormShow();
}

void TFListSupplier::FormShow()
{
    Edit1->setFocus();
    openGrid();
    // The columns whole, at least as wide as they were given.
    DBGrid1->setMinimumWidth(fitColumns(DBGrid1, ColumnFit::NeverNarrower));
}

void TFListSupplier::openGrid()
{
    // Runs m_query's current SQL and binds on the main connection and selects the first row. It is
    // called on show, after each search edit and after a save.
    if (!m_model->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds()))
        return;
}

void TFListSupplier::Edit1KeyUp()
{
    // textEdited fires only on user edits, so setting Edit1 from code does not re-query.
    m_query.setContains(SupplierSearchLine, QStringLiteral("namasupplier"), Edit1->text());
    openGrid();
}

void TFListSupplier::DBGrid1DblClick()
{
    const QModelIndex current = DBGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    SupplierCode = m_model->text(row, QStringLiteral("kodesupplier"));
    SupplierName = m_model->text(row, QStringLiteral("namasupplier"));
    SupplierAddress = m_model->text(row, QStringLiteral("alamat"));
    SupplierPhone = m_model->text(row, QStringLiteral("telp"));
    accept();
}

void TFListSupplier::BitBtn1Click()
{
    BGRAPanel2->show();
    EKode->setFocus();
}

void TFListSupplier::Button1Click()
{
    BGRAPanel2->hide();
}

void TFListSupplier::BtnSimpanClick()
{
    const MasterTable &table = supplierTable();
    const RowValues row{{QStringLiteral("kodesupplier"), EKode->text()},
                        {QStringLiteral("namasupplier"), eNama->text()},
                        {QStringLiteral("alamat"), Ealamat->text()},
                        {QStringLiteral("telp"), Etelp->text()}};
    // missingRequired finds a required field of supplierTable left empty in row. Its caption goes
    // into the message and nothing is saved.
    if (const MasterField *missing = missingRequired(table, row)) {
        dialogs().information(incompleteData(missing->caption));
        return;
    }
    try {
        // The duplicate check runs before the confirmation, so the user is never asked about a row
        // that would be refused. A DbError from the check or from the insert is shown and ends the
        // save.
        if (const auto refusal = duplicateOf(mainState().CN1, table, row)) {
            dialogs().information(*refusal);
            return;
        }
        if (!dialogs().confirm(saveQuestion(table, QStringLiteral("Simpan"), eNama->text())))
            return;
        insertRow(mainState().CN1, table, row);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // EKode keeps its code while name, address and phone are cleared. The grid is then re-read so
    // the new row shows.
    eNama->clear();
    Ealamat->clear();
    Etelp->clear();
    openGrid();
}

void TFListSupplier::keyPressEvent(QKeyEvent *event)
{
    // Keys the filters let through end here. Escape closes as a cancel. Enter or Down move into
    // the grid only when it has rows. Other keys keep QDialog's own handling.
    if (event->key() == Qt::Key_Escape) {
        reject();
    } else if ((isEnterKey(event->key()) || event->key() == Qt::Key_Down)
               && m_model->rowCount() > 0) {
        DBGrid1->setFocus();
    } else {
        QDialog::keyPressEvent(event);
    }
}

bool TFListSupplier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the watched widget never sees it. False passes the
        // key on as usual.
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == DBGrid1)
            return DBGrid1KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TFListSupplier::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Unlike keyPressEvent, this moves focus into the grid even when the grid is empty.
    if (isEnterKey(key) || key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    return false;
}

bool TFListSupplier::DBGrid1KeyDown(int key)
{
    // Escape in the grid goes back to the search instead of closing the dialog. Enter picks the
    // current row, as a double-click does.
    if (key == Qt::Key_Escape) {
        Edit1->setFocus();
        return true;
    }
    if (isEnterKey(key)) {
        DBGrid1DblClick();
        return true;
    }
    return false;
}
