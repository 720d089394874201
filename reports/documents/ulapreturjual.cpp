/*
 * Shows the sales return lines as a single DetailPage built from saleReturnPlan, opened at
 * creation with searchWritesFilters off.
 */
#include "ulapreturjual.h"

#include "LapDokumenViews.h"

namespace {

PageSetup salesReturnPages()
{
    PageSetup page{QStringLiteral("LaporanReturnPenjualan"), {}};
    page.searchWritesFilters = false;
    page.openAtCreation = true;
    return page;
}

} // namespace

TFLapReturJual::TFLapReturJual(QWidget *parent)
    : DetailPage(saleReturnPlan(), salesReturnPages(), parent)
{
    setWindowTitle(QStringLiteral("Laporan Return Penjualan"));
}
