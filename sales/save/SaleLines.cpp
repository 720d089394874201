/*
 * Writes a sale's lines for the save. For each line with a quantity, the item is read and its base
 * units are taken from stock, breaking larger packs first when stock is short. A tjual_d row then
 * goes to the local database and, as quoted SQL text, to the central copy. Stock changes are
 * relative in the local database. The central copy gets the absolute values read back after each
 * update.
 */
#include "SaleLines.h"

#include "Database.h"
#include "PackBreak.h"
#include "Quoted.h"
#include "RowWrite.h"

#include <QSqlQuery>

namespace {

struct ItemState {
    Money stock;
    bool keepsStock = true;
};

// Gives nothing when no tm_barang row has the code; keepsStock is false for a category that
// keepsNoStock names.
std::optional<ItemState> readItem(const StockContext &ctx, const QString &code)
{
    QSqlQuery &q = ctx.db.execPrepared(
        QStringLiteral("select stokakhir,kategori from tm_barang where kodebrg=:k"),
        {{QStringLiteral(":k"), code}});
    std::optional<ItemState> item;
    if (q.next())
        item = ItemState{Money::fromVariant(q.value(0)), !ctx.keepsNoStock(q.value(1).toString())};
    q.finish();
    return item;
}

void writeLine(const StockContext &ctx, const SaleLine &line, qint64 number, int position, Money sa)
{
    static const QString sql =
        QStringLiteral("insert into tjual_d(nojual,direturn,kodebrg,sa,jumlah,hargajual,hargabeli,"
                       "hargaakhir,disc,disk,total,keterangan,sat,kali,ppn,tg,idpusat) "
                       "values(:nojual,:direturn,:kodebrg,:sa,:jumlah,:hargajual,:hargabeli,"
                       ":hargaakhir,:disc,:disk,:total,:keterangan,:sat,:kali,:ppn,:tg,:idpusat)");
    RowWrite l;
    l.localOnly(QStringLiteral("nojual"), number);
    // Local rows take the raw number and code; the central copy takes them through ctx.central.
    l.centralOnly(QStringLiteral("nojual"), ctx.central(QString::number(number)));
    l.localOnly(QStringLiteral("direturn"), Money().toVariant());
    l.localOnly(QStringLiteral("kodebrg"), line.code());
    l.centralOnly(QStringLiteral("kodebrg"), ctx.central(line.code()));
    l.set(QStringLiteral("sa"), sa);
    writePricedColumns(l, line, line.discountTotal);
    l.set(QStringLiteral("tg"), QString(line.source));
    // The line key comes from the number and the 1-based position, e.g. sale 1042's second written
    // line gets "1042-2".
    setLineKey(ctx.db, QStringLiteral("tjual_d"), l, ctx.branch,
               QStringLiteral("%1-%2").arg(number).arg(position));
    ctx.db.execPrepared(sql, typedBindsFor(sql, l.local));
    // Added after the local insert, so only the central statement carries nomor and kodecabang.
    l.centralOnly(QStringLiteral("nomor"), QString::number(number));
    l.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    ctx.copy(
        withQuotedValues(insertPattern(QStringLiteral("tjual_d"), l.central.keys()), l.central));
}

} // namespace

Money postSaleStock(const StockContext &ctx, const QString &code, Money units, bool warehouse)
{
    // binds.first() is :n and binds.last() is :k; the warehouse update reuses both around its own
    // :g.
    const Binds binds{{QStringLiteral(":n"), units.toVariant()}, {QStringLiteral(":k"), code}};
    if (warehouse)
        ctx.db.execPrepared(
            QStringLiteral("update tm_barang set stokakhir=stokakhir-:n,"
                           "sg=sg-:g where kodebrg=:k"),
            {binds.first(), {QStringLiteral(":g"), units.toVariant()}, binds.last()});
    else
        ctx.db.execPrepared(
            QStringLiteral("update tm_barang set stokakhir=stokakhir-:n where kodebrg=:k"), binds);
    // Read back after the relative update: stock 10 and 3 units give 7, and units -3 give 13;
    // these values, not the deltas, go to the central copy.
    QSqlQuery &q = ctx.db.execPrepared(
        QStringLiteral("select stokakhir,sg from tm_barang where kodebrg=:k"), {binds.last()});
    q.next();
    const Money stock = Money::fromVariant(q.value(0));
    const Money sg = Money::fromVariant(q.value(1));
    q.finish();
    QString copy = QStringLiteral("update tm_barang set stokakhir=") + quoted(stock.toSqlText());
    if (warehouse)
        copy += QStringLiteral(",sg=") + quoted(sg.toSqlText());
    ctx.copy(copy + QStringLiteral(" where kodebrg=") + quoted(ctx.central(code)));
    return stock;
}

void writeSaleLines(const StockContext &ctx, const QList<SaleLine> &lines, qint64 number)
{
    int position = 0;
    for (const SaleLine &line : lines) {
        // Zero-quantity rows are skipped and use up no position, so line keys stay consecutive.
        if (line.quantity.isZero())
            continue;
        const std::optional<ItemState> item = readItem(ctx, line.code());
        if (!item)
            throw DocumentRefused(QStringLiteral("Kode Barang : ") + line.code()
                                  + QStringLiteral(" tidak ditemukan!"));
        // Base units: 2 packs of contents 12 are 24 units.
        const Money units = line.quantity * line.contents;
        // sa keeps its default for an item whose category keeps no stock, and that item's stock is
        // not touched.
        Money sa;
        if (item->keepsStock) {
            // Breaking happens only when the units exceed the stock read; equal stock sells
            // without breaking.
            if (units > item->stock)
                breakPacksToSell(ctx, line.code(), units);
            sa = postSaleStock(ctx, line.code(), units, line.source == u'G');
        }
        writeLine(ctx, line, number, ++position, sa);
    }
}

void writePricedColumns(RowWrite &row, const SaleLine &line, Money disc)
{
    row.set(QStringLiteral("jumlah"), line.quantity);
    row.set(QStringLiteral("hargajual"), line.price);
    // Cost is stored per sold unit: a base cost of 1000 with contents 12 stores 12000.
    row.set(QStringLiteral("hargabeli"), line.item.hargabeli * line.contents);
    row.set(QStringLiteral("hargaakhir"), line.netPrice);
    row.set(QStringLiteral("disc"), disc);
    row.set(QStringLiteral("disk"), Money(line.discountPercent));
    row.set(QStringLiteral("total"), line.total);
    row.set(QStringLiteral("keterangan"), line.note);
    row.set(QStringLiteral("sat"), line.unit);
    row.set(QStringLiteral("kali"), line.contents);
    row.set(QStringLiteral("ppn"), line.vatPercent);
}
