#include "PurchaseSave.h"

#include "Clock.h"
#include "Database.h"
#include "DocumentVersion.h"
#include "ItemStock.h"
#include "MainState.h"
#include "PurchaseDocuments.h"
#include "PurchaseLoad.h"
#include "PurchaseMath.h"
#include "RowWrite.h"
#include "Quoted.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSet>

namespace {

const std::array<QString, 5> PriceColumns{u"hargajual"_qs, u"hargajual2"_qs, u"hargajual3"_qs,
                                          u"hargajual4"_qs, u"hargajual5"_qs};

// What the purchase does to one item, worked out once from all its lines.
struct ItemPosting {
    Money stock; // before the purchase
    Money cost;
    Money newCost;
    bool keepsStock = true;
    NamedValues centralCostAndPrices;
};

QString central(const PurchaseContext &ctx, qint64 number)
{
    return ctx.central(QString::number(number));
}

// The goods of the replaced version of one item, and the other costs at which the item came
// in: its cost when that version was saved (with stock on hand) and its lines' costs on the
// other current purchases; an edited cost stays between the lowest and highest of them.
struct ReplacedItem {
    QList<BoughtQuantity> goods;
    QList<Money> costsPaid;
};
// Per item; empty for a new purchase.
using ReplacedGoods = QHash<QString, ReplacedItem>;

ReplacedGoods replacedGoods(Database &db, qint64 number)
{
    ReplacedGoods items;
    const QHash<QString, QList<BoughtQuantity>> kept = keptGoods(db, number);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        QSqlQuery q = db.exec(
            u"select min(c),max(c) from (select hpplama as c from tbeli_d where nobeli=:n1 and "
            "kodebrg=:k1 and stoklama>0 union all select d.hargabeli from tbeli_d d join tbeli_m "
            "m on m.nobeli=d.nobeli where d.kodebrg=:k2 and d.nobeli<>:n2 and "_qs
                + notReplacedOrCancelled(u"m.sts"_qs) + u") x"_qs,
            {{u":n1"_qs, number}, {u":k1"_qs, it.key()}, {u":k2"_qs, it.key()}, {u":n2"_qs, number}});
        ReplacedItem item{it.value(), {}};
        if (q.next())
            for (int i = 0; i < 2; ++i)
                if (!q.value(i).isNull())
                    item.costsPaid.append(Money::fromVariant(q.value(i)));
        items.insert(it.key(), item);
    }
    return items;
}

// The item's cost, last purchase price and (from "PEMBELIAN 1") selling prices, from its
// stock and cost read inside the transaction and every line of it in the purchase; an edit
// takes the replaced version's goods out of the cost first.
ItemPosting postItem(Database &db, const PurchaseContext &ctx, const QString &code,
                     const QList<PurchaseLine> &lines, bool manualCost,
                     const ReplacedGoods &replaced)
{
    QSqlQuery q = db.exec(u"select stokakhir,hargabeli,kategori from tm_barang where kodebrg=:k"_qs
                              + db.dialect().forUpdate(),
                          {{u":k"_qs, code}});
    if (!q.next())
        throw PurchaseError(QStringLiteral("Kode Barang : %1 tidak ditemukan!").arg(code));
    ItemPosting p{Money::fromVariant(q.value(0)),
                  Money::fromVariant(q.value(1)),
                  {},
                  ctx.keepsStock(q.value(2).toString()),
                  {}};
    QList<BoughtQuantity> bought;
    const PurchaseLine *last = nullptr;
    const PurchaseLine *lastWithPrices = nullptr;
    for (const PurchaseLine &line : lines) {
        if (line.kodebrg != code)
            continue;
        bought.append({line.baseQuantity(), line.hargabeli});
        last = &line;
        if (line.grid == LineGrid::Units)
            lastWithPrices = &line;
    }
    if (manualCost)
        p.newCost = last->hppbaru;
    else if (replaced.contains(code))
        p.newCost = editedCost(p.stock, p.cost, replaced[code].goods, bought,
                               replaced[code].costsPaid);
    else
        p.newCost = movingAverageCost(p.stock, p.cost, bought);
    RowWrite w;
    w.set(u"ht"_qs, last->hargabeli);
    w.set(u"hargabeli"_qs, ctx.priceUpdate == 1 ? p.newCost : last->hargabeli);
    if (lastWithPrices)
        for (int i = 0; i < 5; ++i)
            w.set(PriceColumns[i], lastWithPrices->hargajual[i]);
    const QString sql = updatePattern(u"tm_barang"_qs, w.local.keys(), u"kodebrg"_qs);
    w.localOnly(u"kodebrg"_qs, code);
    db.execute(sql, typedBindsFor(sql, w.local));
    p.centralCostAndPrices = w.central;
    return p;
}

