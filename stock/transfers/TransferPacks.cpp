/*
 * Works out and performs the breaking of larger packs into an item's base units. readPackItem
 * reads an item with its pack link, and masterOf follows that link one level while a shared seen
 * set stops loops and overlong chains. availableStock walks the chain without locks to sum what
 * could be supplied; breakPacksFor walks it under row locks inside the caller's transaction,
 * moving stock through postStock and logging each break locally and centrally through recordSplit.
 */
#include "TransferPacks.h"

#include "Database.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "StockPosting.h"

#include <QSet>
#include <QSqlQuery>

#include <optional>

namespace {

struct PackItem {
    QString code;
    QString name;
    Money stock;
    QString master; // the larger pack, when the item can be refilled from one
    Money yield;    // whole base units one pack gives
    Money cost;
};

std::optional<PackItem> readPackItem(const StockContext &ctx, const QString &code, bool lock)
{
    // When locking, the dialect's row-lock clause is appended to the select.
    QSqlQuery q = ctx.db.exec(
        QStringLiteral("select kodebrg,namabrg,stokakhir,kodemaster,pecahan,kategori,hargabeli "
                       "from tm_barang where kodebrg=:k")
            + (lock ? ctx.db.dialect().forUpdate() : QString()),
        {{QStringLiteral(":k"), code}});
    if (!q.next())
        return std::nullopt;
    // Pecahan is cut down to whole base units, so a pack of 2.5 yields 2.
    PackItem item{q.value(0).toString(),
                  q.value(1).toString(),
                  Money::fromVariant(q.value(2)),
                  q.value(3).toString().trimmed(),
                  Money::fromWhole(Money::fromVariant(q.value(4)).toWhole(Rounding::Down)),
                  Money::fromVariant(q.value(6))};
    // An item that names itself as its pack, yields under one unit, or is in a no-stock category
    // is treated as having no pack, which ends any chain there.
    if (item.master.compare(item.code, Qt::CaseInsensitive) == 0 || item.yield < Money(1)
        || ctx.keepsNoStock(q.value(5).toString()))
        item.master.clear();
    return item;
}

// The item's larger pack, read with the item's lock when writing; nothing when the item
// has no pack, the pack does not exist or was met before on the chain.
std::optional<PackItem> masterOf(const StockContext &ctx, const PackItem &item, QSet<QString> &seen,
                                 bool lock)
{
    // Codes are compared upper-cased to match the case-insensitive self check; a seen set larger
    // than MaxPackLevels also stops the walk.
    if (item.master.isEmpty() || seen.contains(item.master.toUpper())
        || seen.size() > MaxPackLevels)
        return std::nullopt;
    std::optional<PackItem> master = readPackItem(ctx, item.master, lock);
    // Only a pack that exists is added to seen; a missing one just ends the chain.
    if (master)
        seen.insert(master->code.toUpper());
    return master;
}

void recordSplit(const StockContext &ctx, const PackItem &master, const PackItem &item,
                 qint64 packs, Money gain, Money masterAfter, Money itemAfter)
{
    const Dialect &d = ctx.db.dialect();
    const qint64 inserted = insertAboveFloor(
        ctx.db, QStringLiteral("tpecahbarang"), QStringLiteral("id"),
        QStringLiteral("insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,"
                       "kodebrg,namabrg,userid,host,sa_m,sa,hb,hb_m) "
                       "values(:id,:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m)"),
        {{QStringLiteral(":a"), d.date(ctx.now.date())},
         {QStringLiteral(":b"), d.dateTime(ctx.now)},
         {QStringLiteral(":c"), master.code},
         {QStringLiteral(":d"), Money::fromWhole(packs).toVariant()},
         {QStringLiteral(":e"), gain.toVariant()},
         {QStringLiteral(":f"), item.code},
         {QStringLiteral(":g"), item.name},
         {QStringLiteral(":h"), ctx.userId},
         {QStringLiteral(":i"), ctx.hostId},
         {QStringLiteral(":j"), masterAfter.toVariant()},
         {QStringLiteral(":k"), itemAfter.toVariant()},
         {QStringLiteral(":l"), item.cost.toVariant()},
         {QStringLiteral(":m"), master.cost.toVariant()}});
    // The central row carries the local id, so undoing the split deletes it there too.
    const QString id = QString::number(inserted);
    // The central statement is built as text with quoted values and also carries the branch in
    // kodecabang.
    const QStringList values{quoted(ctx.central(id)),
                             quotedDate(ctx.now.date()),
                             quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
                             quoted(ctx.central(master.code)),
                             Money::fromWhole(packs).toSqlText(),
                             gain.toSqlText(),
                             quoted(ctx.central(item.code)),
                             quoted(item.name),
                             quoted(ctx.central(ctx.userId)),
                             quoted(ctx.hostId),
                             quoted(ctx.branch),
                             masterAfter.toSqlText(),
                             itemAfter.toSqlText(),
                             item.cost.toSqlText(),
                             master.cost.toSqlText()};
    ctx.copy(QStringLiteral("insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,"
                            "kodebrg,namabrg,userid,host,kodecabang,sa_m,sa,hb,hb_m) values(")
             + values.join(u',') + u')');
}

} // namespace

