/*
 * Registers the sales windows by their button names, each with how it opens and the function that
 * makes it. It also extends the members window with the loyalty popup entries under "sales", and
 * sets the registry's serial-port chooser.
 */
#include "SalesRegistration.h"

#include "MemberMenu.h"
#include "StationRegistry.h"
#include "udatadeposit.h"
#include "udatamember.h"
#include "udatapembayaranjual.h"
#include "udatapenjualan.h"
#include "ulistcom.h"
#include "upenjualan.h"

void registerSalesWindows(StationRegistry &registry)
{
    registry.addWindow(u"Btnpenjualan"_qs, OpenWay::Entry, [] { return new TFPenjualan; });
    registry.addWindow(u"BtndataJual"_qs, OpenWay::Child, [] { return new TFDataPenjualan; });
    registry.addWindow(u"BtnDataPelJual"_qs, OpenWay::Child, [] { return new TFDataBayarJual; });
    registry.addWindow(u"btnlapdp"_qs, OpenWay::Child, [] { return new TFDataDep; });
    // The members window's popup gains the loyalty entries.
    registry.extendWindow(u"BtnDatamember"_qs, u"sales"_qs, [](QWidget &window) {
        // The cast relies on the BtndataMember window always being a TFDataMember.
        installMemberMenu(static_cast<TFDataMember &>(window));
    });
    registry.choosePort = [](QWidget *parent) {
        // The chooser is modal; chosenPort is read after exec whichever way the dialog closed.
        TFListCom chooser(parent);
        chooser.exec();
        return chooser.chosenPort();
    };
}
