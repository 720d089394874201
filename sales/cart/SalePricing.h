#pragma once

#include "SaleLine.h"

#include <QString>

#include <optional>

// The level an item sells at for a member's price group: the group's level when the item
// has a price there, otherwise level 1.
int levelForGroup(const ItemRecord &item, const QString &priceGroup);

// Sets the row to a price level (F1..F5). A level above 1 without a price changes nothing
// and gives false. Contents of 0 count as 1; the discount per unit stays.
bool setPriceLevel(SaleLine &line, int level);

// For items whose level follows the quantity: the base unit at the highest level whose
// threshold (above 1) the quantity reaches and which has a price; otherwise a saved sale's
// line as it was sold, any other line level 1 on the base unit.
void applyQuantityTier(SaleLine &line);

// "Ttl Disc" from the discount per unit and the quantity, in whole rupiah.
void normaliseDiscount(SaleLine &line);

// A quantity as typed: "." and "," are both the decimal point, a doubled one counts once
// ("2..5" is 2.5), and an empty text is 1. Nothing for a text that is no number.
std::optional<Money> readQuantity(const QString &text);
// The shortest decimal text of a quantity with the locale's decimal point.
QString quantityText(Money quantity);

// A new row for the item at the member's level: price, unit and contents of that level,
// the discount per base unit times the contents, and the tiers applied.
SaleLine newSaleLine(const ItemRecord &item, Money quantity, const QString &priceGroup,
                     Money vatPercent, bool stockItem, QChar source);
