/*
 * Maps each stock and cash button name of the main window to a window factory, passing
 * OpenWay::Entry or OpenWay::Child with each entry. Every call of a factory builds a new window.
 * Ten names are registered, covering disposal, stock opname, transfer, splitting, payroll and
 * expenses.
 */
#include "StockRegistration.h"

#include "StationRegistry.h"
#include "udatapembuangan.h"
#include "udatapengeluaran.h"
#include "udatapenggajian.h"
#include "udatapindah.h"
#include "udatastockopname.h"
#include "upecahbarang.h"
#include "upembuangan.h"
#include "upenggajian.h"
#include "upindah.h"
#include "ustockopname.h"

void registerStockWindows(StationRegistry &registry)
{
    registry.addWindow(u"BtnBuang"_qs, OpenWay::Entry, [] { return new TFPembuangan; });
    registry.addWindow(u"BtnSO"_qs, OpenWay::Entry, [] { return new TFStockOpname; });
    registry.addWindow(u"BtnDataBuang"_qs, OpenWay::Child, [] { return new TFDataPembuangan; });
    registry.addWindow(u"BtnDataSO"_qs, OpenWay::Child, [] { return new TFDataStockOpname; });
    registry.addWindow(u"BtnPb"_qs, OpenWay::Entry, [] { return new TFPindah; });
    registry.addWindow(u"BtnDataPB"_qs, OpenWay::Child, [] { return new TFDataPindah; });
    registry.addWindow(u"BtnPecah"_qs, OpenWay::Child, [] { return new TFPecahBarang; });
    registry.addWindow(u"BtnPenggajian"_qs, OpenWay::Entry, [] { return new TFPenggajian; });
    registry.addWindow(u"BtnDataPenggajian"_qs, OpenWay::Child,
                       [] { return new TFDataPenggajian; });
    // The expense report button opens TFPengeluaran.
    registry.addWindow(u"BtnLapPengeluaran"_qs, OpenWay::Child, [] { return new TFPengeluaran; });
}
