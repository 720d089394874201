/*
 * Saves stock counts. saveStockCount checks every line with refuseOverlappingCount, takes the next
 * noopname number and writes the header both locally and as a central copy. It then writes each
 * line with writeLine, which posts the stock move before inserting, and finally calls
 * snapshotStockValue on the header, all in one runSave. lastCountOf ties a line to the newest
 * saved count of its item: countLineOf stores it when the line is read, and the check compares it
 * again at save time.
 */
#include "StockCount.h"

#include "Database.h"
#include "ItemRecord.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"

qint64 lastCountOf(Database &db, const QString &code, const QString &lock)
{
    // An item that has never been counted has no rows, so the max is read as 0. A line read then
    // holds 0 and passes the check until some count of that item is saved.
    return db
        .scalar(QStringLiteral("select max(notrx) from topname_d where kodebrg=:k") + lock,
                {{QStringLiteral(":k"), code}})
        .toLongLong();
}

namespace {

// Each line moves the stock by its own difference, so a line read before another count of
// its item was saved would add that count's difference to its own.
void refuseOverlappingCount(const StockContext &ctx, const StockCountLine &line)
{
    // This runs inside the transaction before anything is written, so one negative line refuses
    // the whole count.
    if (line.stoknyata.isNegative())
        throw DocumentRefused(
            QStringLiteral("Stok Nyata %1 tidak boleh kurang dari 0!").arg(line.namabrg));
    // The value of the select below is discarded: it only takes the row lock.
    const QString lock = ctx.db.dialect().forUpdate();
    // The item's row first, so a count saving at the same time on another station is seen.
    ctx.db.scalar(QStringLiteral("select stokakhir from tm_barang where kodebrg=:k") + lock,
                  {{QStringLiteral(":k"), line.kodebrg}});
    const qint64 other = lastCountOf(ctx.db, line.kodebrg, lock);
    // For example, a line read when the last count was 40 is refused if another station has since
    // saved count 41.
    if (other > line.lastCount)
        throw DocumentRefused(
            QStringLiteral("Barang %1 (%2) sudah dihitung di Stock Opname Nomor %3 setelah "
                           "barisnya dibaca di sini. Hapus barisnya dan scan ulang!")
                .arg(line.namabrg, line.kodebrg)
                .arg(other));
}

} // namespace

StockCountLine countLineOf(Database &db, const ItemRecord &item, Money counted)
{
    // A counted 0 falls back to the recorded stock. With 7 in stock, a line scanned with no
    // quantity has stoknyata 7 and selisih 0.
    return {item.kodebrg,
            item.namabrg,
            item.satuan[0],
            item.stokakhir,
            counted.isZero() ? item.stokakhir : counted,
            item.hargabeli,
            lastCountOf(db, item.kodebrg)};
}

Money StockCount::difference() const
{
    // Each line total uses selisih rounded to 4 places, and an empty count sums to 0.
    Money sum;
    for (const StockCountLine &line : lines)
        sum += line.total();
    return sum;
}

Money StockCount::stockValue() const
{
    // This is the value of the counted quantities at cost, stored as nn beside the difference
    // value.
    Money sum;
    for (const StockCountLine &line : lines)
        sum += line.stockValue();
    return sum;
}

namespace {

void writeLine(const StockContext &ctx, qint64 number, int counter, const StockCountLine &line)
{
    // Posted first so the line can keep the stock it leaves.
    const Money sa =
        postStock(ctx, line.kodebrg, line.stoknyata - line.stokpc, StockRule::AnyCategory, ctx.now);
    ctx.db.execute(QStringLiteral("insert into topname_d(notrx,kodebrg,stokpc,stoknyata,selisih,"
                                  "hargajual,total,sa) values(:b,:c,:d,:e,:f,:g,:h,:i)"),
                   {{QStringLiteral(":b"), number},
                    {QStringLiteral(":c"), line.kodebrg},
                    {QStringLiteral(":d"), line.stokpc.toVariant()},
                    {QStringLiteral(":e"), line.stoknyata.toVariant()},
                    {QStringLiteral(":f"), line.selisih().toVariant()},
                    {QStringLiteral(":g"), line.hargajual.toVariant()},
                    {QStringLiteral(":h"), line.total().toVariant()},
                    {QStringLiteral(":i"), sa.toVariant()}});
    const QString plain = QString::number(number);
    const QStringList values{ctx.central(plain + u'-' + QString::number(counter)),
                             ctx.central(plain),
                             ctx.central(line.kodebrg),
                             sa.toSqlText(),
                             line.stokpc.toSqlText(),
                             line.stoknyata.toSqlText(),
                             line.selisih().toSqlText(),
                             line.hargajual.toSqlText(),
                             plain,
                             ctx.branch,
                             line.total().toSqlText()};
    QStringList quotedValues;
    // The copy is literal SQL text, not bound values, so every field goes through quoted.
    for (const QString &value : values)
        quotedValues << quoted(value);
    ctx.copy(QStringLiteral("insert into topname_d(id,notrx,kodebrg,sa,stokpc,stoknyata,selisih,"
                            "hargajual,nomor,kodecabang,total) values(")
             + quotedValues.join(u',') + u')');
}

} // namespace

qint64 saveStockCount(const StockContext &ctx, const StockCount &count)
{
    return runSave(ctx.db, [&] {
        for (const StockCountLine &line : count.lines)
            refuseOverlappingCount(ctx, line);
        // All lines are checked before the number is taken and before anything is written.
        const qint64 number = takeNumber(ctx.db, QStringLiteral("noopname"));
        const Dialect &dialect = ctx.db.dialect();
        ctx.db.execute(
            QStringLiteral("insert into topname_m(notrx,tglopname,tgledit,nilai,nn,userid,"
                           "host,ss) values(:n,:d,:e,:v,:w,:u,:h,0)"),
            {{QStringLiteral(":n"), number},
             {QStringLiteral(":d"), dialect.dateTime(count.date)},
             {QStringLiteral(":e"), dialect.dateTime(ctx.now)},
             {QStringLiteral(":v"), count.difference().toVariant()},
             {QStringLiteral(":w"), count.stockValue().toVariant()},
             {QStringLiteral(":u"), ctx.userId},
             {QStringLiteral(":h"), ctx.hostId}});
        // The central header carries only the date part of the count date, plus the branch code,
        // and it has no ss column.
        ctx.copy(
            QStringLiteral("insert into topname_m(notrx,tglopname,tgledit,nilai,nn,userid,host,"
                           "kodecabang) values(")
            + quoted(ctx.central(QString::number(number))) + u',' + quotedDate(count.date.date())
            + u',' + quoted(centralDateTime(ctx.now)) + u','
            + quoted(count.difference().toSqlText()) + u',' + quoted(count.stockValue().toSqlText())
            + u',' + quoted(ctx.central(ctx.userId)) + u',' + quoted(ctx.hostId) + u','
            + quoted(ctx.branch) + u')');
        // Lines are numbered from 1 in list order; these numbers form the central ids.
        int counter = 0;
        for (const StockCountLine &line : count.lines)
            writeLine(ctx, number, ++counter, line);
        // This runs after every line has been posted, so it sees the stock the count leaves.
        snapshotStockValue(ctx.db, QStringLiteral("topname_m"), QStringLiteral("notrx"), number);
        return number;
    });
}
