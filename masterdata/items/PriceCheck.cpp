/*
 * Looks up a scanned code through resolveItemCode and formats the first three price levels of the
 * item it finds, as "Rp price / unit".
 */
#include "PriceCheck.h"

#include "ItemRecord.h"

std::optional<PriceCheckResult> checkPrice(Database &db, const QString &scanned)
{
    const std::optional<ItemRecord> item = resolveItemCode(db, scanned);
    if (!item)
        return std::nullopt;
    PriceCheckResult result{item->kodebrg, item->namabrg, {}};
    // Indexes 0..2 are price levels 1..3; toDisplay(0) shows no decimals, so a price of 1500 with
    // unit "PCS" reads "Rp 1,500 / PCS".
    for (int level = 0; level < 3; ++level)
        result.levels[level] =
            u"Rp "_qs + item->hargajual[level].toDisplay(0) + u" / "_qs + item->satuan[level];
    return result;
}