// An item the edit no longer buys: under "HPP Baru" its cost loses the replaced goods.
void takeBackCost(Database &db, const PurchaseContext &ctx, const QString &code,
                  const ReplacedItem &replaced)
{
    if (ctx.priceUpdate != 1)
        return;
    QSqlQuery q = db.exec(u"select stokakhir,hargabeli from tm_barang where kodebrg=:k"_qs
                              + db.dialect().forUpdate(),
                          {{u":k"_qs, code}});
    if (!q.next())
        return;
    const Money cost =
        editedCost(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), replaced.goods,
                   {}, replaced.costsPaid);
    db.execute(u"update tm_barang set hargabeli=:h where kodebrg=:k"_qs,
               {{u":h"_qs, cost.toVariant()}, {u":k"_qs, code}});
    queueUpdate(ctx.queue, u"tm_barang"_qs,
                {{u"kodebrg"_qs, ctx.central(code)}, {u"hargabeli"_qs, cost.toSqlText()}},
                u"kodebrg"_qs);
}

// Raises the item's stock by the line (a non-stock item is kept at 0) and queues the item's
// central copy with what was read back; returns the stock after the line.
Money postStock(Database &db, const PurchaseContext &ctx, const PurchaseLine &line,
                const ItemPosting &item, StockTarget target)
{
    const bool warehouse = target == StockTarget::Warehouse;
    StockAfter after;
    if (item.keepsStock)
        after = moveStock(db, line.kodebrg, line.baseQuantity(), target);
    else
        db.execute(warehouse ? u"update tm_barang set stokakhir=0,sg=0 where kodebrg=:k"_qs
                             : u"update tm_barang set stokakhir=0 where kodebrg=:k"_qs,
                   {{u":k"_qs, line.kodebrg}});
    NamedValues copy = item.centralCostAndPrices;
    copy.insert(u"kodebrg"_qs, ctx.central(line.kodebrg));
    copy.insert(u"stokakhir"_qs, after.stokakhir.toSqlText());
    if (warehouse)
        copy.insert(u"sg"_qs, after.sg.toSqlText());
    queueUpdate(ctx.queue, u"tm_barang"_qs, copy, u"kodebrg"_qs);
    return after.stokakhir;
}

void writeLine(Database &db, const PurchaseContext &ctx, qint64 number, int position,
               const PurchaseLine &line, const ItemPosting &item, Money sa)
{
    RowWrite l;
    l.localOnly(u"nobeli"_qs, number);
    l.centralOnly(u"nobeli"_qs, central(ctx, number));
    l.localOnly(u"kodebrg"_qs, line.kodebrg);
    l.centralOnly(u"kodebrg"_qs, ctx.central(line.kodebrg));
    l.set(u"jumlah"_qs, line.jumlah);
    l.set(u"stoklama"_qs, item.stock);
    l.set(u"hpplama"_qs, item.cost);
    l.set(u"hppbaru"_qs, item.newCost);
    l.set(u"hargabeli"_qs, line.hargabeli);
    l.set(u"total"_qs, line.total);
    l.set(u"keterangan"_qs, line.keterangan);
    l.set(u"sat"_qs, line.satuan);
    l.set(u"kali"_qs, line.kali);
    l.set(u"sa"_qs, sa);
    l.set(u"direturn"_qs, Money());
    setLineKey(db, u"tbeli_d"_qs, l, ctx.branchCode,
               QStringLiteral("%1-%2").arg(number).arg(position));
    l.centralOnly(u"nomor"_qs, QString::number(number));
    l.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"tbeli_d"_qs, l);
}

