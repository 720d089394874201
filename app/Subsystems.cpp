/*
 * Calls each subsystem's registration on the one registry; the order of the calls is the order in
 * which they register, master data first.
 */
#include "Subsystems.h"

#include "MasterDataRegistration.h"
#include "MessagingRegistration.h"
#include "PurchasingRegistration.h"
#include "ReportsRegistration.h"
#include "SalesRegistration.h"
#include "StockRegistration.h"

void registerSubsystems(StationRegistry &registry)
{
    registerMasterDataWindows(registry);
    registerSalesWindows(registry);
    registerPurchasingWindows(registry);
    registerStockWindows(registry);
    registerReportWindows(registry);
    registerMessaging(registry);
}
