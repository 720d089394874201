/*
 * Refills an item's stock by opening its larger pack (kodemaster) as tm_barang links them. packOf
 * reads the item with the dialect's lock clause and checks that the link is usable. openPacks adds
 * yield × packs base units to the item, takes the packs off the pack item, writes a tpecahbarang
 * row and queues its central copy. breakChain goes up the chain one pack at a time while each item
 * is below 1, and a visited set stops loops. Each entry point runs all of this inside one runSave.
 */
#include "PackBreak.h"

#include "Database.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "SaleTotals.h"
#include "SaveRun.h"

#include <QSet>
#include <QSqlQuery>

namespace {

struct PackLink {
    QString name;
    Money stock;
    QString pack;
    // Whole packs of the item are counted in base units; packOf refuses a yield below 1 after
    // rounding down.
    Money yield; // base units one pack gives
};

// The item's larger pack when it can be refilled from one (whatever its stock).
std::optional<PackLink> packOf(const StockContext &ctx, const QString &code)
{
    QSqlQuery q = ctx.db.exec(QStringLiteral("select namabrg,kategori,stokakhir,kodemaster,pecahan "
                                             "from tm_barang where kodebrg=:k")
                                  + ctx.db.dialect().forUpdate(),
                              {{QStringLiteral(":k"), code}});
    if (!q.next())
        return std::nullopt;
    // Column 1 (kategori) is not kept in the link; it only decides whether the item keeps stock.
    const PackLink link{q.value(0).toString(), Money::fromVariant(q.value(2)),
                        q.value(3).toString().trimmed(), Money::fromVariant(q.value(4))};
    // No link when the pack code is blank, points to the item itself, or has a yield under one
    // whole unit (0.5 rounds down to 0), or when the item's category keeps no stock.
    if (link.pack.isEmpty() || link.pack == code || link.yield.toWhole(Rounding::Down) <= 0
        || ctx.keepsNoStock(q.value(1).toString()))
        return std::nullopt;
    // The pack code must exist as an item of its own, or there is nothing to open.
    if (!ctx.db
             .exec(QStringLiteral("select kodebrg from tm_barang where kodebrg=:k"),
                   {{QStringLiteral(":k"), link.pack}})
             .next())
        return std::nullopt;
    return link;
}

// Opens packs of the link's larger pack into the item, with its record.
void openPacks(const StockContext &ctx, const QString &code, const PackLink &link, Money packs)
{
    // For example, a yield of 12 and 2 packs add 24 base units to the item and take 2 off the pack
    // item.
    const Money units = link.yield * packs;
    // postStock returns the stock after the move; both results are stored as sa and sa_m so the
    // record shows each stock after the break.
    const Money sa = postStock(ctx, code, units, StockRule::AnyCategory);
    const Money packLeft = postStock(ctx, link.pack, -packs, StockRule::AnyCategory);
    const Dialect &d = ctx.db.dialect();
    const qint64 id = insertAboveFloor(
        ctx.db, QStringLiteral("tpecahbarang"), QStringLiteral("id"),
        QStringLiteral("insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,"
                       "kodebrg,namabrg,userid,host,sa_m,sa) "
                       "values(:id,:b,:c,:d,:e,:f,:g,:h,:i,:j,:m,:s)"),
        {{QStringLiteral(":b"), d.date(ctx.now.date())},
         {QStringLiteral(":c"), d.dateTime(ctx.now)},
         {QStringLiteral(":d"), link.pack},
         {QStringLiteral(":e"), packs.toVariant()},
         {QStringLiteral(":f"), units.toVariant()},
         {QStringLiteral(":g"), code},
         {QStringLiteral(":h"), link.name},
         {QStringLiteral(":i"), ctx.userId},
         {QStringLiteral(":j"), ctx.hostId},
         {QStringLiteral(":m"), packLeft.toVariant()},
         {QStringLiteral(":s"), sa.toVariant()}});
    // The central row carries the local id, so undoing the split deletes it there too.
    const QStringList values{quoted(ctx.central(QString::number(id))),
                             quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd"))),
                             quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
                             quoted(ctx.central(link.pack)),
                             quoted(packs.toSqlText()),
                             quoted(units.toSqlText()),
                             quoted(ctx.central(code)),
                             quoted(link.name),
                             quoted(ctx.central(ctx.userId)),
                             quoted(ctx.hostId),
                             quoted(ctx.branch),
                             quoted(packLeft.toSqlText()),
                             quoted(sa.toSqlText())};
    ctx.copy(QStringLiteral("insert into tpecahbarang(id,tanggal,tgledit,kodemaster,jumlah,total,"
                            "kodebrg,namabrg,userid,host,kodecabang,sa_m,sa) values(")
             + values.join(u',') + u')');
}

// One larger pack at a time while the item has run out, up the chain from code.
void breakChain(const StockContext &ctx, QString current, QSet<QString> &visited,
                PackBreakResult &result)
{
    // Ends when there is no usable link, when the current item has at least one unit, or when a
    // loop is found.
    while (const std::optional<PackLink> link = packOf(ctx, current)) {
        if (link->stock >= Money(1))
            break;
        // The pack was already opened in this run, or is the starting item, so the chain stops
        // before breaking it again.
        if (visited.contains(link->pack)) {
            result.stopped = QStringLiteral("Pecah kemasan berhenti: kode master ") + link->pack
                             + QStringLiteral(" kembali ke barang yang sudah dipecah (") + current
                             + QStringLiteral(")!");
            break;
        }
        openPacks(ctx, current, *link, Money(1));
        ++result.breaks;
        visited.insert(link->pack);
        // The pack just lost a pack's worth of stock, so it is checked next and may need its own
        // larger pack opened.
        current = link->pack;
    }
}

} // namespace

PackBreakResult breakPacks(const StockContext &ctx, const QString &code)
{
    return runSave(ctx.db, [&] {
        PackBreakResult result;
        // The starting item counts as visited, so a chain that leads back to it stops.
        QSet<QString> visited{code};
        breakChain(ctx, code, visited, result);
        return result;
    });
}

PackBreakResult breakPacksToSell(const StockContext &ctx, const QString &code, Money baseUnits)
{
    return runSave(ctx.db, [&] {
        PackBreakResult result;
        const std::optional<PackLink> link = packOf(ctx, code);
        // Breaking happens only when the sale needs more base units than the item holds; otherwise
        // the result has zero breaks.
        if (link && baseUnits > link->stock) {
            // The pack count is baseUnits divided by the yield, rounded down, and then passed
            // through roundPoints at the smallest Money step.
            const Money packs =
                roundPoints(baseUnits.dividedBy(link->yield, Rounding::Down), Money::fromRaw(1));
            openPacks(ctx, code, *link, packs);
            ++result.breaks;
            // The item and its pack are both marked visited before the chain continues from the
            // pack.
            QSet<QString> visited{code, link->pack};
            breakChain(ctx, link->pack, visited, result);
        }
        return result;
    });
}
