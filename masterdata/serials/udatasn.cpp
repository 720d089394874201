/*
 * Runs the "Data SN" window: a browser of tbarcode rows that have an expiry, joined to their
 * purchase and supplier. The grid is filtered by a serial search, a purchase period and a sortable
 * order line. BitBtn4Click loads the current row into read-only fields; BtnSimpanClick then
 * rewrites that serial's expiry, and BtnHapusClick deletes the grid's current serial. A click in
 * column 0 or Space toggles the cek flag. Every write reruns openGrid, which also rebuilds the
 * ticks from cek.
 */
#include "udatasn.h"

#include "BrowserPeriod.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "MasterPattern.h"
#include "NamedWidgets.h"
#include "SerialNumbers.h"
#include "SqlGridModel.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

constexpr int SerialSearchLine = 1;
constexpr int SerialOrderLine = 4;

// Only tglbeli is formatted as a date; xpr is shown as its stored text.
QList<GridColumn> serialColumns()
{
    return {{u"Serial Number"_qs, u"barcode"_qs, 120},
            {u"Kode Barang"_qs, u"kodebrg"_qs, 120},
            {u"Tgl Expired"_qs, u"xpr"_qs, 80},
            {u"No. Beli"_qs, u"nobeli"_qs, 70},
            {u"Tgl Beli"_qs, u"tglbeli"_qs, 80, CellFormat::Date},
            {u"No. Jual"_qs, u"nojual"_qs, 70},
            {u"No. Pindah"_qs, u"nopindah"_qs, 70},
            {u"Kode Supplier"_qs, u"kodesupplier"_qs, 100},
            {u"Nama Supplier"_qs, u"namasupplier"_qs, 160},
            {u"Dicek"_qs, u"cek"_qs, 50}};
}

QDateEdit *serialDateEdit(const char *name, const QDate &date)
{
    auto *edit = named(new QDateEdit(date), name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// Read-only and out of the tab order, so only BitBtn4Click fills these fields.
QLineEdit *shownOnly(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// tgl2 starts at this value plus one month minus one day, the last day of the current month; for a
// 30-day month that is the 30th.
QDate monthStart()
{
    const QDate today = Clock::now().date();
    return {today.year(), today.month(), 1};
}

// Database errors of an action are shown and leave the window as it was.
template <typename Action> void guarded(Action action)
{
    try {
        action();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

} // namespace

TFDataSN::TFDataSN(QWidget *parent)
    : QWidget(parent), EKode(shownOnly("EKode")), eNama(shownOnly("eNama")),
      tgl(serialDateEdit("tgl", Clock::now().date())), BtnSimpan(button("BtnSimpan", u"Update"_qs)),
      BtnHapus(button("BtnHapus", u"Hapus"_qs)), tgl1(serialDateEdit("tgl1", monthStart())),
      tgl2(serialDateEdit("tgl2", monthStart().addMonths(1).addDays(-1))),
      Button1(button("Button1", u"Tampil"_qs)), eCari(named(new QLineEdit, "eCari")),
      BitBtn4(button("BitBtn4", u"Edit"_qs)), BitBtn3(button("BitBtn3", u"&Refresh"_qs)),
      DBGrid1(named(new QTableView, "DBGrid1")),
      lblJumlah(named(new QLabel(u"Jumlah Data = 0"_qs), "lblJumlah")),
      m_query({u"Select a.*,b.kodesupplier,b.tglbeli,c.namasupplier from tbarcode  a left join "
               "tbeli_m b on a.nobeli = b.nobeli  left join tsupplier c on "
               "b.kodesupplier=c.kodesupplier where 1=1"_qs,
               u"and 1=1"_qs, periodCondition(u"b.tglbeli"_qs), u"and not xpr is null"_qs,
               u"order by barcode"_qs, QString()}),
      m_model(new SqlGridModel(serialColumns(), this))
{
    setObjectName(QStringLiteral("FDataSN"));
    setWindowTitle(QStringLiteral("Data SN"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The tick column is keyed by barcode and is column 0, which DBGrid1CellClick and the 24-pixel
    // width rely on.
    m_model->addCheckColumn(u"barcode"_qs);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    DBGrid1->setColumnWidth(0, 24); // the tick
    useCompactRows(DBGrid1);
    // The filter catches Space on the grid; see eventFilter.
    DBGrid1->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(buildEditPanel());
    top->addWidget(buildPeriodPanel());
    top->addWidget(buildSearchPanel(), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblJumlah);

    connect(Button1, &QPushButton::clicked, this, &TFDataSN::Button1Click);
    connect(eCari, &QLineEdit::textEdited, this, &TFDataSN::eCariKeyUp);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataSN::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFDataSN::BitBtn4Click);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFDataSN::BtnSimpanClick);
    connect(BtnHapus, &QPushButton::clicked, this, &TFDataSN::BtnHapusClick);
    connect(DBGrid1, &QTableView::clicked, this, &TFDataSN::DBGrid1CellClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFDataSN::DBGrid1TitleClick);
    (new EnterOrder(this, {tgl1, tgl2, eCari, tgl}))
        ->onEnter(tgl2, [this] { Button1Click(); })
        .onEnter(tgl, [this] { BtnSimpanClick(); });
    // The grid first opens over the current month's purchases.
    openGrid();
}

QWidget *TFDataSN::buildEditPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Olah Data"));
    auto *form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Kode Barang"), EKode);
    form->addRow(QStringLiteral("Serial Number"), eNama);
    form->addRow(QStringLiteral("Expired"), tgl);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSimpan);
    buttons->addWidget(BtnHapus);
    form->addRow(buttons);
    return panel;
}

QWidget *TFDataSN::buildPeriodPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Periode Pembelian"));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(tgl1);
    row->addWidget(new QLabel(QStringLiteral("s/d")));
    row->addWidget(tgl2);
    row->addWidget(Button1);
    return panel;
}

QWidget *TFDataSN::buildSearchPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("Serial Number")));
    row->addWidget(eCari, 1);
    row->addWidget(BitBtn4);
    row->addWidget(BitBtn3);
    return panel;
}

