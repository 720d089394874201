/*
 * Builds two report tabs. One shows turnover per sales person for a date range and payment type.
 * The other shows payment-method totals for a date range and user, next to the individual payment
 * lines saved in that range. On each tab, the Tampil button hands the filters to a view object,
 * which rebuilds its SQL and binds, and then reloads the grid model. The print and design buttons
 * never query again: they pass the rows the grids hold at that moment, together with the dates now
 * in the edits.
 */
#include "OmsetPages.h"

#include "Clock.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// The model is built from the view's own column list, so the grid's headers and formats match the
// columns that SalesTurnoverView selects. Both date edits start on today's period.
OmsetSalesPage::OmsetSalesPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(SalesTurnoverView::columns(), this))
{
    const ReportPeriod today = ReportPeriod::today();
    Tglsales1 = periodEdit("Tglsales1", today.from);
    Tglsales2 = periodEdit("Tglsales2", today.to);
    cbTipeBayar = filterCombo("cbTipeBayar", {QStringLiteral("Lunas"), QStringLiteral("Tempo")});
    // Not editable, so the text handed to the view is always one of the combo's own entries and
    // never free typing.
    cbTipeBayar->setEditable(false);
    BTampilSales = button("BTampilSales", QStringLiteral("Tampil"));
    BCetakSales = button("BCetakSales", QStringLiteral("Cetak"));
    BDesainSales = button("BDesainSales", QStringLiteral("Desain"));
    DBGridSales = reportGrid("DBGridSales", m_model);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controlRow({new QLabel(QStringLiteral("Periode Tanggal")), Tglsales1,
                                  new QLabel(QStringLiteral("s/d")), Tglsales2,
                                  new QLabel(QStringLiteral("Tipe Bayar")), cbTipeBayar,
                                  BTampilSales, BCetakSales, BDesainSales}));
    layout->addWidget(DBGridSales, 1);

    connect(BTampilSales, &QPushButton::clicked, this, &OmsetSalesPage::BTampilSalesClick);
    connect(BCetakSales, &QPushButton::clicked, this, &OmsetSalesPage::BCetakSalesClick);
    connect(BDesainSales, &QPushButton::clicked, this, &OmsetSalesPage::BDesainSalesClick);
}

// m_view lives as long as the page, so each click overwrites both filter lines before the SQL is
// read. The dialect comes from the main connection, so the date binds are built for that database.
void OmsetSalesPage::BTampilSalesClick()
{
    m_view.setPaymentType(cbTipeBayar->currentText());
    m_view.setPeriod(periodOf(Tglsales1, Tglsales2), mainState().CN1.dialect());
    openView(m_model, DBGridSales, m_view.sql(), m_view.binds());
}

// Snapshots the model's current rows under the source name the report layout reads. If the page
// has not loaded anything yet, the report gets whatever rows the model holds.
ReportData OmsetSalesPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDatasales"), reportRows(*m_model));
    return data;
}

// The period is read from the edits at click time, while the rows come from the last Tampil, so
// the two can differ if the dates were changed after loading.
void OmsetSalesPage::BCetakSalesClick()
{
    printReport(this, QStringLiteral("OmsetSales"), printData(), periodOf(Tglsales1, Tglsales2),
                std::nullopt);
}

void OmsetSalesPage::BDesainSalesClick()
{
    designReport(QStringLiteral("OmsetSales"), printData(), periodOf(Tglsales1, Tglsales2));
}

// Two models back the two grids, each with its own view's columns. The dates default to the
// current month rather than today.
OmsetMetodePage::OmsetMetodePage(QWidget *parent)
    : QWidget(parent), m_methods(new SqlGridModel(PaymentMethodView::columns(), this)),
      m_lines(new SqlGridModel(PaymentLinesView::columns(), this))
{
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tglvia1 = periodEdit("Tglvia1", month.from);
    Tglvia2 = periodEdit("Tglvia2", month.to);
    // Unlike cbTipeBayar, this combo is given userValues itself rather than a fixed list.
    cbuser2 = refreshingFilterCombo("cbuser2", userValues);
    BTampilSales2 = button("BTampilSales2", QStringLiteral("Tampil"));
    BitBtn1 = button("BitBtn1", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain"));
    BitBtn4 = button("BitBtn4", QStringLiteral("Cetak"));
    BitBtn5 = button("BitBtn5", QStringLiteral("Desain"));
    DBGridSales1 = reportGrid("DBGridSales1", m_methods);
    DBGridSales2 = reportGrid("DBGridSales2", m_lines);

    auto *summary = new QWidget;
    auto *summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(DBGridSales1, 1);
    summaryLayout->addLayout(controlRow({BitBtn1, BitBtn3}));
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->addWidget(DBGridSales2, 1);
    linesLayout->addLayout(controlRow({BitBtn4, BitBtn5}));
    auto *split = new QSplitter;
    split->addWidget(summary);
    split->addWidget(lines);
    // These are only the starting widths of the summary and lines panes; the user can drag the
    // splitter.
    split->setSizes({380, 900});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controlRow({new QLabel(QStringLiteral("Periode Tanggal")), Tglvia1,
                                  new QLabel(QStringLiteral("s/d")), Tglvia2,
                                  new QLabel(QStringLiteral("User ID")), cbuser2, BTampilSales2}));
    layout->addWidget(split, 1);

    connect(BTampilSales2, &QPushButton::clicked, this, &OmsetMetodePage::BTampilSales2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &OmsetMetodePage::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &OmsetMetodePage::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &OmsetMetodePage::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &OmsetMetodePage::BitBtn5Click);
}

// periodOf is read once, so both queries use the same range even if an edit changes between them.
// Only the method view takes the user; the lines view is filtered by period alone.
void OmsetMetodePage::BTampilSales2Click()
{
    const Dialect &dialect = mainState().CN1.dialect();
    const ReportPeriod period = periodOf(Tglvia1, Tglvia2);
    m_methodView.setUser(cbuser2->currentText());
    m_methodView.setPeriod(period, dialect);
    if (!openView(m_methods, DBGridSales1, m_methodView.sql(), m_methodView.binds())) {
        // The lines of the period before would pass for this one's.
        m_lines->clear();
        return;
    }
    // Reached only after the summary opened, so both grids always describe the same query run.
    m_lineView.setPeriod(period, dialect);
    openView(m_lines, DBGridSales2, m_lineView.sql(), m_lineView.binds());
}

// Both sources go into every print and design call, so the summary buttons and the detail buttons
// hand the same data to different layouts.
ReportData OmsetMetodePage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBmetode"), reportRows(*m_methods));
    data.addSource(QStringLiteral("frDBvia"), reportRows(*m_lines));
    return data;
}

void OmsetMetodePage::BitBtn1Click()
{
    printReport(this, QStringLiteral("OmsetMetode"), printData(), periodOf(Tglvia1, Tglvia2),
                std::nullopt);
}

void OmsetMetodePage::BitBtn3Click()
{
    designReport(QStringLiteral("OmsetMetode"), printData(), periodOf(Tglvia1, Tglvia2));
}

// Same data as BitBtn1Click, but under the DetilMetode layout name.
void OmsetMetodePage::BitBtn4Click()
{
    printReport(this, QStringLiteral("DetilMetode"), printData(), periodOf(Tglvia1, Tglvia2),
                std::nullopt);
}

void OmsetMetodePage::BitBtn5Click()
{
    designReport(QStringLiteral("DetilMetode"), printData(), periodOf(Tglvia1, Tglvia2));
}
