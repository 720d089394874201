/*
 * Shows a two-tab window: credit purchases still owed per supplier and credit sales still owed per
 * member. Each Tampil sets the view's filters, opens its SqlGridModel and puts a total in the
 * tab's status bar. Print and design hand both grids' current rows and the chosen sales code to a
 * report, whichever tab is used. Export makes a sheet from one grid.
 */
#include "udatautang.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Puts the filter widgets in a row over the grid and the status bar; the grid takes the spare
// height.
QWidget *page(QList<QWidget *> top, QTableView *grid, QStatusBar *status)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : top)
        row->addWidget(w);
    row->addStretch();
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->addLayout(row);
    layout->addWidget(grid, 1);
    layout->addWidget(status);
    return widget;
}

// Opens a view and shows its total in its status bar; a stopped or failed read leaves the
// caption alone, never the total of the rows before.
void openWithTotal(SqlGridModel *model, QTableView *grid, const QString &sql, const Binds &binds,
                   QStatusBar *bar, const QString &prefix, const std::function<Money()> &total)
{
    // The bare prefix is shown first, so a failed open leaves the prefix rather than the previous
    // total.
    bar->showMessage(prefix);
    if (!openView(model, grid, sql, binds))
        return;
    try {
        // The total is a separate query run after the grid opens; if it fails, the error is shown
        // and the caption keeps its prefix.
        bar->showMessage(totalCaption(prefix, total()));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

} // namespace

// Each model takes its column list from its view.
TFdataUtang::TFdataUtang(QWidget *parent)
    : QWidget(parent), m_debts(new SqlGridModel(DebtsView::columns(), this)),
      m_receivables(new SqlGridModel(ReceivablesView::columns(), this))
{
    setWindowTitle(QStringLiteral("Utang Piutang"));
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(debtsPage(), QStringLiteral("Utang (Supplier)"));
    PageControl1->addTab(receivablesPage(), QStringLiteral("Piutang (Member)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

QWidget *TFdataUtang::debtsPage()
{
    const ReportPeriod month = ReportPeriod::thisMonth();
    tu1 = periodEdit("tu1", month.from);
    tu2 = periodEdit("tu2", month.to);
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid1 = reportGrid("DBGrid1", m_debts);
    StatusBar1 = named(new QStatusBar, "StatusBar1");
    connect(BitBtn1, &QPushButton::clicked, this, &TFdataUtang::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFdataUtang::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFdataUtang::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFdataUtang::BitBtn6Click);
    return page({new QLabel(QStringLiteral("Periode")), tu1, new QLabel(QStringLiteral("s/d")), tu2,
                 BitBtn1, BitBtn2, BitBtn3, BitBtn6},
                DBGrid1, StatusBar1);
}

QWidget *TFdataUtang::receivablesPage()
{
    const ReportPeriod month = ReportPeriod::thisMonth();
    tp1 = periodEdit("tp1", month.from);
    tp2 = periodEdit("tp2", month.to);
    // The combo lists sales codes; choosing one shows that salesperson's name in Label6.
    ComboBox1 = refreshingFilterCombo("ComboBox1", salesCodeValues);
    Label6 = named(new QLabel(QStringLiteral("-")), "Label6");
    BitBtn4 = button("BitBtn4", QStringLiteral("Tampil"));
    BitBtn5 = button("BitBtn5", QStringLiteral("Cetak"));
    BitBtn8 = button("BitBtn8", QStringLiteral("Desain"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Export To Excel"));
    DBGrid2 = reportGrid("DBGrid2", m_receivables);
    StatusBar2 = named(new QStatusBar, "StatusBar2");
    connect(ComboBox1, &QComboBox::activated, this, &TFdataUtang::ComboBox1Select);
    connect(BitBtn4, &QPushButton::clicked, this, &TFdataUtang::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFdataUtang::BitBtn5Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFdataUtang::BitBtn8Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFdataUtang::BitBtn7Click);
    return page({new QLabel(QStringLiteral("Periode")), tp1, new QLabel(QStringLiteral("s/d")), tp2,
                 new QLabel(QStringLiteral("Kode Sales")), ComboBox1, Label6, BitBtn4, BitBtn5,
                 BitBtn8, BitBtn7},
                DBGrid2, StatusBar2);
}

void TFdataUtang::BitBtn1Click()
{
    // The dialect is passed because the period line is written as SQL for the connected database.
    m_debtsView.setPeriod(periodOf(tu1, tu2), mainState().CN1.dialect());
    openWithTotal(m_debts, DBGrid1, m_debtsView.sql(), m_debtsView.binds(), StatusBar1,
                  QStringLiteral("Total = "),
                  [this] { return m_debtsView.total(mainState().CN1); });
}

void TFdataUtang::ComboBox1Select()
{
    // The code is bound as :k rather than pasted into the SQL, and the result is shown as text.
    const QVariant name =
        mainState().CN1.scalar(QStringLiteral("select namasales from tsales where kodesales=:k"),
                               {{QStringLiteral(":k"), ComboBox1->currentText()}});
    Label6->setText(name.toString());
}

void TFdataUtang::BitBtn4Click()
{
    // The Sales and Period lines are both set before the SQL is read, so the grid and the total
    // use the same filters.
    m_receivablesView.setSales(ComboBox1->currentText());
    m_receivablesView.setPeriod(periodOf(tp1, tp2), mainState().CN1.dialect());
    openWithTotal(m_receivables, DBGrid2, m_receivablesView.sql(), m_receivablesView.binds(),
                  StatusBar2, QStringLiteral("Total Rp "),
                  [this] { return m_receivablesView.total(mainState().CN1); });
}

// All four print and design buttons use this: both grids' rows as they are now, plus the sales
// code chosen.
ReportData TFdataUtang::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_debts));
    data.addSource(QStringLiteral("frDBDataSet2"), reportRows(*m_receivables));
    data.setVariable(QStringLiteral("kodesales"), ComboBox1->currentText());
    return data;
}

void TFdataUtang::BitBtn2Click()
{
    printReport(this, QStringLiteral("DataUtang"), printData(), periodOf(tu1, tu2), std::nullopt);
}

void TFdataUtang::BitBtn3Click()
{
    designReport(QStringLiteral("DataUtang"), printData(), periodOf(tu1, tu2));
}

void TFdataUtang::BitBtn6Click()
{
    // When sheetOfBeside returns no sheet, nothing is exported.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, QStringLiteral("Data Utang"), *m_debts))
        exportGridToXlsx(this, *sheet);
}

void TFdataUtang::BitBtn5Click()
{
    printReport(this, QStringLiteral("DataPiutang"), printData(), periodOf(tp1, tp2), std::nullopt);
}

void TFdataUtang::BitBtn8Click()
{
    designReport(QStringLiteral("DataPiutang"), printData(), periodOf(tp1, tp2));
}

void TFdataUtang::BitBtn7Click()
{
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, QStringLiteral("Data Piutang Member"), *m_receivables))
        exportGridToXlsx(this, *sheet);
}