void TFDataSN::openGrid()
{
    Database &db = mainState().CN1;
    // The period binds are read from tgl1 and tgl2 on every open. The open's result is not
    // checked; the ticks and the count are rebuilt from whatever the model holds.
    m_model->openAndSelectFirst(DBGrid1, db, m_query.sql(),
                                m_query.binds()
                                    + periodBinds(db.dialect(), tgl1->date(), tgl2->date()));
    QSet<QString> checked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->text(row, u"cek"_qs) == u"Sudah"_qs)
            checked.insert(m_model->text(row, u"barcode"_qs));
    m_model->setCheckedKeys(checked);
    lblJumlah->setText(QStringLiteral("Jumlah Data = %1").arg(m_model->rowCount()));
}

int TFDataSN::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // Returns -1 with no current row, and every caller checks for it.
    return current.isValid() ? current.row() : -1;
}

void TFDataSN::Button1Click()
{
    openGrid();
}

void TFDataSN::eCariKeyUp()
{
    // textEdited fires only for user typing, so the clear() in BitBtn3Click does not rerun the
    // search; that method resets the line itself.
    m_query.setContains(SerialSearchLine, u"barcode"_qs, eCari->text());
    openGrid();
}

void TFDataSN::BitBtn3Click()
{
    m_query.setLine(SerialSearchLine, u"and 1=1"_qs);
    eCari->clear();
    openGrid();
}

void TFDataSN::BitBtn4Click()
{
    const int row = currentRow();
    if (row < 0)
        return;
    EKode->setText(m_model->text(row, u"kodebrg"_qs));
    eNama->setText(m_model->text(row, u"barcode"_qs));
    // xpr is parsed in the same yyyy/MM/dd form that expiryText writes; unparsable text leaves tgl
    // at its previous date.
    const QDate expiry = QDate::fromString(m_model->text(row, u"xpr"_qs), u"yyyy/MM/dd"_qs);
    if (expiry.isValid())
        tgl->setDate(expiry);
    focusField(tgl);
}

void TFDataSN::BtnSimpanClick()
{
    // Nothing happens unless rightHeldOrSaid allows the stock edit.
    if (!rightHeldOrSaid(mainState().CanEditItemStock, u"Edit Stok Data Barang"_qs))
        return;
    const QString serial = eNama->text();
    // The serial comes only from eNama, which only BitBtn4Click fills.
    if (serial.isEmpty()) {
        dialogs().warning(QStringLiteral("Pilih SN dengan tombol Edit terlebih dahulu!"));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Yakin Udate Data SN : %1?").arg(serial)))
        return;
    guarded([&] {
        // The updated-row result is ignored; the fields are cleared and the grid reopened even
        // when no row matched.
        updateSerialExpiry(mainState().CN1, serial, tgl->date());
        eNama->clear();
        EKode->clear();
        openGrid();
    });
}

void TFDataSN::BtnHapusClick()
{
    if (!rightHeldOrSaid(mainState().CanEditItemStock, u"Edit Stok Data Barang"_qs))
        return;
    const int row = currentRow();
    // An empty grid and a grid without a current row both get the same warning.
    if (m_model->rowCount() == 0 || row < 0) {
        dialogs().warning(QStringLiteral("Data Kosong!"));
        return;
    }
    // The serial is taken from the grid's current row, so deleting needs no prior BitBtn4Click.
    const QString serial = m_model->text(row, u"barcode"_qs);
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus SN : %1?").arg(serial)))
        return;
    guarded([&] {
        deleteSerial(mainState().CN1, serial);
        openGrid();
    });
}

void TFDataSN::DBGrid1CellClick(const QModelIndex &index)
{
    if (index.isValid() && index.column() == 0)
        toggleChecked(index.row());
}

void TFDataSN::toggleChecked(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The new state is the opposite of the tick the model currently shows.
    const bool checked = !m_model->isChecked(row);
    guarded([&] {
        setSerialChecked(mainState().CN1, m_model->text(row, u"barcode"_qs), checked);
        openGrid();
        // openGrid selects anew, so the same row index is selected again, clamped to the new last
        // row.
        DBGrid1->selectRow(std::min(row, m_model->rowCount() - 1));
    });
}

void TFDataSN::DBGrid1TitleClick(int column)
{
    if (sortByTitle(*m_model, m_query, SerialOrderLine, column))
        openGrid();
}

bool TFDataSN::eventFilter(QObject *watched, QEvent *event)
{
    // Space ticks the current row, as a click in the check column does.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        toggleChecked(currentRow());
        // Returning true consumes the Space key, so the view does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
