#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;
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
    qint64 lastCount = 0; // the item's latest saved count when the line was read

    Money selisih() const { return (stoknyata - stokpc).rounded(4); }
    Money total() const { return selisih() * hargajual; }      // value of the difference
    Money stockValue() const { return stoknyata.rounded(4) * hargajual; }
};

// The number of the item's latest saved count, 0 for none; `lock` is appended to the query.
qint64 lastCountOf(Database &db, const QString &code, const QString &lock = {});

// A line for the item, read now, at the counted quantity as the window read it; 0 counts the
// recorded stock.
StockCountLine countLineOf(Database &db, const ItemRecord &item, Money counted);

struct StockCount {
    QDateTime date;
    QList<StockCountLine> lines;

    Money difference() const;
    Money stockValue() const;
};

// Saves the count under the next stock-count number in one transaction with its central
// copies. Each item's stock moves by what was counted against what was recorded at the
// scan, whatever its category, so a sale between scan and save is kept; a line of an item
// that another count saved since the line was read is refused (DocumentRefused), as is a
// counted quantity below 0. Returns the number; throws leaving nothing behind.
qint64 saveStockCount(const StockContext &ctx, const StockCount &count);
