/*
 * Builds the transfer report window with GLOBAL and DETIL tabs over the transfer plans. The detail
 * page takes its filter row from the global page, and switching to DETIL runs it at once.
 */
#include "ulappindah.h"

#include "NamedWidgets.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFLapPindah::TFLapPindah(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laporan Pemindahan"));
    PageControl1 = named(new QTabWidget, "PageControl1");
    Global = new GlobalPage(transferGlobalPlan(),
                            {{QStringLiteral("LapPindahGlobal"),
                              QStringLiteral("Laporan Pemindahan Global User ID: ")}});
    PageSetup detail{QStringLiteral("LaporanPindah"),
                     QStringLiteral("Laporan Pemindahan Detil Periode")};
    // Global is created just above and must exist whenever this lambda runs.
    detail.filterRow = [global = Global] { return global->filterRow(); };
    Detil = new DetailPage(transferDetailPlan(), detail);
    PageControl1->addTab(Global, QStringLiteral("GLOBAL"));
    PageControl1->addTab(Detil, QStringLiteral("DETIL"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFLapPindah::PageControl1Change);
}

void TFLapPindah::PageControl1Change(int index)
{
    // Tab 1 is DETIL, the second one added.
    if (index == 1)
        Detil->BitBtn1Click();
}