qint64 packsFor(Money missing, Money yield)
{
    if (missing <= Money() || yield <= Money())
        return 0;
    const Money quotient = missing.dividedBy(yield, Rounding::Down);
    const qint64 whole = quotient.toWhole(Rounding::Down);
    // Example: missing 7 and yield 3 give a quotient of about 2.33, whole 2 with a fraction left,
    // so 3 packs; missing 6 gives exactly 2.
    return whole + (quotient - Money::fromWhole(whole) > Money::fromRaw(1) ? 1 : 0);
}

Money availableStock(const StockContext &ctx, const QString &code)
{
    std::optional<PackItem> item = readPackItem(ctx, code, false);
    if (!item)
        return Money();
    QList<PackItem> chain{*item};
    QSet<QString> seen{item->code.toUpper()};
    // The chain runs from the item up to its largest reachable pack.
    while (std::optional<PackItem> master = masterOf(ctx, chain.last(), seen, false))
        chain.append(*master);
    // From the largest pack down: each level adds the whole packs the one above can give.
    Money above = chain.last().stock;
    for (qsizetype level = chain.size() - 2; level >= 0; --level) {
        // Only whole packs of the level above count, and negative stock gives none. Example: item
        // stock 1 with yield 3 under a pack holding 2.5 gives 1 + 3*2 = 7.
        const qint64 packs = std::max<qint64>(0, above.toWhole(Rounding::Floor));
        above = chain.at(level).stock + chain.at(level).yield * Money::fromWhole(packs);
    }
    return above;
}

qint64 breakPacksFor(const StockContext &ctx, const QString &code, Money needed)
{
    std::optional<PackItem> item = readPackItem(ctx, code, true);
    if (!item)
        return 0;
    QSet<QString> seen{item->code.toUpper()};
    qint64 first = 0;
    // Nothing is broken when the item's stock already covers needed.
    Money missing = needed - item->stock;
    while (missing > Money()) {
        const std::optional<PackItem> master = masterOf(ctx, *item, seen, true);
        if (!master)
            break;
        // Example: needed 10, stock 3, yield 4 give missing 7, so 2 packs, a gain of 8 and the
        // item at 11.
        const qint64 packs = packsFor(missing, item->yield);
        const Money gain = item->yield * Money::fromWhole(packs);
        // The stocks postStock returns are logged in tpecahbarang as the stocks after the break.
        const Money masterAfter =
            postStock(ctx, master->code, -Money::fromWhole(packs), StockRule::AnyCategory);
        const Money itemAfter = postStock(ctx, item->code, gain, StockRule::AnyCategory);
        recordSplit(ctx, *master, *item, packs, gain, masterAfter, itemAfter);
        // Only the packs broken for the requested item are returned, not those of higher levels.
        if (first == 0)
            first = packs;
        // The pack becomes the next round's item with its new stock, so a pack driven negative is
        // refilled from its own pack.
        item = master;
        item->stock = masterAfter;
        missing = -masterAfter; // a pack item is refilled only up to zero
    }
    return first;
}
