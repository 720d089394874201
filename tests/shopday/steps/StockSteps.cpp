/*
 * Builds the stock steps of a simulated shop day: branch transfers with unchanged edits and
 * cancels, disposals with rewrites or deletes, counts, two overlapping counts of one item, and
 * undoing pack splits. Each step saves through `day.context()` and applies its expected stock
 * change to `day.books`. Where a later step may undo it, the change is kept by document number,
 * and the cancel, delete or undo applies it with -1. Serial holders follow transfers the way they
 * follow sales.
 */
#include "ShopDay.h"

#include "Clock.h"
#include "Disposal.h"
#include "ItemRecord.h"
#include "PackSplitUndo.h"
#include "StockCount.h"
#include "Transfer.h"
#include "TransferEntry.h"

namespace {

// A missing item throws `std::runtime_error` and ends the run instead of skipping the step.
ItemRecord itemOf(Day &day, const QString &code)
{
    const std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    return *item;
}

Effect transferEffect(const Transfer &transfer)
{
    Effect e;
    // Only lines that keep stock move the books, by their base quantity. The warehouse figure is
    // left alone.
    for (const TransferLine &l : transfer.lines)
        if (l.keepsStock)
            e.stock[l.kodebrg] -= l.baseQuantity();
    return e;
}

QString transfer(Day &day)
{
    Transfer t;
    t.idmember = day.any(shop::Members);
    t.alias = QStringLiteral("Cabang 2");
    t.date = Clock::now();
    const QStringList choices =
        day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Water, shop::Phone});
    QStringList parts;
    for (int i = 0, n = 1 + day.below(2); i < n; ++i) {
        const QString code = day.any(choices);
        // A code already listed in `parts` is skipped, not redrawn.
        if (parts.filter(code).size())
            continue;
        // Water takes one more than `day.below(14)`, other items one more than `day.below(4)`. A
        // phone is forced to one unit with a free serial, or skipped if none is free.
        Money quantity = 1 + day.below(code == shop::Water ? 14 : 4);
        if (code == shop::Phone) {
            const QStringList free = day.books.serialsInStock(code);
            if (free.isEmpty())
                continue;
            quantity = 1;
            t.serials << day.any(free);
        }
        const ItemRecord item = itemOf(day, code);
        t.lines << transferLineOf(item, quantity, item.stokakhir, true);
        parts << QStringLiteral("%1x%2").arg(code, quantity.toSqlText());
    }
    if (t.lines.isEmpty())
        return {};
    const qint64 number = saveTransfer(day.context(), t);
    const Effect effect = transferEffect(t);
    day.books.apply(effect);
    // The transfer and its effect are kept so a cancel can reverse them, and each moved serial
    // points at this transfer.
    day.books.transfers.insert(number, {t, effect});
    for (const QString &serial : t.serials)
        day.books.serials[serial].transfer = number;
    day.takeNewPackSplits();
    return QStringLiteral("transfer %1: %2 %3")
        .arg(number)
        .arg(parts.join(u','), t.serials.join(u','));
}

QString editTransfer(Day &day)
{
    if (day.books.transfers.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.transfers);
    // The entry is taken out and put back under the saved number with the same effect: an
    // unchanged edit moves no stock. Serial holders are re-pointed, and a difference in the loaded
    // serials is recorded as a problem.
    const LiveTransfer live = day.books.transfers.take(number);
    const Transfer loaded = loadTransfer(day.context(), number);
    const qint64 saved = saveTransfer(day.context(), loaded);
    QStringList serials = loaded.serials, before = live.doc.serials;
    serials.sort();
    before.sort();
    if (serials != before)
        day.problems << QStringLiteral("transfer %1 loaded for its edit with serials %2, held %3")
                            .arg(number)
                            .arg(serials.join(u','), before.join(u','));
    day.books.transfers.insert(saved, live);
    for (SerialHolder &holder : day.books.serials)
        if (holder.transfer == number)
            holder.transfer = saved;
    day.takeNewPackSplits();
    return QStringLiteral("edit transfer %1 unchanged -> %2").arg(number).arg(saved);
}

QString cancelOneTransfer(Day &day)
{
    if (day.books.transfers.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.transfers);
    const LiveTransfer live = day.books.transfers.take(number);
    // The reversal is followed by the kept effect with -1, and serials held by this transfer point
    // at 0.
    const qint64 reversal = cancelTransfer(day.context(), number);
    day.books.apply(live.effect, -1);
    for (SerialHolder &holder : day.books.serials)
        if (holder.transfer == number)
            holder.transfer = 0;
    return QStringLiteral("cancel transfer %1 -> %2").arg(number).arg(reversal);
}

