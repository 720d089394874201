/*
 * Builds the stock count window: a Detail tab listing the counted lines from stockCountPlan and a
 * Global tab, StockCountGlobalPage, summing the differences per item through StockCountGlobalView.
 * Both tabs start on this month's period. Printing from the Detail page also hands the rows of the
 * Global grid to the report.
 */
#include "ulapstockopname.h"

#include "MainState.h"
#include "NamedWidgets.h"
#include "ulistbarang.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

StockCountGlobalPage::StockCountGlobalPage(const ReportPeriod &period, QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(StockCountGlobalView::columns(), this))
{
    t1 = periodEdit("t1", period.from);
    t2 = periodEdit("t2", period.to);
    Tampil = button("Tampil", QStringLiteral("Tampil"));
    DBGrid2 = reportGrid("DBGrid2", m_model);
    StatusBar1 = named(new QStatusBar, "StatusBar1");
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal")));
    top->addWidget(t1);
    top->addWidget(new QLabel(QStringLiteral("s/d")));
    top->addWidget(t2);
    top->addWidget(Tampil);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(StatusBar1);
    connect(Tampil, &QPushButton::clicked, this, &StockCountGlobalPage::TampilClick);
}

void StockCountGlobalPage::TampilClick()
{
    // The period must be written into the view before sql() and binds() are read for openView.
    m_view.setPeriod(periodOf(t1, t2), mainState().CN1.dialect());
    // The prefix is shown first and is replaced by the row count only when openView succeeds.
    StatusBar1->showMessage(countPrefix());
    if (openView(m_model, DBGrid2, m_view.sql(), m_view.binds()))
        StatusBar1->showMessage(countCaption(m_model->rowCount()));
}

TFLapOpname::TFLapOpname(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laporan Stock Opname"));
    PageSetup detail{QStringLiteral("LaporanStockOpname"), {}};
    detail.searchWritesFilters = false;
    detail.userReopens = true;
    detail.openAtCreation = true;
    detail.period = ReportPeriod::thisMonth();
    // Opens the item picker modally and returns the code it leaves in ItemCode.
    detail.pickSearch = [](QWidget *parent) {
        TFListBarang picker(parent);
        picker.exec();
        return picker.ItemCode;
    };
    // "Cetak" prints the differences per item of the page "Global" too, as shown there.
    detail.otherSources = [this](ReportData &data) {
        data.addSource(QStringLiteral("frDBDataSet2"), reportRows(Global->model()));
    };
    // Global is created before Detail, so the otherSources lambda, which reads Global through
    // this, finds it already set. Both pages take detail.period.
    Global = new StockCountGlobalPage(detail.period);
    Detail = new DetailPage(stockCountPlan(), detail);
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(Detail, QStringLiteral("Detail"));
    PageControl1->addTab(Global, QStringLiteral("Global"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

void TFLapOpname::showEvent(QShowEvent *event)
{
    // Switches to Detail before the base handler runs, so the window appears on that tab.
    PageControl1->setCurrentWidget(Detail);
    QWidget::showEvent(event);
}
