/*
 * Builds the value snapshot that purchase writes need from the station's main state, either
 * directly or after a save-time check that throws PurchaseError.
 */
#include "PurchaseContext.h"

#include "MainState.h"

PurchaseContext PurchaseContext::ofStation()
{
    const MainState &s = mainState();
    return {s.BranchCode,        s.UserId,      s.HostId, s.OptPurchasePriceUpdate,
            s.NoStockCategories, requestQueue()};
}

PurchaseContext PurchaseContext::forSave(const QWidget *window)
{
    if (const std::optional<QString> refusal = saveRefusal(mainState(), window))
        throw PurchaseError(*refusal);
    return ofStation();
}

bool PurchaseContext::keepsStock(const QString &category) const
{
    // The category is upper-cased and also compared case-insensitively.
    return !noStockCategories.contains(category.toUpper(), Qt::CaseInsensitive);
}
