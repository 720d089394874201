#include "PurchaseContext.h"

#include "MainState.h"

PurchaseContext PurchaseContext::ofStation()
{
    const MainState &s = mainState();
    return {s.BranchCode,        s.UserId,      s.HostId, s.OptPurchasePriceUpdate,
            s.NoStockCategories, requestQueue()};
}

bool PurchaseContext::keepsStock(const QString &category) const
{
    return !noStockCategories.contains(category.toUpper(), Qt::CaseInsensitive);
}
