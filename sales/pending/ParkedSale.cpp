/*
 * Parks a cart into tpending_m and tpending_d with queued central copies, loads it back as
 * SaleLine values, and removes it. parkSale runs in runSave and first deletes, through
 * removeParked, the parked sales the cart took up. It then picks the number, and writeHeader and
 * writeLine each fill a RowWrite whose local and central columns differ, which insertRow writes to
 * both places. loadParkedSale rebuilds the lines from the current item records, and addParkedLines
 * puts them into a cart.
 */
#include "ParkedSale.h"

#include "CommaText.h"
#include "Database.h"
#include "ItemRecord.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaleLines.h"
#include "SaleNumbers.h"
#include "SalePricing.h"
#include "SaleScan.h"
#include "SaveRun.h"
#include "StockPosting.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

// The central number is ctx.central applied to the local number's text; removeParked builds its
// central deletes from the same form.
QString parkedCentralNumber(const StockContext &ctx, qint64 number)
{
    return ctx.central(QString::number(number));
}

void writeHeader(const StockContext &ctx, const ParkedSale &sale, qint64 number)
{
    const Dialect &d = ctx.db.dialect();
    const SaleTotals &t = sale.totals;
    RowWrite h;
    // Locally nojual is the plain number and centrally the central number. The central-only
    // columns, such as status, payments, weight and branch, are not set in the local row.
    h.localOnly(QStringLiteral("nojual"), number);
    h.centralOnly(QStringLiteral("nojual"), parkedCentralNumber(ctx, number));
    h.centralOnly(QStringLiteral("noasal"), parkedCentralNumber(ctx, number));
    h.centralOnly(QStringLiteral("sts"), QStringLiteral("Asli"));
    h.localOnly(QStringLiteral("idmember"), sale.memberId);
    h.centralOnly(QStringLiteral("idmember"), ctx.central(sale.memberId));
    h.set(QStringLiteral("alias"), sale.alias);
    h.localOnly(QStringLiteral("tgljual"), d.date(sale.saleDate.date()));
    h.centralOnly(QStringLiteral("tgljual"), centralDate(sale.saleDate.date()));
    h.localOnly(QStringLiteral("tgledit"), d.dateTime(ctx.now));
    h.set(QStringLiteral("nilaijual"), t.saleValue);
    h.set(QStringLiteral("nilaibeli"), t.costValue);
    h.localOnly(QStringLiteral("trx"), ParkedSaleKind);
    h.set(QStringLiteral("nilaiongkir"), sale.shipping);
    h.set(QStringLiteral("nilaidonasi"), sale.donation);
    h.set(QStringLiteral("diskon"), sale.discount);
    h.localOnly(QStringLiteral("serial"), toCommaText(sale.serials));
    h.centralOnly(QStringLiteral("ppng"), t.vatAmount.toSqlText());
    h.centralOnly(QStringLiteral("nilaibayar"), QStringLiteral("0"));
    h.centralOnly(QStringLiteral("bayarnett"), QStringLiteral("0"));
    h.centralOnly(QStringLiteral("nilaisaldo"), QStringLiteral("0"));
    h.centralOnly(QStringLiteral("berat"), QString::number(t.weight));
    // Sale points go centrally as a whole number, rounded down.
    h.centralOnly(QStringLiteral("epoin"), QString::number(t.salePoints.toWhole(Rounding::Down)));
    h.centralOnly(QStringLiteral("denda"), QStringLiteral("0"));
    h.localOnly(QStringLiteral("userid"), ctx.userId);
    h.centralOnly(QStringLiteral("userid"), ctx.central(ctx.userId));
    h.set(QStringLiteral("host"), ctx.hostId);
    h.centralOnly(QStringLiteral("tipebayar"), sale.paymentType);
    h.centralOnly(QStringLiteral("jatuhtempo"), centralDate(sale.dueDate));
    h.set(QStringLiteral("expedisi"), sale.courier);
    h.set(QStringLiteral("tipex"), sale.courierService);
    h.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    insertRow(ctx.db, ctx.copy, QStringLiteral("tpending_m"), h);
}

void writeLine(const StockContext &ctx, const SaleLine &line, qint64 number, int position)
{
    RowWrite l;
    l.localOnly(QStringLiteral("nojual"), number);
    l.centralOnly(QStringLiteral("nojual"), parkedCentralNumber(ctx, number));
    // The central line key joins the number and the 1-based position: position 2 of sale 17 gives
    // ctx.central("17-2"), so each line of a parked sale gets its own key.
    l.centralOnly(QStringLiteral("id"),
                  ctx.central(QStringLiteral("%1-%2").arg(number).arg(position)));
    l.localOnly(QStringLiteral("kodebrg"), line.code());
    l.centralOnly(QStringLiteral("kodebrg"), ctx.central(line.code()));
    l.centralOnly(QStringLiteral("sa"), QStringLiteral("0"));
    writePricedColumns(l, line, line.discountPerUnit);
    l.set(QStringLiteral("tg"), QString(line.source));
    l.centralOnly(QStringLiteral("nomor"), QString::number(number));
    l.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    insertRow(ctx.db, ctx.copy, QStringLiteral("tpending_d"), l);
}

// The level whose price the parked price equals, from level 5 down; level 1 otherwise.
int parkedPriceLevel(const ItemRecord &item, Money price)
{
    // Levels 5 to 2 sit at hargajual[4] to hargajual[1]. With prices 10, 12, 12, 15, 20, a parked
    // price of 12 meets level 3 first and gives 3, not 2, and a price of 10 or 9 gives 1.
    for (int level = 5; level > 1; --level) {
        if (item.hargajual[level - 1] == price)
            return level;
    }
    return 1;
}

