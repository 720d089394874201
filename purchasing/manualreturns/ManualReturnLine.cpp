/*
 * Prices a manual return line at one of an item's five levels, whose arrays are read at index
 * level − 1, and sums the lines' value and cost.
 */
#include "ManualReturnLine.h"

#include "SalePricing.h"

namespace {

Money levelContents(const ItemRecord &item, int level)
{
    // Level 1 always holds one base unit. Another level's isi below 1 also counts as 1: level 3
    // with isi[2] = 0 gives 1.
    return level == 1 || item.isi[level - 1] < Money(1) ? Money(1) : item.isi[level - 1];
}

} // namespace

Money levelPrice(const ItemRecord &item, int level, bool wholesale)
{
    const Money selling = item.hargajual[level - 1];
    const Money grosir = item.hg[level - 1];
    // A wholesale price of 0 or less falls back to the selling price.
    return wholesale && grosir > Money() ? grosir : selling;
}

bool setReturnLevel(ManualReturnLine &line, int level, bool wholesale)
{
    const ItemRecord &item = line.item;
    // Level 1 is accepted even without a selling price. Levels 2–5 need a positive one, and a
    // refusal leaves the line untouched.
    if (level < 1 || level > 5 || (level > 1 && !(item.hargajual[level - 1] > Money())))
        return false;
    line.level = level;
    line.wholesale = wholesale;
    line.hargajual = levelPrice(item, level, wholesale);
    line.satuan = item.satuan[level - 1];
    line.pecahan = levelContents(item, level);
    // Cost scales with contents: base cost 500 at contents 12 gives hargabeli 6000.
    line.hargabeli = item.hargabeli * line.pecahan;
    return true;
}

ManualReturnLine newManualReturnLine(const ItemRecord &item, Money quantity,
                                     const QString &priceGroup, bool wholesale)
{
    ManualReturnLine line;
    line.item = item;
    line.jumlah = quantity;
    line.keterangan = item.keterangan;
    setReturnLevel(line, levelForGroup(item, priceGroup), wholesale);
    return line;
}

int levelOfSavedPrice(const ItemRecord &item, Money price, bool wholesale)
{
    // Searching from 5 down makes the highest matching level win: if levels 2 and 3 both cost
    // 10000, a saved 10000 gives 3.
    for (int level = 5; level >= 2; --level) {
        if (item.hargajual[level - 1] > Money() && levelPrice(item, level, wholesale) == price)
            return level;
    }
    return 1;
}

ManualReturnTotals manualReturnTotals(const QList<ManualReturnLine> &lines)
{
    ManualReturnTotals totals;
    for (const ManualReturnLine &line : lines) {
        totals.value += line.total();
        totals.cost += line.cost();
    }
    return totals;
}
