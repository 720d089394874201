#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct ItemRecord;
struct StockContext;

// One counted item: the stock recorded when it was scanned and the quantity found.
struct StockCountLine {
    QString kodebrg;
    QString namabrg;
    QString satuan;
    Money stokpc;    // recorded stock when the line was added
    Money stoknyata; // counted quantity
    Money hargajual; // the unit cost, taken from the item's hargabeli

    Money selisih() const { return (stoknyata - stokpc).rounded(4); }
    Money total() const { return selisih() * hargajual; }      // value of the difference
    Money stockValue() const { return stoknyata.rounded(4) * hargajual; }
};

// A line for the item; a quantity of "0" (or none) counts the recorded stock.
StockCountLine countLineOf(const ItemRecord &item, const QString &quantity);

struct StockCount {
    QDateTime date;
    QList<StockCountLine> lines;

    Money difference() const;
    Money stockValue() const;
};

// Saves the count under the next stock-count number in one transaction with its central
// copies. Each item's stock moves by what was counted against what was recorded at the
// scan, whatever its category, so a sale between scan and save is kept. Returns the number;
// throws DbError leaving nothing behind.
qint64 saveStockCount(const StockContext &ctx, const StockCount &count);
