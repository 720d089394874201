/*
 * Checks that registering the purchasing windows wires four ribbon buttons to open their browser
 * windows as child windows. For each button name the wiring entry is looked up, its create
 * function builds the window, and qobject_cast confirms the window's class.
 */
#include "PurchasingRegistration.h"
#include "StationRegistry.h"
#include "PurchaseFixture.h"
#include "RibbonWiring.h"
#include "udatabayarbeli.h"
#include "udatapembelian.h"
#include "udatareturbeli.h"
#include "udatareturjual.h"

#include <memory>

namespace {

using PurchaseRibbon = PurchaseFixture;

TEST_P(PurchaseRibbon, TheBrowserButtonsOpenTheirBrowsers)
{
    // Registration fills the ribbon wiring that the lookups below read.
    registerPurchasingWindows(stationRegistry());
    const auto opens = [](const char *name, auto check) {
        SCOPED_TRACE(name);
        const WiredButton &wired = ribbonWiring().at(QString::fromLatin1(name));
        EXPECT_EQ(wired.way, OpenWay::Child);
        // The unique_ptr owns the new window and deletes it when each check ends.
        std::unique_ptr<QWidget> window(wired.create());
        EXPECT_TRUE(check(window.get()));
    };
    opens("BtnDataBeli", [](QWidget *w) { return qobject_cast<TFDataPembelian *>(w); });
    opens("BtnDataPelBeli", [](QWidget *w) { return qobject_cast<TFDataBayarBeli *>(w); });
    opens("BtnDataRB", [](QWidget *w) { return qobject_cast<TFDataReturBeli *>(w); });
    opens("BtnDataRJ", [](QWidget *w) { return qobject_cast<TFDataReturJual *>(w); });
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurchaseRibbon);

} // namespace
