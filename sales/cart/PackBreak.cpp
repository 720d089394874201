#include "PackBreak.h"

#include "Database.h"
#include "Quoted.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace {

struct PackLink {
    QString name;
    QString pack;
    Money yield; // base units one pack gives
};

// The item's larger pack when the item has run out and can be refilled from it.
std::optional<PackLink> packToBreak(const StockContext &ctx, const QString &code)
{
    QSqlQuery q = ctx.db.exec(QStringLiteral("select namabrg,kategori,stokakhir,kodemaster,pecahan "
                                             "from tm_barang where kodebrg=:k")
                                  + ctx.db.dialect().forUpdate(),
                              {{QStringLiteral(":k"), code}});
    if (!q.next())
        return std::nullopt;
    const PackLink link{q.value(0).toString(), q.value(3).toString().trimmed(),
                        Money::fromVariant(q.value(4))};
    if (Money::fromVariant(q.value(2)) >= Money(1) || link.pack.isEmpty() || link.pack == code
        || link.yield.toWhole(Rounding::Down) <= 0 || ctx.keepsNoStock(q.value(1).toString()))
        return std::nullopt;
    if (!ctx.db
             .exec(QStringLiteral("select kodebrg from tm_barang where kodebrg=:k"),
                   {{QStringLiteral(":k"), link.pack}})
             .next())
        return std::nullopt;
    return link;
}

void recordBreak(const StockContext &ctx, const QString &code, const PackLink &link)
{
    const Dialect &d = ctx.db.dialect();
    ctx.db.execute(
        QStringLiteral("insert into tpecahbarang(tanggal,tgledit,kodemaster,jumlah,total,"
                       "kodebrg,namabrg,userid,host) values(:b,:c,:d,1,:f,:g,:h,:i,:j)"),
        {{QStringLiteral(":b"), d.date(ctx.now.date())},
         {QStringLiteral(":c"), d.dateTime(ctx.now)},
         {QStringLiteral(":d"), link.pack},
         {QStringLiteral(":f"), link.yield.toVariant()},
         {QStringLiteral(":g"), code},
         {QStringLiteral(":h"), link.name},
         {QStringLiteral(":i"), ctx.userId},
         {QStringLiteral(":j"), ctx.hostId}});
    const QStringList values{quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd"))),
                             quoted(ctx.now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))),
                             quoted(ctx.central(link.pack)),
                             quoted(QStringLiteral("1")),
                             quoted(link.yield.toSqlText()),
                             quoted(ctx.central(code)),
                             quoted(link.name),
                             quoted(ctx.central(ctx.userId)),
                             quoted(ctx.hostId),
                             quoted(ctx.branch)};
    ctx.copy(QStringLiteral("insert into tpecahbarang(tanggal,tgledit,kodemaster,jumlah,total,"
                            "kodebrg,namabrg,userid,host,kodecabang) values(")
             + values.join(u',') + u')');
}

} // namespace

PackBreakResult breakPacks(const StockContext &ctx, const QString &code)
{
    PackBreakResult result;
    Transaction tx(ctx.db);
    QSet<QString> visited{code};
    QString current = code;
    while (const std::optional<PackLink> link = packToBreak(ctx, current)) {
        if (visited.contains(link->pack)) {
            result.stopped = QStringLiteral("Pecah kemasan berhenti: kode master ") + link->pack
                             + QStringLiteral(" kembali ke barang yang sudah dipecah (") + current
                             + QStringLiteral(")!");
            break;
        }
        postStock(ctx, current, link->yield, StockRule::AnyCategory);
        recordBreak(ctx, current, *link);
        postStock(ctx, link->pack, Money(-1), StockRule::AnyCategory);
        ++result.breaks;
        visited.insert(link->pack);
        current = link->pack;
    }
    tx.commit();
    return result;
}