SaleLine parkedLine(const StockContext &ctx, const ItemRecord &item, const QSqlQuery &q,
                    const QStringList &categoryVat)
{
    SaleLine line;
    line.item = item;
    line.quantity = Money::fromVariant(q.value(QStringLiteral("jumlah")));
    line.unit = q.value(QStringLiteral("sat")).toString();
    line.price = Money::fromVariant(q.value(QStringLiteral("hargajual")));
    line.discountPerUnit = Money::fromVariant(q.value(QStringLiteral("disc")));
    line.discountPercent =
        int(Money::fromVariant(q.value(QStringLiteral("disk"))).toWhole(Rounding::Down));
    line.vatPercent = categoryVatOf(categoryVat, item.kategori);
    line.level = parkedPriceLevel(item, line.price);
    line.startStock = item.stokakhir;
    line.contents = Money::fromVariant(q.value(QStringLiteral("kali")));
    // A stored kali of 0 becomes 1, so a line never has zero contents.
    if (line.contents.isZero())
        line.contents = 1;
    line.note = q.value(QStringLiteral("keterangan")).toString();
    // Only "G" keeps source G; anything else, empty included, becomes T.
    line.source = q.value(QStringLiteral("tg")).toString() == u"G" ? u'G' : u'T';
    line.stockItem = !ctx.keepsNoStock(item.kategori);
    // The discount is normalised before computeRow, which works the row out from the fields set
    // above.
    normaliseDiscount(line);
    computeRow(line);
    return line;
}

} // namespace

qint64 parkSale(const StockContext &ctx, const ParkedSale &sale, const QList<qint64> &replaces)
{
    // The counter before the replaced rows, as every save takes it.
    return runSave(ctx.db, [&] {
        bool firstStillParked = false;
        // With an empty replaces the loop never runs, so the flag stays false and replaces.first()
        // is never evaluated. Every listed number is deleted, but only the first decides whether
        // its number is reused.
        for (const qint64 n : replaces) {
            const bool present = removeParked(ctx, n);
            if (n == replaces.first())
                firstStillParked = present;
        }
        // A number another station has taken up meanwhile may be parked again there.
        const qint64 number = firstStillParked ? replaces.first() : nextPendingNumber(ctx.db);
        writeHeader(ctx, sale, number);
        int position = 0;
        // Positions start at 1 and follow the cart's line order.
        for (const SaleLine &line : sale.lines)
            writeLine(ctx, line, number, ++position);
        return number;
    });
}

std::optional<ParkedSale> loadParkedSale(const StockContext &ctx, qint64 number,
                                         const QStringList &categoryVat)
{
    const Binds key{{QStringLiteral(":n"), number}};
    ParkedSale parked;
    QSqlQuery h = ctx.db.exec(
        QStringLiteral("select idmember,alias,nilaiongkir,expedisi,tipex,nilaidonasi,diskon,serial "
                       "from tpending_m where nojual=:n"),
        key);
    // A missing header still lets the lines load, and the header fields then keep ParkedSale's
    // defaults.
    const bool hasHeader = h.next();
    if (hasHeader) {
        parked.memberId = h.value(0).toString();
        parked.alias = h.value(1).toString();
        parked.shipping = Money::fromVariant(h.value(2));
        parked.courier = h.value(3).toString();
        parked.courierService = h.value(4).toString();
        parked.donation = Money::fromVariant(h.value(5));
        parked.discount = Money::fromVariant(h.value(6));
        parked.serials = fromCommaText(h.value(7).toString());
    }
    QSqlQuery q = ctx.db.exec(
        QStringLiteral("select kodebrg,jumlah,sat,hargajual,disc,disk,kali,keterangan,tg "
                       "from tpending_d where nojual=:n order by id"),
        key);
    // Ordering by id keeps the stored line order, and a line whose item readItem no longer finds
    // is skipped.
    while (q.next()) {
        const std::optional<ItemRecord> item =
            readItem(ctx.db, q.value(QStringLiteral("kodebrg")).toString());
        if (item)
            parked.lines << parkedLine(ctx, *item, q, categoryVat);
    }
    if (!hasHeader && parked.lines.isEmpty())
        return std::nullopt;
    return parked;
}

void addParkedLines(SaleCart &cart, const ParkedSale &parked)
{
    for (const SaleLine &line : parked.lines)
        cart.add(line);
    for (const QString &entry : parked.serials)
        cart.addSerial(entry.section(u'=', 0, 0), entry.section(u'=', 1));
}

bool removeParked(const StockContext &ctx, qint64 number)
{
    const Binds key{{QStringLiteral(":n"), number}};
    // Lines go before the header. The central deletes are queued whether or not the local rows
    // existed, so central rows are cleared even then.
    ctx.db.execute(QStringLiteral("delete from tpending_d where nojual=:n"), key);
    const bool present =
        ctx.db.execute(QStringLiteral("delete from tpending_m where nojual=:n"), key) > 0;
    const QString centralKey = quoted(parkedCentralNumber(ctx, number));
    ctx.copy(QStringLiteral("delete from tpending_d where nojual=") + centralKey);
    ctx.copy(QStringLiteral("delete from tpending_m where nojual=") + centralKey);
    return present;
}

void deleteParkedSale(const StockContext &ctx, qint64 number)
{
    // The result of removeParked is not used here.
    Transaction tx(ctx.db);
    removeParked(ctx, number);
    tx.commit();
}
