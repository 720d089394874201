/*
 * Builds the return steps of a simulated shop day: a return against a live sale, a return against
 * a live purchase, a manual return, and an unchanged rewrite or delete of a manual return. Each
 * step picks a document held in `day.books`, saves through the program, then moves the day's own
 * stock and warehouse figures by what it expects the save to do. The effect is also kept with the
 * live document, or under the manual return's number, so a later cancel or delete applied with -1
 * undoes exactly what still stands. A step returns an empty string when there is nothing to act
 * on.
 */
#include "ShopDay.h"

#include "Clock.h"
#include "ItemRecord.h"
#include "ManualReturn.h"
#include "PurchaseReturn.h"
#include "SalesReturn.h"

namespace {

// One line of the document still returnable, with a part of it returned.
std::optional<int> returnSome(Day &day, QList<ReturnLine> &lines)
{
    // Only lines with at least one whole unit and a non-empty item code can take a return; their
    // indexes are gathered here.
    QList<int> open;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].jumlah >= Money(1) && !lines[i].kodebrg.isEmpty())
            open << i;
    if (open.isEmpty())
        return std::nullopt;
    const int i = day.any(open);
    // Only the chosen line gets a new `direturn`, one more than `day.below(jumlah)`, so at least
    // one unit goes back; every other line keeps the value it was loaded with.
    lines[i].direturn = 1 + day.below(int(lines[i].jumlah.toWhole()));
    return i;
}

// Goods a customer brings back go to the shop; a cancel of the sale later gives back only
// what stayed sold, to where it came from.
QString saleReturn(Day &day)
{
    if (day.books.sales.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.sales);
    std::optional<SaleForReturn> sale = loadSaleForReturn(day.db(), number);
    // A live sale the database cannot load is recorded in `day.problems`; the step still returns a
    // text naming the attempt.
    if (!sale) {
        day.problems << QStringLiteral("current sale %1 not found for a return").arg(number);
        return QStringLiteral("return of sale %1").arg(number);
    }
    const std::optional<int> i = returnSome(day, sale->lines);
    if (!i)
        return {};
    const ReturnLine &line = sale->lines[*i];
    SalesReturnDocument doc{number, Clock::now(), QStringLiteral("Lunas"), sale->lines};
    const qint64 saved = saveSalesReturn(day.db(), day.purchaseContext(), doc);
    const std::optional<ItemRecord> item = readItem(day.db(), line.kodebrg);
    // Stock comes back only when the item is found and its category keeps stock; otherwise `units`
    // stays zero and the books do not move.
    const bool keepsStock = item && !day.context().keepsNoStock(item->kategori);
    // Returned units count in base units, for example 2 returned of a line with `kali` 12 makes
    // 24.
    const Money units = keepsStock ? line.direturn * line.kali : Money();
    Effect back;
    back.stock[line.kodebrg] += units;
    day.books.apply(back);
    LiveSale &live = day.books.sales[number];
    // Marking the sale returned keeps it out of edits in `editableSale`. Its effect grows by the
    // returned units, so when `cancelOneSale` applies the effect with -1 it takes back only what
    // stayed sold.
    live.returned = true;
    live.effect.stock[line.kodebrg] += units;
    // If the sold line came from the warehouse ('G'), the live effect's warehouse figure rises
    // too, even though `back` moved shop stock only. A cancel therefore returns to the warehouse
    // only what it actually lost. Only the first matching line counts.
    for (const SaleLine &l : live.doc.lines)
        if (l.code() == line.kodebrg && l.source == u'G') {
            live.effect.warehouse[line.kodebrg] += units;
            break;
        }
    return QStringLiteral("sales return %1 of sale %2: %3x%4")
        .arg(saved)
        .arg(number)
        .arg(line.kodebrg, line.direturn.toSqlText());
}

