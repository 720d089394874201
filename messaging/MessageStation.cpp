/*
 * Gathers the running station's main connection, request queue and message-applying values into a
 * MessageStation.
 */
#include "MessageStation.h"

#include "MainState.h"

MessageStation MessageStation::of(MainState &state)
{
    return {state.CN1,
            requestQueue(),
            state.BranchCode,
            state.HostId,
            state.OptPurchasePriceUpdate,
            state.NoStockCategories};
}
