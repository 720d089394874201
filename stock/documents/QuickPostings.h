#pragma once

#include "Money.h"

#include <QString>

struct StockContext;

// One-line stock documents posted straight from the item list, through the same writers as
// the full documents.

// A stock count of the item that sets its stock to the counted quantity: the recorded stock,
// the difference and the cost are read with a lock inside the transaction, whatever the list
// showed. Returns the stock-count number; throws DocumentRefused for an unknown item or a
// negative count.
qint64 postQuickCount(const StockContext &ctx, const QString &code, Money counted);

// A disposal of one line that lowers the item's stock by the quantity, valued at the item's
// cost as read inside the transaction, with the item's note. Returns the disposal number;
// throws DocumentRefused for an unknown item or a quantity not above 0.
qint64 postQuickDisposal(const StockContext &ctx, const QString &code, Money quantity);
