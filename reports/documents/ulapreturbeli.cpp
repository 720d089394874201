/*
 * Shows the purchase return lines as a single DetailPage built from purchaseReturnPlan, opened at
 * creation with searchWritesFilters off.
 */
#include "ulapreturbeli.h"

#include "LapDokumenViews.h"

namespace {

PageSetup purchaseReturnPages()
{
    PageSetup page{QStringLiteral("LaporanReturnPembelian"), {}};
    page.searchWritesFilters = false;
    page.openAtCreation = true;
    return page;
}

} // namespace

TFLapReturBeli::TFLapReturBeli(QWidget *parent)
    : DetailPage(purchaseReturnPlan(), purchaseReturnPages(), parent)
{
    setWindowTitle(QStringLiteral("Laporan Return Pembelian"));
}
