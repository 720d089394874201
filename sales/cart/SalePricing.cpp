/*
 * Prices sale rows from an item's five price levels. A member's price group picks the starting
 * level, and setPriceLevel copies that level's price, unit and contents into the row.
 * applyQuantityTier may then move the row to a quantity tier, or back to how it was sold. Every
 * path that changes price or quantity ends in normaliseDiscount, so the row's discount total
 * follows its quantity.
 */
#include "SalePricing.h"

#include "NumberText.h"

#include <QLocale>

QString levelName(int level)
{
    return QStringLiteral("Harga %1").arg(level);
}

int levelOfName(const QString &name)
{
    // Only "Harga 1" to "Harga 5" match; any other name, an empty one included, gives 0, which
    // levelForGroup turns into level 1.
    for (int level = 1; level <= 5; ++level) {
        if (name == levelName(level))
            return level;
    }
    return 0;
}

int levelForGroup(const ItemRecord &item, const QString &priceGroup)
{
    const int level = levelOfName(priceGroup);
    if (level > 1 && item.hargajual[level - 1] > Money())
        return level;
    return 1;
}

bool setPriceLevel(SaleLine &line, int level)
{
    const ItemRecord &item = line.item;
    // The level indexes hargajual, satuan and isi at level - 1, so it must lie in 1..5 like every
    // level used in this file.
    const Money price = item.hargajual[level - 1];
    if (level > 1 && price.isZero())
        return false;
    line.price = price.rounded(0);
    line.unit = item.satuan[level - 1];
    // Contents below 1 are taken as 1.
    line.contents = level == 1 || item.isi[level - 1] < Money(1) ? Money(1) : item.isi[level - 1];
    line.level = level;
    normaliseDiscount(line);
    return true;
}

void applyQuantityTier(SaleLine &line)
{
    normaliseDiscount(line);
    const ItemRecord &item = line.item;
    if (item.sj != 1)
        return;
    // Counting down makes the highest reached tier win: with a quantity of 12, level 3 at
    // threshold 10 is taken before level 2 at threshold 5.
    for (int level = 5; level >= 2; --level) {
        const Money threshold = item.syarat[level - 1];
        const Money price = item.hargajual[level - 1];
        if (threshold > Money(1) && price > Money() && line.quantity >= threshold) {
            line.unit = item.satuan[0];
            line.contents = 1;
            line.price = price.rounded(0);
            line.level = level;
            return;
        }
    }
    const SaleLine::Sold sold =
        line.sold.value_or(SaleLine::Sold{item.satuan[0], Money(1), item.hargajual[0], 1});
    line.unit = sold.unit;
    line.contents = sold.contents;
    line.price = sold.price.rounded(0);
    line.level = sold.level;
}

void normaliseDiscount(SaleLine &line)
{
    line.discountTotal = (line.discountPerUnit.rounded(0) * line.quantity).rounded(0);
}

std::optional<Money> readQuantity(const QString &text)
{
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return Money(1);
    typed.replace(QStringLiteral(".."), QStringLiteral("."));
    typed.replace(QStringLiteral(",,"), QStringLiteral(","));
    const NumberReading reading =
        readNumber(typed, {NumberForm::Decimal, /*negativeAllowed=*/false, /*wholeOnly=*/false});
    return reading.value;
}

QString quantityText(Money quantity)
{
    QString text = quantity.toSqlText();
    return text.replace(u'.', amountSeparators().decimal);
}

SaleLine newSaleLine(const ItemRecord &item, Money quantity, const QString &priceGroup,
                     Money vatPercent, bool stockItem, QChar source)
{
    SaleLine line;
    line.item = item;
    line.quantity = quantity;
    line.vatPercent = vatPercent;
    line.startStock = item.stokakhir;
    line.note = item.keterangan;
    line.source = source;
    line.stockItem = stockItem;
    setPriceLevel(line, levelForGroup(item, priceGroup));
    // The discount per unit comes from the chosen level's contents before any tier moves the row:
    // a base discount of 500 on a level holding 12 gives 6000.
    line.discountPerUnit = (item.diskon * line.contents).rounded(0);
    applyQuantityTier(line);
    return line;
}