void writeHeader(Database &db, const PurchaseContext &ctx, const PurchaseDocument &doc,
                 qint64 number, Money paidLater, Money owedBack, const QVariant &taxInvoice)
{
    const Dialect &d = db.dialect();
    const PurchaseTotals totals = purchaseTotals(doc.lines, doc.percent, doc.grossAdjustment);
    const Money paid = paidKept(doc.paid, totals.net, owedBack);
    const qint64 origin = doc.replaces.value_or(number);
    RowWrite h;
    h.localOnly(u"nobeli"_qs, number);
    h.centralOnly(u"nobeli"_qs, central(ctx, number));
    h.localOnly(u"noasal"_qs, origin);
    h.centralOnly(u"noasal"_qs, central(ctx, origin));
    h.set(u"sts"_qs, doc.replaces ? StatusCurrentEdit : StatusFirst);
    h.set(u"nonota"_qs, doc.nonota.trimmed().isEmpty() ? u"-"_qs : doc.nonota);
    h.localOnly(u"kodesupplier"_qs, doc.kodesupplier);
    h.centralOnly(u"kodesupplier"_qs, ctx.central(doc.kodesupplier));
    h.localOnly(u"tglbeli"_qs, d.date(doc.tglbeli));
    h.centralOnly(u"tglbeli"_qs, centralDate(doc.tglbeli));
    const QDateTime now = Clock::now();
    h.localOnly(u"tgledit"_qs, d.dateTime(now));
    h.centralOnly(u"tgledit"_qs, centralDateTime(now));
    h.localOnly(u"jatuhtempo"_qs, d.date(doc.jatuhtempo));
    h.centralOnly(u"jatuhtempo"_qs, centralDate(doc.jatuhtempo));
    h.set(u"nilaibeli"_qs, totals.gross);
    h.set(u"diskon"_qs, doc.percent.discount);
    h.set(u"nilaippn"_qs, doc.percent.vat);
    h.set(u"ttl"_qs, totals.net);
    h.set(u"nilaibayar"_qs, paid);
    // What was paid at saving; supplier payments made since stay payments.
    h.set(u"bayarnett"_qs, std::max(paid - paidLater, Money(0)));
    h.set(u"tipebayar"_qs, paymentTypeFor(totals.net, paid));
    h.localOnly(u"userid"_qs, ctx.userId);
    h.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    h.set(u"host"_qs, ctx.hostId);
    h.set(u"stokmasuk"_qs, stockTargetText(doc.target));
    // The supplier's tax-invoice number is given from the browser, not the entry window.
    if (!taxInvoice.isNull())
        h.set(u"nofaktur"_qs, taxInvoice.toString());
    h.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"tbeli_m"_qs, h);
}

// Supplier payments and serial numbers of the replaced version belong to the new one.
void carryToNewVersion(Database &db, const PurchaseContext &ctx, qint64 from, qint64 to)
{
    const Binds numbers{{u":t"_qs, to}, {u":f"_qs, from}};
    db.execute(u"update tbayarbeli set nobeli=:t where nobeli=:f"_qs, numbers);
    ctx.queue(QStringLiteral("update tbayarbeli set nobeli=%1 where nobeli=%2")
                  .arg(quoted(central(ctx, to)), quoted(central(ctx, from))));
    db.execute(u"update tbarcode set nobeli=:t where nobeli=:f"_qs, numbers);
}

void writeSerials(Database &db, qint64 number, const QList<SerialEntry> &serials)
{
    for (const SerialEntry &s : serials)
        db.execute(u"insert into tbarcode(barcode,kodebrg,nobeli,xpr) values(:b,:k,:n,:x)"_qs,
                   {{u":b"_qs, s.barcode},
                    {u":k"_qs, s.kodebrg},
                    {u":n"_qs, number},
                    {u":x"_qs, s.expiry.toString(u"yyyy/MM/dd"_qs)}});
}

