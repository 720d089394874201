/*
 * Buys from the one supplier, edits purchases without changing them, cancels them and pays what
 * they owe. Each save goes through the purchase library with the station's purchase context. The
 * books move by an effect built from the document's lines: stock always, and warehouse as well
 * when the goods go to the warehouse. A live purchase keeps that effect so that a cancel can
 * subtract it, and bought phone serials are tracked by purchase number so that edits and cancels
 * can follow them.
 */
#include "ShopDay.h"

#include "Clock.h"
#include "ItemRecord.h"
#include "PurchaseDocuments.h"
#include "PurchaseLoad.h"
#include "PurchaseMath.h"
#include "PurchaseSave.h"
#include "ReadBack.h"
#include "SupplierPayment.h"

namespace {

// Builds a line in the item's first unit and records the item's current stock and cost as the old
// figures. An unknown code throws and ends the day.
PurchaseLine purchaseLine(Day &day, const QString &code, Money quantity, Money total)
{
    const std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    PurchaseLine l;
    l.kodebrg = code;
    l.namabrg = item->namabrg;
    l.jumlah = quantity;
    l.satuan = item->satuan[0];
    l.baseUnit = item->satuan[0];
    l.total = total;
    l.stoklama = item->stokakhir;
    l.hpplama = item->hargabeli;
    l.hargajual = item->hargajual;
    return l;
}

// Each line adds its base quantity to stock. For a warehouse purchase it also adds the same
// quantity to warehouse.
Effect purchaseEffect(const PurchaseDocument &doc)
{
    Effect e;
    for (const PurchaseLine &l : doc.lines) {
        e.stock[l.kodebrg] += l.baseQuantity();
        if (doc.target == StockTarget::Warehouse)
            e.warehouse[l.kodebrg] += l.baseQuantity();
    }
    return e;
}

QString purchase(Day &day)
{
    PurchaseDocument doc;
    doc.kodesupplier = shop::Supplier;
    doc.nonota = QStringLiteral("NT-%1").arg(day.below(1000));
    doc.tglbeli = Clock::today();
    doc.jatuhtempo = Clock::today().addDays(30);
    doc.target = day.chance(25) ? StockTarget::Warehouse : StockTarget::Shop;
    const QStringList choices =
        day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Carton, shop::Phone});
    QStringList taken;
    // Makes up to three draws, and a repeated code skips its draw. The first draw always adds a
    // line, so a document has one to three distinct lines.
    for (int i = 0, n = 1 + day.below(3); i < n; ++i) {
        const QString code = day.any(choices);
        if (taken.contains(code))
            continue;
        taken << code;
        // Phones are bought 1 to 3 at a time; other items 1 to 24.
        const Money quantity = 1 + day.below(code == shop::Phone ? 3 : 24);
        // Around the item's cost, so the moving average moves.
        const Money unit = day.cost(code) * Money::fromRaw(9000 + day.below(2001));
        doc.lines << purchaseLine(day, code, quantity, (unit * quantity).rounded(0));
        // Each phone bought gets a serial numbered from the day's counter and zero-padded to three
        // digits, such as IMEI-P001, with a date one year ahead.
        if (code == shop::Phone)
            for (int s = 0; s < quantity.toWhole(); ++s)
                doc.serials << SerialEntry{
                    code,
                    QStringLiteral("IMEI-P%1").arg(++day.books.serialsBought, 3, 10, QChar(u'0')),
                    Clock::today().addYears(1)};
    }
    // The lines are recalculated before the totals, so net reflects each line's figures.
    for (PurchaseLine &l : doc.lines)
        recalcLine(l, doc.percent, false);
    const Money net = purchaseTotals(doc.lines, doc.percent).net;
    // Pays in full on 60% of draws. Otherwise it pays net divided by 2, 3 or 4 in whole units; for
    // example, net 100000 divided by 3 pays 33333.
    doc.paid = day.chance(60) ? net : Money::fromWhole(net.toWhole() / (2 + day.below(3)));
    const SavedPurchase saved = savePurchase(day.db(), day.purchaseContext(), doc);
    const Effect effect = purchaseEffect(doc);
    day.books.apply(effect);
    // The books keep the document and its effect, so a later cancel reverses exactly what this
    // purchase added.
    day.books.purchases.insert(saved.number, {doc, effect, {}});
    QStringList parts;
    for (const PurchaseLine &l : doc.lines)
        parts
            << QStringLiteral("%1x%2=%3").arg(l.kodebrg, l.jumlah.toSqlText(), l.total.toSqlText());
    // New serials are held by this purchase and by no sale.
    for (const SerialEntry &s : doc.serials)
        day.books.serials.insert(s.barcode, {s.kodebrg, saved.number, 0, 0});
    return QStringLiteral("purchase %1 %2: %3 paid %4")
        .arg(saved.number)
        .arg(doc.target == StockTarget::Warehouse ? u"GUDANG"_qs : u"TOKO"_qs, parts.join(u','),
             doc.paid.toSqlText());
}

