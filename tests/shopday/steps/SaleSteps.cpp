/*
 * Builds the sale steps of a simulated shop day: new sales, an attempt to resell a sold serial,
 * unchanged edits, cancels, refused cancels of collected sales, and parking and taking up carts.
 * `newSale` draws a random document and `computeSale` fills its totals; `payment` then picks how
 * it is paid. Each save goes through `day.context()`. `saleEffect` is the stock, warehouse, point
 * and deposit change a saved sale should cause: it is applied to `day.books` and kept in a
 * `LiveSale`, so a cancel can apply it with -1. Serial holders point at the sale holding them, and
 * every save is followed by `takeNewPackSplits`. Steps that expect a refusal catch
 * `DocumentRefused` and record a problem if the save goes through.
 */
#include "ShopDay.h"

#include "Clock.h"
#include "ItemRecord.h"
#include "ParkedSale.h"
#include "SaleLoad.h"
#include "SalePricing.h"
#include "SaleReversal.h"
#include "SaleSave.h"

namespace {

// The line's stock flag passed to `newSaleLine` is false only for category "JASA". Such lines are
// skipped by `saleEffect` when their `stockItem` is false.
SaleLine saleLine(Day &day, const QString &code, Money quantity, QChar source)
{
    const std::optional<ItemRecord> item = readItem(day.db(), code);
    if (!item)
        throw std::runtime_error("no item " + code.toStdString());
    return newSaleLine(*item, quantity, QStringLiteral("Harga 1"), Money(),
                       item->kategori != u"JASA", source);
}

void computeSale(Day &day, SaleDocument &doc)
{
    TotalsInput in;
    in.memberId = doc.memberId;
    // The point multiple is read from the member's `kelpoin`, and the point condition is fixed at
    // 2. Totals are recomputed from the lines each time this runs.
    in.pointMultiple = day.money(QStringLiteral("select kelpoin from tmember where idmember=:m"),
                                 {{QStringLiteral(":m"), doc.memberId}});
    in.pointCondition = 2;
    in.discount = doc.discount;
    in.shipping = doc.shipping;
    doc.totals = computeTotals(doc.lines, in);
}

// The effect a saved sale should have: its lines' stock, its points, its deposit.
Effect saleEffect(const SaleDocument &doc)
{
    Effect e;
    for (const SaleLine &l : doc.lines) {
        if (!l.stockItem)
            continue;
        // Units are quantity times contents: for example, 3 packs of contents 12 take 36 off
        // stock, and off the warehouse too when the line's source is 'G'.
        const Money units = l.quantity * l.contents;
        e.stock[l.code()] -= units;
        if (l.source == u'G')
            e.warehouse[l.code()] -= units;
    }
    // Points are the sale's points rounded down to a whole number, so 7.9 earns 7.
    e.points[doc.memberId] += Money::fromWhole(doc.totals.salePoints.toWhole(Rounding::Down));
    // The deposit falls by what the payment draws from it and rises by any change kept as deposit.
    // For example, using 20000 and keeping 3000 nets -17000.
    e.deposit[doc.memberId] -= doc.payment.depositUsed();
    if (doc.payment.changeToDeposit)
        e.deposit[doc.memberId] += doc.payment.changeDeposit;
    return e;
}

// Builds a one-line text for the step's log: member, lines as code, quantity and source, payments,
// kept change and serials.
QString describeSale(const SaleDocument &doc)
{
    QStringList parts;
    for (const SaleLine &l : doc.lines)
        parts << QStringLiteral("%1x%2%3").arg(l.code(), l.quantity.toSqlText(), l.source);
    QStringList paid;
    for (const PaymentLine &p : doc.payment.lines)
        paid << p.method + u'=' + p.amount.toSqlText();
    QString text = doc.memberId + u' ' + parts.join(u',') + u' ' + paid.join(u',');
    if (doc.payment.changeToDeposit)
        text += QStringLiteral(" change->deposit ") + doc.payment.changeDeposit.toSqlText();
    if (!doc.serials.isEmpty())
        text += u' ' + doc.serials.join(u',');
    return text;
}

// Stock the day may still sell of an item from the shop or the warehouse.
Money available(Day &day, const QString &code, QChar source)
{
    const Money warehouse = day.books.warehouse.value(code);
    // Warehouse sales may take the warehouse figure; shop sales take total stock less the
    // warehouse. For example, with stock 10 and warehouse 4, source 'G' gives 4 and 'T' gives 6.
    return source == u'G' ? warehouse : day.books.stock.value(code) - warehouse;
}

QList<PaymentLine> payment(Day &day, SaleDocument &doc)
{
    const Money due = doc.amountDue();
    const bool member = doc.memberId != shop::WalkIn;
    // The draw is `day.below(6)` for a member and `day.below(3)` for a walk-in sale; cases 3
    // onward, credit and deposit, tie to a member's account.
    switch (day.below(member ? 6 : 3)) {
    case 0:
        return {{QStringLiteral("TUNAI"), due}};
    case 1: { // rounded up: change
        // Cash is the next multiple of 50000 above the due: 123400 gives 150000, and even an exact
        // 100000 gives 150000, so there is always change.
        const Money cash = Money::fromWhole((due.toWhole() / 50000 + 1) * 50000);
        return {{QStringLiteral("TUNAI"), cash}};
    }
    case 2: {
        // Half the whole due is paid by card and the rest in cash: a due of 75001 pays 37500 by
        // card and 37501 in cash.
        const Money card = Money::fromWhole(due.toWhole() / 2);
        return {{QStringLiteral("DEBIT BCA"), card}, {QStringLiteral("TUNAI"), due - card}};
    }
    case 3: { // credit: part or nothing now
        // The part paid now is the due divided by 2 plus `day.below(3)`, cut to whole thousands.
        // For example, 45000 over 3 gives 15000, while 1500 over 2 gives 0. A zero part leaves no
        // payment lines, so the whole due goes on credit.
        const Money part = Money::fromWhole(due.toWhole() / (2 + day.below(3)) / 1000 * 1000);
        return part.isZero() ? QList<PaymentLine>{}
                             : QList<PaymentLine>{{QStringLiteral("TUNAI"), part}};
    }
    case 4: { // from the deposit, the rest in cash
        // The deposit drawn never exceeds the due. A member with no deposit, or a negative one,
        // pays everything in cash.
        const Money deposit = std::min(day.books.deposit.value(doc.memberId), due);
        if (deposit <= Money())
            return {{QStringLiteral("TUNAI"), due}};
        return {{DepositMethod, deposit}, {QStringLiteral("TUNAI"), due - deposit}};
    }
    default: { // the change kept as deposit
        // Cash is the next multiple of 10000 above the due: a due of 43500 gives 50000, and the
        // 6500 change goes to the deposit.
        const Money cash = Money::fromWhole((due.toWhole() / 10000 + 1) * 10000);
        doc.payment.changeToDeposit = true;
        doc.payment.changeDeposit = cash - due;
        return {{QStringLiteral("TUNAI"), cash}};
    }
    }
}

SaleDocument newSale(Day &day)
{
    SaleDocument doc;
    // Half of the sales go to the walk-in customer, the rest to a random member.
    doc.memberId = day.chance(50) ? shop::WalkIn : day.any(shop::Members);
    doc.memberName = doc.memberId == shop::WalkIn ? QStringLiteral("UMUM") : doc.memberId;
    doc.saleDate = Clock::now();
    doc.dueDate = Clock::today().addDays(14);
    const QStringList choices =
        day.codes({shop::Soap, shop::Rice, shop::Oil, shop::Water, shop::Delivery, shop::Phone});
    // Codes drawn twice are skipped, not redrawn, and others may be skipped for lack of stock, so
    // a sale can end with fewer lines than `count`.
    const int count = 1 + day.below(3);
    QStringList taken;
    for (int i = 0; i < count; ++i) {
        const QString code = day.any(choices);
        if (taken.contains(code))
            continue;
        taken << code;
        // A phone sells one unit from the shop, only when a serial is free and shop stock has a
        // whole unit. The serial is noted as "serial=code".
        if (code == shop::Phone) {
            const QStringList free = day.books.serialsInStock(shop::Phone);
            if (free.isEmpty() || available(day, code, u'T') < Money(1))
                continue;
            doc.lines << saleLine(day, code, 1, u'T');
            doc.serials << day.any(free) + QStringLiteral("=") + code;
            continue;
        }
        // No availability check is made here, so the save may have to break a pack;
        // `takeNewPackSplits` records such splits after the save.
        if (code == shop::Water || code == shop::Delivery) { // a pack break when short
            doc.lines << saleLine(day, code, 1 + day.below(15), u'T');
            continue;
        }
        // A quarter of the lines come from the warehouse. The quantity is capped at 5 and at what
        // the chosen source still holds.
        const QChar source = day.chance(25) ? u'G' : u'T';
        const Money most = std::min(available(day, code, source), Money(5));
        if (most < Money(1))
            continue;
        doc.lines << saleLine(day, code, 1 + day.below(int(most.toWhole())), source);
    }
    // A Delivery line is added when every draw was skipped, so the sale always has at least one
    // line.
    if (doc.lines.isEmpty())
        doc.lines << saleLine(day, shop::Delivery, 1, u'T');
    computeSale(day, doc);
    doc.payment.lines = payment(day, doc);
    doc.payment.waNumber = QStringLiteral("081234567890");
    return doc;
}

void holdSerials(Day &day, const QStringList &serials, qint64 sale)
{
    for (const QString &entry : serials) {
        const QString serial = entry.section(u'=', 0, 0);
        if (day.books.serials.contains(serial))
            day.books.serials[serial].sale = sale;
    }
}

QString sale(Day &day)
{
    const SaleDocument doc = newSale(day);
    const SavedSale saved = saveSale(day.context(), doc);
    LiveSale live{doc, saleEffect(doc), {}};
    // The cost is read back after the save and kept, so an unchanged edit can be checked against
    // it.
    live.cost = day.money(QStringLiteral("select nilaibeli from tjual_m where nojual=:n"),
                          {{QStringLiteral(":n"), saved.number}});
    day.books.apply(live.effect);
    day.books.sales.insert(saved.number, live);
    holdSerials(day, doc.serials, saved.number);
    // Pack splits the save made are recorded after the effect is applied, so an undo step can
    // reverse them.
    day.takeNewPackSplits();
    return QStringLiteral("sale %1: %2").arg(saved.number).arg(describeSale(doc));
}

// A serial already sold is refused, and the refusal writes nothing.
QString sellSoldSerial(Day &day)
{
    // Serials whose holder names a sale are the ones already sold.
    QStringList sold;
    for (auto it = day.books.serials.begin(); it != day.books.serials.end(); ++it)
        if (it->sale)
            sold << it.key();
    if (sold.isEmpty())
        return {};
    const QString serial = day.any(sold);
    SaleDocument doc;
    doc.memberId = shop::WalkIn;
    doc.memberName = QStringLiteral("UMUM");
    doc.saleDate = Clock::now();
    doc.dueDate = Clock::today();
    doc.lines << saleLine(day, shop::Phone, 1, u'T');
    doc.serials << serial + QStringLiteral("=") + shop::Phone;
    computeSale(day, doc);
    doc.payment.lines = {{QStringLiteral("TUNAI"), doc.amountDue()}};
    try {
        // A save that goes through is a problem. It is still entered in the books so their figures
        // keep matching the database.
        const SavedSale saved = saveSale(day.context(), doc);
        day.problems
            << QStringLiteral("sold serial %1 sold again by sale %2").arg(serial).arg(saved.number);
        day.books.apply(saleEffect(doc));
        day.books.sales.insert(saved.number, {doc, saleEffect(doc), {}});
    } catch (const DocumentRefused &) {
    }
    return QStringLiteral("sold serial %1 offered again").arg(serial);
}

// Whether the edit's save would find the deposit its reversal leaves short of what the
// sale pays from it: refused only when it pays from the deposit.
bool depositRefusesEdit(Day &day, const LiveSale &sale)
{
    const QString &member = sale.doc.memberId;
    const Money used = sale.doc.payment.depositUsed();
    // Cancelling the sale's own effect gives the deposit the edit's save would find. For example,
    // a deposit of 0 now and an effect of -25000 (30000 used, 5000 change kept) leaves 25000,
    // short of the 30000 used, so the edit is refused.
    const Money afterReversal = day.books.deposit.value(member) - sale.effect.deposit.value(member);
    if (used <= afterReversal)
        return false;
    // If the sale used no deposit it is never refused, even when the reversal would leave the
    // balance negative.
    return used > Money();
}

std::optional<qint64> editableSale(Day &day, bool edit)
{
    // Collected sales are never offered. For an edit, sales that were returned, would be refused
    // for the deposit, or are marked purged are also left out.
    QList<qint64> open;
    for (auto it = day.books.sales.begin(); it != day.books.sales.end(); ++it)
        if (!it->collected
            && !(edit
                 && (it->returned || depositRefusesEdit(day, *it)
                     || day.books.isPurged(u"tjual_m"_qs, it.key()))))
            open << it.key();
    if (open.isEmpty())
        return std::nullopt;
    return day.any(open);
}

// An edit that only confirms: nothing of the books moves and the sale keeps its figures.
QString editSale(Day &day)
{
    const std::optional<qint64> number = editableSale(day, true);
    if (!number)
        return {};
    // The live entry is copied before it is removed below.
    const LiveSale live = day.books.sales.value(*number);
    const std::optional<SaleForEdit> loaded = loadSaleForEdit(day.context(), *number);
    if (!loaded) {
        day.problems << QStringLiteral("sale %1 cannot be loaded for its edit").arg(*number);
        return QStringLiteral("edit sale %1").arg(*number);
    }
    // Member and payment come from the live document. Lines, serials and sale date come from the
    // load, and `parkedSales` is cleared so the edit names no parked cart.
    SaleDocument doc = live.doc;
    doc.replacing = *number;
    doc.parkedSales.clear();
    doc.lines = loaded->lines;
    doc.serials = loaded->serials;
    doc.saleDate = loaded->saleDate;
    computeSale(day, doc);
    const SavedSale saved = saveSale(day.context(), doc);
    // Each figure that differs from the original sale (amount due, cost or sorted serials) is
    // recorded as a problem rather than failing the step.
    if (doc.amountDue() != live.doc.amountDue())
        day.problems << QStringLiteral("sale %1 edited unchanged: due %2, was %3")
                            .arg(saved.number)
                            .arg(doc.amountDue().toSqlText(), live.doc.amountDue().toSqlText());
    const Money cost = day.money(QStringLiteral("select nilaibeli from tjual_m where nojual=:n"),
                                 {{QStringLiteral(":n"), saved.number}});
    if (cost != live.cost)
        day.problems << QStringLiteral("sale %1 edited unchanged: cost %2, was %3")
                            .arg(saved.number)
                            .arg(cost.toSqlText(), live.cost.toSqlText());
    QStringList serials = doc.serials, before = live.doc.serials;
    serials.sort();
    before.sort();
    if (serials != before)
        day.problems << QStringLiteral("sale %1 edited unchanged: serials %2, were %3")
                            .arg(saved.number)
                            .arg(serials.join(u','), before.join(u','));
    // The books expect no move: the new version carries the old one's effect.
    day.books.sales.remove(*number);
    // The new number keeps the old effect and cost, and the serials are moved to point at it.
    LiveSale next = live;
    next.doc = doc;
    day.books.sales.insert(saved.number, next);
    holdSerials(day, live.doc.serials, saved.number);
    day.takeNewPackSplits();
    return QStringLiteral("edit sale %1 unchanged -> %2").arg(*number).arg(saved.number);
}

QString cancelOneSale(Day &day)
{
    const std::optional<qint64> number = editableSale(day, false);
    if (!number)
        return {};
    // The sale leaves the books before the cancel. If it was marked purged, its reversal document
    // is marked purged as well.
    const LiveSale live = day.books.sales.take(*number);
    const qint64 reversal = cancelSale(day.context(), *number);
    if (day.books.isPurged(u"tjual_m"_qs, *number))
        day.books.purged[u"tjual_m"_qs].insert(reversal);
    // The kept effect applied with -1 puts back stock, points and deposit, and the sale's serials
    // are freed.
    day.books.apply(live.effect, -1);
    holdSerials(day, live.doc.serials, 0);
    return QStringLiteral("cancel sale %1 -> %2").arg(*number).arg(reversal);
}

// A sale a collection paid is neither edited nor cancelled.
QString cancelCollected(Day &day)
{
    QList<qint64> collected;
    for (auto it = day.books.sales.begin(); it != day.books.sales.end(); ++it)
        if (it->collected)
            collected << it.key();
    if (collected.isEmpty())
        return {};
    const qint64 number = day.any(collected);
    // Each way the collected sale could be changed is a problem: being offered for an edit, or a
    // cancel that goes through. The books never move.
    if (!editRefusal(day.db(), number))
        day.problems << QStringLiteral("collected sale %1 offered for an edit").arg(number);
    try {
        cancelSale(day.context(), number);
        day.problems << QStringLiteral("collected sale %1 cancelled").arg(number);
    } catch (const DocumentRefused &) {
    }
    return QStringLiteral("cancel collected sale %1 refused").arg(number);
}

// A cart put aside; its stock moves only when it is taken up and saved.
QString park(Day &day)
{
    SaleDocument doc = newSale(day);
    // Phones are dropped and the totals recomputed. Only the member, dates, lines and totals go
    // into the parked cart.
    doc.lines.removeIf([](const SaleLine &l) { return l.code() == shop::Phone; });
    if (doc.lines.isEmpty())
        return {};
    computeSale(day, doc);
    ParkedSale p;
    p.memberId = doc.memberId;
    p.saleDate = doc.saleDate;
    p.dueDate = doc.dueDate;
    p.lines = doc.lines;
    p.totals = doc.totals;
    const qint64 number = parkSale(day.context(), p, {});
    // Only the number is kept: parking applies no effect to the books.
    day.books.parked << number;
    return QStringLiteral("park %1: %2").arg(number).arg(describeSale(doc));
}

// The parked cart rung up: a sale like any other, the parked one gone with it; taken up
// again, the save is refused.
QString takeUp(Day &day)
{
    if (day.books.parked.isEmpty())
        return {};
    const qint64 number = day.any(day.books.parked);
    const std::optional<ParkedSale> parked = loadParkedSale(day.context(), number, {});
    if (!parked) {
        day.problems << QStringLiteral("parked sale %1 cannot be loaded").arg(number);
        return QStringLiteral("take up parked sale %1").arg(number);
    }
    if (parked->lines.isEmpty()) // a purge took all its lines: nothing to ring up
        return {};
    SaleDocument doc;
    doc.memberId = parked->memberId;
    // The member's id is used as the name, including for the walk-in customer.
    doc.memberName = doc.memberId;
    doc.saleDate = Clock::now();
    doc.dueDate = parked->dueDate;
    doc.lines = parked->lines;
    doc.parkedSales = {number};
    computeSale(day, doc);
    doc.payment.lines = {{QStringLiteral("TUNAI"), doc.amountDue()}};
    const SavedSale saved = saveSale(day.context(), doc);
    day.books.parked.removeOne(number);
    // The cart leaves the parked list and the `tpending_m` purged set, since the save consumed it.
    day.books.purged[u"tpending_m"_qs].remove(number);
    LiveSale live{doc, saleEffect(doc), {}};
    live.cost = day.money(QStringLiteral("select nilaibeli from tjual_m where nojual=:n"),
                          {{QStringLiteral(":n"), saved.number}});
    day.books.apply(live.effect);
    day.books.sales.insert(saved.number, live);
    day.takeNewPackSplits();
    // Saving the same document again names a cart that no longer exists and should be refused. A
    // save that goes through is a problem and is not entered in the books.
    try {
        const SavedSale twice = saveSale(day.context(), doc);
        day.problems << QStringLiteral("parked sale %1 taken up again by sale %2")
                            .arg(number)
                            .arg(twice.number);
    } catch (const DocumentRefused &) {
    }
    return QStringLiteral("take up parked sale %1 -> sale %2: %3")
        .arg(number)
        .arg(saved.number)
        .arg(describeSale(doc));
}

} // namespace

Steps saleSteps()
{
    // The numbers are weights; sales dominate so that later steps have live sales to work on.
    return {
        {"sale", 30, sale},
        {"sell a sold serial", 2, sellSoldSerial},
        {"edit sale", 6, editSale},
        {"cancel sale", 4, cancelOneSale},
        {"cancel collected sale", 1, cancelCollected},
        {"park a sale", 3, park},
        {"take up a parked sale", 3, takeUp},
    };
}