QString dispose(Day &day)
{
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Carton}));
    const ItemRecord item = itemOf(day, code);
    Disposal d;
    d.date = Clock::now();
    const Money quantity = 1 + day.below(3);
    // The line uses the item's first unit and its purchase price, with reason "rusak". The books
    // lose the same quantity.
    d.lines << DisposalLine{code,     item.namabrg,   item.satuan[0],
                            quantity, item.hargabeli, QStringLiteral("rusak")};
    const qint64 number = saveDisposal(day.context(), d);
    Effect e;
    e.stock[code] -= quantity;
    day.books.apply(e);
    day.books.disposals.insert(number, e);
    return QStringLiteral("disposal %1: %2x%3").arg(number).arg(code, quantity.toSqlText());
}

QString changeDisposal(Day &day)
{
    if (day.books.disposals.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.disposals);
    // Loaded and saved again as it stands: the stock stays. One a purge took lines from is
    // deleted: saved again it would no longer be what it was.
    if (!day.books.isPurged(u"tbuang_m"_qs, number) && day.chance(50)) {
        const qint64 saved = saveDisposal(day.context(), loadDisposal(day.db(), number));
        // Saving an unchanged disposal again should keep its number; a new number is recorded as a
        // problem.
        if (saved != number)
            day.problems << QStringLiteral("disposal %1 saved again as %2").arg(number).arg(saved);
        return QStringLiteral("disposal %1 saved again unchanged").arg(number);
    }
    deleteDisposal(day.context(), number);
    // The kept effect applied with -1 returns the disposed goods, and the purged mark is dropped
    // because the document is gone.
    day.books.apply(day.books.disposals.take(number), -1);
    day.books.purged[u"tbuang_m"_qs].remove(number);
    return QStringLiteral("delete disposal %1").arg(number);
}

StockCountLine countedLine(Day &day, const QString &code, Money found)
{
    return countLineOf(day.db(), itemOf(day, code), found);
}

QString count(Day &day)
{
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Carton}));
    // The found figure is the books' stock plus `day.below(7)` minus 3, but never below 1. For
    // example, stock 10 and a draw of 5 give 12; stock 1 and a draw of 0 give -2, raised to 1.
    const Money found = std::max(day.books.stock.value(code) + (day.below(7) - 3), Money(1));
    StockCount c;
    c.date = Clock::now();
    c.lines << countedLine(day, code, found);
    const qint64 number = saveStockCount(day.context(), c);
    Effect e;
    // The books move by the count line's `selisih`, the difference it records.
    e.stock[code] += c.lines.first().selisih();
    day.books.apply(e);
    return QStringLiteral("count %1: %2 found %3").arg(number).arg(code, found.toSqlText());
}

// Two counts of one item read before either is saved: the item ends at the figure the
// later count found, or that count is refused and the first one stands.
QString overlappingCounts(Day &day)
{
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil}));
    const Money first = day.books.stock.value(code) + 1;
    const Money second = day.books.stock.value(code) + 2;
    StockCount a{Clock::now(), {countedLine(day, code, first)}};
    StockCount b{Clock::now(), {countedLine(day, code, second)}};
    saveStockCount(day.context(), a);
    Effect e;
    // The effect sets a change, not a level: with stock 8 the first count gives +1. If the second
    // save goes through, the change becomes +2; a refusal leaves +1.
    e.stock[code] = first - day.books.stock.value(code);
    try {
        saveStockCount(day.context(), b);
        e.stock[code] = second - day.books.stock.value(code);
    } catch (const DocumentRefused &) {
    }
    day.books.apply(e);
    return QStringLiteral("two counts of %1: %2 then %3")
        .arg(code, first.toSqlText(), second.toSqlText());
}

QString undoSplit(Day &day)
{
    // The splits recorded by `takeNewPackSplits`, keyed by id. Undoing one applies its kept effect
    // with -1 and forgets it.
    const QList<qint64> splits = day.books.packSplits.keys();
    if (splits.isEmpty())
        return {};
    const qint64 id = day.any(splits);
    undoPackSplit(day.context(), id);
    day.books.apply(day.books.packSplits.take(id), -1);
    return QStringLiteral("undo pack split %1").arg(id);
}

} // namespace

Steps stockSteps()
{
    // The numbers are weights for how often the test runs each step.
    return {
        {"transfer", 6, transfer},
        {"edit transfer", 3, editTransfer},
        {"cancel transfer", 2, cancelOneTransfer},
        {"disposal", 3, dispose},
        {"edit or delete a disposal", 2, changeDisposal},
        {"count", 3, count},
        {"overlapping counts", 1, overlappingCounts},
        {"undo pack split", 2, undoSplit},
    };
}