// An edit that only confirms moves no stock, no cost, no total and nothing paid.
QString editPurchase(Day &day)
{
    // Purchases that an item purge took lines from are skipped.
    const std::optional<qint64> whole = day.anyWhole(day.books.purchases, u"tbeli_m"_qs);
    if (!whole)
        return {};
    const qint64 number = *whole;
    // Taken out of the books while the edit runs, then put back under the old or the new number.
    LivePurchase live = day.books.purchases.take(number);
    QMap<QString, Money> costs;
    // Records the cost of each item before the save, so a moving average that shifts on a plain
    // resave shows up as a problem.
    for (const PurchaseLine &l : live.doc.lines)
        costs.insert(l.kodebrg, day.cost(l.kodebrg));
    const auto totalAndPaid = [&](qint64 n) {
        return figures(day.db(),
                       QStringLiteral("select ttl,nilaibayar from tbeli_m where nobeli=:n"),
                       {{QStringLiteral(":n"), n}});
    };
    const QStringList before = totalAndPaid(number);
    LoadedPurchase loaded = loadPurchase(day.db(), number);
    if (loaded.doc.lines.isEmpty()) { // all of it went back to the supplier: nothing to save
        day.books.purchases.insert(number, live);
        return {};
    }
    // The save may give the purchase a new number, so only saved.number identifies it afterwards.
    const SavedPurchase saved = savePurchase(day.db(), day.purchaseContext(), loaded.doc);
    for (auto it = costs.begin(); it != costs.end(); ++it)
        if (day.cost(it.key()) != it.value())
            day.problems << QStringLiteral("purchase %1 edited unchanged: cost of %2 %3, was %4")
                                .arg(number)
                                .arg(it.key(), day.cost(it.key()).toSqlText(),
                                     it.value().toSqlText());
    const QStringList after = totalAndPaid(saved.number);
    if (after != before)
        day.problems << QStringLiteral("purchase %1 edited unchanged: total|paid %2, was %3")
                            .arg(saved.number)
                            .arg(after.join(u','), before.join(u','));
    // Stored under the number the save returned, with the original effect, so a later cancel
    // reverses the original stock.
    day.books.purchases.insert(saved.number, live);
    // Serial holders follow the new purchase number.
    for (SerialHolder &holder : day.books.serials)
        if (holder.purchase == number)
            holder.purchase = saved.number;
    return QStringLiteral("edit purchase %1 unchanged -> %2").arg(number).arg(saved.number);
}

QString cancelOnePurchase(Day &day)
{
    if (day.books.purchases.isEmpty())
        return {};
    const qint64 number = day.anyKey(day.books.purchases);
    const LivePurchase live = day.books.purchases.take(number);
    const qint64 reversal = cancelPurchase(day.db(), day.purchaseContext(), number);
    // The reversal of a purged purchase is marked purged as well, so later steps treat it like the
    // original.
    if (day.books.isPurged(u"tbeli_m"_qs, number))
        day.books.purged[u"tbeli_m"_qs].insert(reversal);
    // Subtracts the whole recorded effect. A purge has already dropped the purged items from that
    // effect.
    day.books.apply(live.effect, -1);
    // Its serials in stock may go with it; the sold ones stay the sales' record.
    for (auto it = day.books.serials.begin(); it != day.books.serials.end();) {
        const bool gone = it->purchase == number && it->inStock();
        it = gone ? day.books.serials.erase(it) : std::next(it);
    }
    return QStringLiteral("cancel purchase %1 -> %2").arg(number).arg(reversal);
}

QString pay(Day &day)
{
    QList<qint64> owing;
    for (auto it = day.books.purchases.begin(); it != day.books.purchases.end(); ++it) {
        const std::optional<PurchaseToPay> p = readPurchaseToPay(day.db(), it.key());
        // A balance below zero means money is still owed to the supplier; owed is its negation.
        if (p && p->balance() < Money())
            owing << it.key();
    }
    if (owing.isEmpty())
        return {};
    const qint64 number = day.any(owing);
    const Money owed = -readPurchaseToPay(day.db(), number)->balance();
    const Money amount =
        day.chance(50) ? owed : Money::fromWhole(std::max<qint64>(owed.toWhole() / 2, 1));
    savePayment(day.db(), day.purchaseContext(), number, Clock::today(), amount);
    // Adds to what the live purchase records as paid after it was saved.
    day.books.purchases[number].paidLater += amount;
    return QStringLiteral("pay purchase %1: %2 of %3")
        .arg(number)
        .arg(amount.toSqlText(), owed.toSqlText());
}

} // namespace

Steps purchaseSteps()
{
    return {
        {"purchase", 10, purchase},
        {"edit purchase", 4, editPurchase},
        {"cancel purchase", 2, cancelOnePurchase},
        {"pay a purchase", 4, pay},
    };
}
