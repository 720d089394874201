#pragma once

#include "NumberText.h"
#include "PurchaseLine.h"

#include <QStringList>

#include <optional>

class Database;

struct ItemRecord;

// What the purchase window does to a line when an item comes in or a key is pressed,
// on values only.

// A new line of the item: `quantity` in its unit 1, at its cost, with its stock, cost and
// selling prices of now.
PurchaseLine lineForItem(const ItemRecord &item, Money quantity, LineGrid grid);

// Gives the line the item's unit 1..5: its name and contents (1 for unit 1, and for a unit
// whose contents are 0).
void useUnit(PurchaseLine &line, const ItemRecord &item, int unit);

// A serial number's line of "PEMBELIAN 1": one more unit on the item's line at the line's
// unit price, or a new line of one.
void addSerialUnit(QList<PurchaseLine> &lines, const ItemRecord &item);

// A number as a user types it: "," alone is a decimal point (12,5); "." followed by groups of
// three digits groups thousands (12.500); with both, the last one is the decimal point. Read
// by the rules but for their form; a sign is always allowed.
NumberReading typedNumber(const QString &text, NumberRules rules = {});

// A discount or VAT percentage as typed: "." and "," are both the decimal point ("12.500" is
// 12.5 %); 0 when the text is not a number.
Money typedPercent(const QString &text);

// Why the serial number cannot be entered, or nothing: already stored or already in this
// purchase.
std::optional<QString> serialRefusal(const QString &serial, bool stored,
                                     const QList<SerialEntry> &entered);
// Whether a serial or extra barcode is stored, in any letter case.
bool serialStored(Database &db, const QString &serial);