QString purchaseReturn(Day &day)
{
    if (day.books.purchases.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.purchases);
    std::optional<PurchaseForReturn> purchase = loadPurchaseForReturn(day.db(), number);
    if (!purchase) {
        day.problems << QStringLiteral("current purchase %1 not found for a return").arg(number);
        return QStringLiteral("return of purchase %1").arg(number);
    }
    const std::optional<int> i = returnSome(day, purchase->lines);
    if (!i)
        return {};
    const ReturnLine &line = purchase->lines[*i];
    // A serial item goes back only once the day can say which serial leaves.
    if (line.kodebrg == shop::Phone)
        return {};
    const qint64 saved = savePurchaseReturn(day.db(), day.purchaseContext(),
                                            {number, Clock::now(), purchase->lines});
    // For example, 3 returned of a line with `kali` 6 takes 18 units off stock, and off the
    // warehouse as well when the purchase went there.
    const Money units = line.direturn * line.kali;
    LivePurchase &live = day.books.purchases[number];
    Effect out;
    out.stock[line.kodebrg] -= units;
    if (live.doc.target == StockTarget::Warehouse)
        out.warehouse[line.kodebrg] -= units;
    day.books.apply(out);
    // The live purchase's effect now includes the return, so the purchase's effect nets out the
    // goods that already left.
    live.effect.add(out);
    return QStringLiteral("purchase return %1 of purchase %2: %3x%4")
        .arg(saved)
        .arg(number)
        .arg(line.kodebrg, line.direturn.toSqlText());
}

QString manualReturn(Day &day)
{
    // An item that cannot be read throws `std::runtime_error` and ends the run instead of skipping
    // the step.
    const QString code = day.any(day.codes({shop::Soap, shop::Rice, shop::Oil}));
    const std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    ManualReturn doc;
    doc.idmember = day.any(shop::Members);
    doc.date = Clock::now();
    // One line at "Harga 1" with a quantity of one more than `day.below(3)`.
    doc.lines << newManualReturnLine(*item, 1 + day.below(3), QStringLiteral("Harga 1"), false);
    const qint64 number = saveManualReturn(day.context(), doc);
    Effect back;
    back.stock[code] += doc.lines.first().baseQuantity();
    day.books.apply(back);
    // The effect is kept by document number so that a later delete can apply it with -1.
    day.books.manualReturns.insert(number, back);
    return QStringLiteral("manual return %1: %2x%3")
        .arg(number)
        .arg(code, doc.lines.first().jumlah.toSqlText());
}

// Written again as loaded: the stock stays; or deleted: its goods leave again.
QString changeManualReturn(Day &day)
{
    if (day.books.manualReturns.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.manualReturns);
    // A manual return marked purged for `tmanualrj_m` is always deleted and never written again.
    // Otherwise `day.chance(50)` chooses between rewriting and deleting.
    if (!day.books.isPurged(u"tmanualrj_m"_qs, number) && day.chance(50)) {
        const std::optional<ManualReturn> loaded = loadManualReturn(day.db(), number);
        if (!loaded) {
            day.problems << QStringLiteral("manual return %1 cannot be loaded").arg(number);
            return QStringLiteral("edit manual return %1").arg(number);
        }
        saveManualReturn(day.context(), *loaded);
        return QStringLiteral("manual return %1 written again unchanged").arg(number);
    }
    deleteManualReturn(day.context(), number);
    // `take` removes the kept effect, and applying it with -1 takes the returned goods back out of
    // stock. The purged mark goes too, since the document no longer exists.
    day.books.apply(day.books.manualReturns.take(number), -1);
    day.books.purged[u"tmanualrj_m"_qs].remove(number);
    return QStringLiteral("delete manual return %1").arg(number);
}

} // namespace

Steps returnSteps()
{
    // The numbers are weights: the test runs each step that many times in turn.
    return {
        {"sales return", 3, saleReturn},
        {"purchase return", 2, purchaseReturn},
        {"manual return", 2, manualReturn},
        {"edit or delete a manual return", 1, changeManualReturn},
    };
}
