/*
 * Builds the purchase report window: a tab control holding the Detil page, built from
 * purchaseDetailPlan, and the Global page, built from purchaseGlobalPlan. Each page is configured
 * through a setup whose fields give the report, its title and the names of its widgets.
 */
#include "ulappembelian.h"

#include "LapBeliViews.h"
#include "NamedWidgets.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFLapBeli::TFLapBeli(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Laporan Pembelian"));
    PageSetup detail{QStringLiteral("LaporanPembelian"), QStringLiteral("Laporan Detil Pembelian")};
    detail.exportTitleHasPeriod = false;
    detail.quantityLabel = QStringLiteral("Label7");
    detail.openAtCreation = true;
    Detil = new DetailPage(purchaseDetailPlan(), detail);
    GlobalSetup global{{QStringLiteral("LapGlobalPembelian"),
                        QStringLiteral("Laporan Global Pembelian User ID: ")}};
    global.subCategoryName = QStringLiteral("cbsub");
    global.totalName = QStringLiteral("lblbeli");
    global.totalInitial = QStringLiteral("Total Beli = Rp 0");
    global.writesFilterRow = false;
    Global = new GlobalPage(purchaseGlobalPlan(), global);
    // Both pages already exist, and addTab reparents them into the tab control.
    PageControl1 = named(new QTabWidget, "PageControl1");
    PageControl1->addTab(Detil, QStringLiteral("Detil"));
    PageControl1->addTab(Global, QStringLiteral("Global"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}
