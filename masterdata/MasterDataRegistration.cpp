/*
 * Maps each master-data button name of the main window to a factory for its window. BtnOpsi2, the
 * price check, is opened with OpenWay::Plain, and every other window with OpenWay::Child.
 */
#include "MasterDataRegistration.h"

#include "StationRegistry.h"
#include "ucetakharga.h"
#include "udatabarang.h"
#include "udatamember.h"
#include "udataongkir.h"
#include "udatapegawai.h"
#include "udatasales.h"
#include "udatasn.h"
#include "udatasupplier.h"
#include "ulistharga.h"

void registerMasterDataWindows(StationRegistry &registry)
{
    registry.addWindow(u"BtndataBarang"_qs, OpenWay::Child, [] { return new TFDataBarang; });
    registry.addWindow(u"BtnDataSN"_qs, OpenWay::Child, [] { return new TFDataSN; });
    registry.addWindow(u"btnDataSupplier"_qs, OpenWay::Child, [] { return new TFDataSupplier; });
    registry.addWindow(u"BtnDataPegawai"_qs, OpenWay::Child, [] { return new TFDataPegawai; });
    registry.addWindow(u"BtnOngkir"_qs, OpenWay::Child, [] { return new TFDataOngkir; });
    // BtnOpsi1 opens the price-tag printing window and BtnOpsi2 the price check; the button names
    // do not show this.
    registry.addWindow(u"BtnOpsi1"_qs, OpenWay::Child, [] { return new TFCetakHarga; });
    registry.addWindow(u"BtnOpsi2"_qs, OpenWay::Plain, [] { return new TFCekHarga; });
    registry.addWindow(u"BtnDatamember"_qs, OpenWay::Child, [] { return new TFDataMember; });
    registry.addWindow(u"BtnDataSales"_qs, OpenWay::Child, [] { return new TFDataSales; });
}
