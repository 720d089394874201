#pragma once

#include "Transfer.h"

#include <optional>

struct ItemRecord;

// A quantity typed for a transfer line: the locale's form or the plain one, 1 when empty;
// nothing when it is no number or not above zero.
std::optional<Money> typedTransferQuantity(const QString &text);

// A new line of the item at its cost, in its base unit.
TransferLine transferLineOf(const ItemRecord &item, Money quantity, Money available,
                            bool keepsStock);

// The first line of the code (any letter case), or -1.
int lineOfCode(const QList<TransferLine> &lines, const QString &code);

// With the stock check on: a line asking more base units than the item and its packs can
// supply is cut to what they can (0 when nothing); returns whether it was cut.
bool cutToAvailable(TransferLine &line);

// The customer display's 40 characters: the line's quantity, name and total, then the
// window's total caption right-aligned in 20.
QString transferPoleText(const TransferLine &line, const QString &totalCaption);
