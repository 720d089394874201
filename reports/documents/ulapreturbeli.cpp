#include "ulapreturbeli.h"

#include "LapDokumenViews.h"

namespace {

PageSetup setup()
{
    PageSetup page{QStringLiteral("LaporanReturnPembelian"), {}};
    page.searchWritesFilters = false;
    page.openAtCreation = true;
    return page;
}

} // namespace

TFLapReturBeli::TFLapReturBeli(QWidget *parent) : DetailPage(purchaseReturnPlan(), setup(), parent)
{
    setWindowTitle(QStringLiteral("Laporan Return Pembelian"));
}
