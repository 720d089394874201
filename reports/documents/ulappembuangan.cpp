/*
 * Shows the disposal lines as a single DetailPage built from disposalPlan, whose setup leaves the
 * query closed at creation and offers categories on a drop-down.
 */
#include "ulappembuangan.h"

#include "LapDokumenViews.h"

namespace {

PageSetup setup()
{
    PageSetup page{QStringLiteral("LaporanPembuangan"), {}};
    page.searchWritesFilters = false;
    page.openAtCreation = false;
    page.categoriesOnDropDown = true;
    return page;
}

} // namespace

TFLapPembuangan::TFLapPembuangan(QWidget *parent) : DetailPage(disposalPlan(), setup(), parent)
{
    setWindowTitle(QStringLiteral("Laporan Pembuangan Barang"));
}
