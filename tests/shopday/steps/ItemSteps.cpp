#include "ShopDay.h"

#include "ItemRecord.h"
#include "ItemWrites.h"

namespace {

// The items window changes an item's cost; documents saved before keep theirs.
QString changeCost(Day &day)
{
    const QString code = day.any(QStringList{shop::Soap, shop::Rice, shop::Oil, shop::Carton});
    std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    item->hargabeli = (item->hargabeli * Money::fromRaw(9500 + day.below(1001))).rounded(0);
    updateItem(day.db(), *item, code);
    return QStringLiteral("cost of %1 to %2").arg(code, item->hargabeli.toSqlText());
}

} // namespace

Steps itemSteps()
{
    return {
        {"change an item's cost", 2, changeCost},
    };
}
