/*
 * A window listing the logged moves between shop and warehouse for a date period, narrowed by an
 * item-name search. The query is kept as QueryLines: a base select joined to tm_barang, a search
 * line at index 1 that starts as "and 1=1", the period condition and the order. Any date change or
 * keystroke calls openGrid. openGrid appends the two dates' period binds to the query's own binds
 * and reloads the model, selecting the first row.
 */
#include "uhistorypindah.h"

#include "BrowserPeriod.h"
#include "Clock.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "SqlGridModel.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

QList<GridColumn> historyColumns()
{
    // Each column's field name must match a name in the select below, such as "namabrg" from
    // b.namabrg.
    return {{u"ID"_qs, u"id"_qs, 60},
            {u"Kode Barang"_qs, u"kodebrg"_qs, 110},
            {u"Nama Barang"_qs, u"namabrg"_qs, 220},
            {u"Jumlah"_qs, u"jml"_qs, 80, CellFormat::Number},
            {u"Keterangan"_qs, u"ket"_qs, 150},
            {u"User ID"_qs, u"userid"_qs, 90},
            {u"Host"_qs, u"host"_qs, 150},
            {u"Waktu"_qs, u"dt"_qs, 140, CellFormat::DateTime}};
}

// Dates show as day/month/year and can be picked from a popup calendar.
QDateEdit *moveDateEdit(const char *name, const QDate &date)
{
    auto *edit = named(new QDateEdit(date), name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// tgl1 starts on the first day of the current month and tgl2 on today, so the window opens on the
// month so far.
Tfhistoryps::Tfhistoryps(QWidget *parent)
    : QWidget(parent),
      tgl1(moveDateEdit("tgl1", QDate(Clock::now().date().year(), Clock::now().date().month(), 1))),
      tgl2(moveDateEdit("tgl2", Clock::now().date())), ecari(named(new QLineEdit, "ecari")),
      DBGrid1(named(new QTableView, "DBGrid1")),
      m_query({u"select a.id,a.kodebrg,a.jml,a.ket,a.userid,a.host,a.dt,b.namabrg from "
               "tdatapindah a, tm_barang b where a.kodebrg=b.kodebrg"_qs,
               u"and 1=1"_qs, periodCondition(u"a.dt"_qs), u"order by a.id"_qs}),
      m_model(new SqlGridModel(historyColumns(), this))
{
    setObjectName(QStringLiteral("fhistoryps"));
    setWindowTitle(QStringLiteral("History Pindah Stok"));
    // The window frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid1);
    useCompactRows(DBGrid1);

    auto *period = new QGroupBox(QStringLiteral("Tampil Data"));
    auto *dates = new QHBoxLayout(period);
    dates->addWidget(new QLabel(QStringLiteral("Tanggal")));
    dates->addWidget(tgl1);
    dates->addWidget(new QLabel(QStringLiteral("s/d")));
    dates->addWidget(tgl2);
    auto *top = new QHBoxLayout;
    top->addWidget(period);
    top->addWidget(new QLabel(QStringLiteral("Cari Nama Barang")));
    top->addWidget(ecari, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    connect(tgl1, &QDateEdit::dateChanged, this, &Tfhistoryps::Tgl1Change);
    // Both date edits share Tgl1Change, which only reloads the grid.
    connect(tgl2, &QDateEdit::dateChanged, this, &Tfhistoryps::Tgl1Change);
    connect(ecari, &QLineEdit::textChanged, this, &Tfhistoryps::ecariChange);
    new EnterOrder(this, {tgl1, tgl2, ecari});
    // The grid is loaded once here, so it already has rows when the window first shows.
    openGrid();
}

void Tfhistoryps::Tgl1Change()
{
    openGrid();
}

void Tfhistoryps::ecariChange()
{
    m_query.setContains(1, u"b.namabrg"_qs, ecari->text());
    openGrid();
}

void Tfhistoryps::openGrid()
{
    Database &db = mainState().CN1;
    // The period binds come from the date edits at each call, so every reload uses the dates
    // shown.
    m_model->openAndSelectFirst(DBGrid1, db, m_query.sql(),
                                m_query.binds()
                                    + periodBinds(db.dialect(), tgl1->date(), tgl2->date()));
}
