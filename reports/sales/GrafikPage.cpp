/*
 * Shows a period's daily sales as a table and a bar chart, and exports that table. Tampil reads
 * the days into m_days through salesChartDays. showDays then fills the grid from salesChartCells,
 * putting a progress bar in the Grafik column, and redraws the chart from the same list. Export
 * writes salesChartCells(m_days), so its rows come from the last showing while its file name uses
 * the dates now in the fields. The folder chosen for an export is remembered for the next one.
 */
#include "GrafikPage.h"

#include "CellsInView.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReportWidgets.h"
#include "XlsxExport.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// The grid column that holds a progress bar instead of text; only the columns before it get text
// items.
constexpr int GrafikColumn = 4;

} // namespace

GrafikPage::GrafikPage(QWidget *parent) : QWidget(parent)
{
    const ReportPeriod month = ReportPeriod::thisMonth();
    TglGrafik1 = periodEdit("TglGrafik1", month.from);
    TglGrafik2 = periodEdit("TglGrafik2", month.to);
    BTampilSales3 = button("BTampilSales3", QStringLiteral("Tampil"));
    btnexport2 = button("btnexport2", QStringLiteral("Export To Excel"));
    // The titles are the first row of the cells built for an empty list of days.
    const QStringList titles = salesChartCells({}).first();
    Grid = named(new QTableWidget(0, int(titles.size())), "Grid");
    Grid->setHorizontalHeaderLabels(titles);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    elideCutCells(Grid);
    Chart = named(new QChartView, "Chart");
    Chart->chart()->legend()->hide();
    Chart->setMinimumHeight(180);

    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(Grid);
    split->addWidget(Chart);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(
        controlRow({new QLabel(QStringLiteral("Periode Tanggal")), TglGrafik1,
                    new QLabel(QStringLiteral("s/d")), TglGrafik2, BTampilSales3, btnexport2}));
    layout->addWidget(split, 1);

    connect(BTampilSales3, &QPushButton::clicked, this, &GrafikPage::BTampilSales3Click);
    connect(btnexport2, &QPushButton::clicked, this, &GrafikPage::btnexport2Click);
}

void GrafikPage::BTampilSales3Click()
{
    try {
        // On a database error the error is shown, and m_days and the display keep the previous
        // showing.
        m_days = salesChartDays(mainState().CN1, periodOf(TglGrafik1, TglGrafik2));
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    showDays();
}

void GrafikPage::showDays()
{
    const GridCells cells = salesChartCells(m_days);
    Grid->setRowCount(0); // also removes the bars of the last showing
    // Row 0 of the cells is the title row, so the grid has one row fewer: 3 days give 4 cell rows
    // and 3 grid rows.
    Grid->setRowCount(int(cells.size()) - 1);
    for (int r = 1; r < cells.size(); ++r) {
        for (int c = 0; c < GrafikColumn; ++c) {
            auto *item = new QTableWidgetItem(cells[r][c]);
            // Column 1 is the date; the number, total and percent columns are right-aligned.
            if (c != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r - 1, c, item);
        }
        auto *bar = new QProgressBar;
        bar->setRange(0, 100);
        // Grid row r-1 matches m_days[r-1], because the cells list the days in the same order
        // after the title row.
        bar->setValue(m_days[r - 1].percent);
        Grid->setCellWidget(r - 1, GrafikColumn, bar);
    }

    // The bars stand at each day's share of the best day, as in the table.
    auto *set = new QBarSet(QStringLiteral("Prosentase"));
    QStringList days;
    for (const ChartDay &d : m_days) {
        *set << d.percent;
        days << d.day.toString(QStringLiteral("dd/MM"));
    }
    QChart *chart = Chart->chart();
    // The previous showing's series and axes are removed before new ones are added, so repeated
    // showings do not stack them.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(days);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    // The axis is fixed at 0 to 100 because setChartPercents caps every percent at 100.
    y->setLabelFormat(QStringLiteral("%.0f%%"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void GrafikPage::btnexport2Click()
{
    const QString name = QStringLiteral("Total_Jual_%1_sd_%2.xls")
                             .arg(TglGrafik1->date().toString(QStringLiteral("dd-MM-yy")),
                                  TglGrafik2->date().toString(QStringLiteral("dd-MM-yy")));
    // Before the first export the dialog starts in the current working folder.
    const QString folder = m_lastFolder.isEmpty() ? QDir::currentPath() : m_lastFolder;
    const QString path =
        dialogs().saveFileName(QStringLiteral("Export To Excel"), QDir(folder).filePath(name),
                               QStringLiteral("Excel File (*.xls)"), QStringLiteral("xls"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    m_lastFolder = QFileInfo(path).absolutePath();
    QString problem;
    // On failure, SaveGridToXls fills in the message that is shown.
    if (!SaveGridToXls(salesChartCells(m_days), path, &problem)) {
        dialogs().error(problem);
        return;
    }
    dialogs().information(exportedTo(path));
}
