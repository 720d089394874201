/*
 * Registers the purchasing and returns windows with the station registry. Each entry is a button
 * name, an OpenWay and a factory that builds a new window when called. The registry decides how
 * entry and child windows are opened.
 */
#include "PurchasingRegistration.h"

#include "ItemStockEntries.h"
#include "StationRegistry.h"
#include "udatabarang.h"
#include "udatabayarbeli.h"
#include "udatamanualrj.h"
#include "udatapembelian.h"
#include "udatareturbeli.h"
#include "udatareturjual.h"
#include "umanualrj.h"
#include "upembelian.h"
#include "ureturbeli.h"
#include "ureturjual.h"

void registerPurchasingWindows(StationRegistry &registry)
{
    registry.addWindow(u"BtnPembelian"_qs, OpenWay::Entry, [] { return new TFPembelian; });
    registry.addWindow(u"BtnRJ"_qs, OpenWay::Entry, [] { return new TFReturJual; });
    registry.addWindow(u"BtnRB"_qs, OpenWay::Entry, [] { return new TFRB; });
    registry.addWindow(u"BtnDataBeli"_qs, OpenWay::Child, [] { return new TFDataPembelian; });
    registry.addWindow(u"BtnDataPelBeli"_qs, OpenWay::Child, [] { return new TFDataBayarBeli; });
    registry.addWindow(u"BtnDataRB"_qs, OpenWay::Child, [] { return new TFDataReturBeli; });
    registry.addWindow(u"BtnDataRJ"_qs, OpenWay::Child, [] { return new TFDataReturJual; });
    registry.addWindow(u"BtnManualrj"_qs, OpenWay::Entry, [] { return new TFManualRJ; });
    registry.addWindow(u"BtnDatamanualRj"_qs, OpenWay::Child, [] { return new TFDataManualRJ; });
    // The items window's popup gains the stock entries.
    registry.extendWindow(u"BtndataBarang"_qs, u"purchasing"_qs, [](QWidget &window) {
        addItemStockEntries(static_cast<TFDataBarang &>(window));
    });
}
