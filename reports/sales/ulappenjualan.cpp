/*
 * Builds the sales report window with three tabs. GLOBAL and DETIL use shared page classes fed by
 * the sales plans, and PER NOTA uses PerNotaPage. PerNotaPage sets the view's period, opens the
 * view in batches into its grid while reading the totals alongside, and keeps the whole query so
 * an export can read every row first. Switching to DETIL runs its display at once.
 */
#include "ulappenjualan.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "NamedWidgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

PerNotaPage::PerNotaPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(SalesPerNotaView::columns(), this))
{
    // Both dates start at today.
    const ReportPeriod today = ReportPeriod::today();
    Tgl5 = periodEdit("Tgl5", today.from);
    Tgl6 = periodEdit("Tgl6", today.to);
    Button1 = button("Button1", QStringLiteral("Tampil"));
    BitBtn10 = button("BitBtn10", QStringLiteral("Export To Excel"));
    DBGrid3 = reportGrid("DBGrid3", m_model);
    Ljpernota = footerLabel("Ljpernota", QStringLiteral("Jumlah Data"));
    Ltpernota = footerLabel("Ltpernota", QStringLiteral("Total"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Periode Tanggal")));
    top->addWidget(Tgl5);
    top->addWidget(new QLabel(QStringLiteral("s/d")));
    top->addWidget(Tgl6);
    top->addWidget(Button1);
    top->addWidget(BitBtn10);
    top->addStretch();
    auto *footer = new QHBoxLayout;
    footer->addWidget(Ljpernota);
    footer->addStretch();
    footer->addWidget(Ltpernota);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid3, 1);
    layout->addLayout(footer);

    connect(Button1, &QPushButton::clicked, this, &PerNotaPage::Button1Click);
    connect(BitBtn10, &QPushButton::clicked, this, &PerNotaPage::BitBtn10Click);
}

void PerNotaPage::Button1Click()
{
    m_view.setPeriod(periodOf(Tgl5, Tgl6), mainState().CN1.dialect());
    // The footer figures are cleared before reading, so a failed read leaves them empty.
    const FooterFigures footer({countLine(Ljpernota), {Ltpernota, QStringLiteral("Total Rp ")}});
    footer.empty();
    // Shared, so the callback, which holds a copy of the view, can fill totals that are read after
    // openBatched returns.
    const auto totals = std::make_shared<SalesPerNotaView::Totals>();
    // The period was set just above, so batches returns a value and the dereference below has one.
    const std::optional<BatchedQuery> batches = m_view.batches(mainState().CN1.dialect());
    // If the open fails, the stored query is left unchanged and the footer stays empty.
    if (!openBatched(m_model, DBGrid3, *batches,
                     [view = m_view, totals](Database &db) { *totals = view.totals(db); }))
        return;
    // Stored only after a successful open, for the export to read in full.
    m_whole = {m_view.sql(), m_view.binds()};
    footer.show({QString::number(totals->rows), totals->total.toDisplay()});
}

void PerNotaPage::BitBtn10Click()
{
    // The export first reads every row of the last shown query; if that fails, nothing is written.
    if (!readWhole(m_model, DBGrid3, m_whole))
        return;
    const QString title =
        periodTitle(QStringLiteral("Laporan PPN Per Nota Periode"), periodOf(Tgl5, Tgl6));
    // The footer labels' texts go onto the sheet with the grid; when no sheet is returned, nothing
    // is exported.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, title, *m_model, {1, 4, {Ltpernota->text(), Ljpernota->text()}}))
        exportGridToXlsx(this, *sheet);
}

TFLapJual::TFLapJual(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laporan Penjualan"));
    PageControl1 = named(new QTabWidget, "PageControl1");
    Global = new GlobalPage(
        salesGlobalPlan(),
        {{QStringLiteral("LapJualGlobal"), QStringLiteral("Laporan Penjualan Global User ID: ")}});
    PageSetup detail{QStringLiteral("LaporanPenjualan"),
                     QStringLiteral("Laporan Penjualan Detil Periode")};
    // The detail page borrows its filter row from the global page, so Global must be built before
    // this lambda runs.
    detail.filterRow = [global = Global] { return global->filterRow(); };
    detail.quantityLabel = QStringLiteral("lbltotal1");
    detail.quantityPrefix = QStringLiteral("Jumlah Barang = ");
    Detil = new DetailPage(salesDetailPlan(), detail);
    PerNota = new PerNotaPage;
    PageControl1->addTab(Global, QStringLiteral("GLOBAL"));
    PageControl1->addTab(Detil, QStringLiteral("DETIL"));
    PageControl1->addTab(PerNota, QStringLiteral("PER NOTA"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFLapJual::PageControl1Change);
}

void TFLapJual::PageControl1Change(int index)
{
    // Index 1 is DETIL, the second tab added.
    if (index == 1)
        Detil->BitBtn1Click();
}