// What the supplier owes back on the replaced version: paid above its total after a return.
Money owedBackOn(Database &db, qint64 number)
{
    QSqlQuery q =
        db.exec(u"select nilaibayar,ttl from tbeli_m where nobeli=:n"_qs, {{u":n"_qs, number}});
    if (!q.next())
        return {};
    return std::max(Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1)), Money(0));
}

// Supplier payments made since the replaced version was saved stay payments: an edit that
// keeps less paid than they add up to would leave the paid figure and them disagreeing.
Money paymentsSince(Database &db, const PurchaseDocument &doc, Money owedBack)
{
    QSqlQuery q = db.exec(u"select id,bayar from tbayarbeli where nobeli=:n order by id"_qs,
                          {{u":n"_qs, *doc.replaces}});
    Money sum;
    QStringList ids;
    while (q.next()) {
        ids << q.value(0).toString();
        sum += Money::fromVariant(q.value(1));
    }
    const Money net = purchaseTotals(doc.lines, doc.percent, doc.grossAdjustment).net;
    if (paidKept(doc.paid, net, owedBack) < sum)
        throw PurchaseError(
            QStringLiteral("Pembayaran supplier No. %1 sudah membayar Rp %2 untuk pembelian ini; "
                           "Total dan Bayar tidak boleh kurang dari itu. Batalkan pembayaran "
                           "tersebut dulu!")
                .arg(ids.join(u", "_qs), sum.toDisplay()));
    return sum;
}

SavedPurchase writePurchase(Database &db, const PurchaseContext &ctx, const PurchaseDocument &input)
{
    if (const auto refusal = purchaseRefusal(input))
        throw PurchaseError(*refusal);
    PurchaseDocument doc = input;
    for (PurchaseLine &line : doc.lines)
        recalcLine(line, doc.percent, doc.manualCost);

    SavedPurchase saved;
    Money paidLater;
    Money owedBack;
    QVariant taxInvoice;
    ReplacedGoods replaced;
    if (doc.replaces) {
        // The replaced header before its payment rows, as a payment and its cancel take them.
        db.exec(u"select nobeli from tbeli_m where nobeli=:n"_qs + db.dialect().forUpdate(),
                {{u":n"_qs, *doc.replaces}});
        if (doc.loadedFigures)
            refuseChangedSinceLoad(db, *doc.replaces, *doc.loadedFigures);
        replaced = replacedGoods(db, *doc.replaces);
        owedBack = owedBackOn(db, *doc.replaces);
        taxInvoice = db.scalar(u"select nofaktur from tbeli_m where nobeli=:n"_qs,
                               {{u":n"_qs, *doc.replaces}});
        paidLater = paymentsSince(db, doc, owedBack);
        saved.reversal = reversePurchase(db, ctx, *doc.replaces, StatusEdited);
    }
    saved.number = nextPurchaseNumber(db);
    if (doc.replaces)
        carryToNewVersion(db, ctx, *doc.replaces, saved.number);
    writeSerials(db, saved.number, doc.serials);
    writeHeader(db, ctx, doc, saved.number, paidLater, owedBack, taxInvoice);

    QHash<QString, ItemPosting> items;
    for (int i = 0; i < doc.lines.size(); ++i) {
        const PurchaseLine &line = doc.lines[i];
        if (!items.contains(line.kodebrg))
            items.insert(line.kodebrg,
                         postItem(db, ctx, line.kodebrg, doc.lines, doc.manualCost, replaced));
        const ItemPosting &item = items[line.kodebrg];
        const Money sa = postStock(db, ctx, line, item, doc.target);
        writeLine(db, ctx, saved.number, i + 1, line, item, item.keepsStock ? sa : Money());
    }
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
        if (!items.contains(it.key()))
            takeBackCost(db, ctx, it.key(), it.value());
    snapshotStockValue(db, u"tbeli_m"_qs, u"nobeli"_qs, saved.number);
    return saved;
}

} // namespace

SavedPurchase savePurchase(Database &db, const PurchaseContext &ctx, const PurchaseDocument &input)
{
    return runSave(db, [&] { return writePurchase(db, ctx, input); });
}
