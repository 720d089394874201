/*
 * Writes purchase reversals and header changes to the local database and queues the matching
 * central statements in the context's queue. `reversePurchase` marks the old header only if it is
 * still 'Asli' or 'Editan' and takes a new number from tnomor. It then copies the header with its
 * amounts negated, and for each stored line takes back the stock it kept and writes a negated
 * line, all in one transaction. `cancelPurchase` runs that inside `runSave` and deletes the
 * purchase's unsold, unmoved serials. `keptGoods` derives each item's kept base quantities and
 * costs from the stored lines for an edit.
 */
#include "PurchaseDocuments.h"

#include "Clock.h"
#include "Database.h"
#include "ItemStock.h"
#include "MainState.h"
#include "PurchaseMath.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"
#include "Transaction.h"

#include <QSqlRecord>

namespace {

// One stored tbeli_d line, with whether its item still exists in tm_barang and that item's
// category.
struct StoredLine {
    QString kodebrg;
    bool itemFound = false;
    QString kategori;
    Money jumlah, direturn, kali, stoklama, hargabeli, hpplama, hppbaru, total;
    QString keterangan, sat;
};

QList<StoredLine> storedLines(Database &db, qint64 number)
{
    // The left join keeps lines whose item was deleted: their b.kodebrg is null, which makes
    // `itemFound` false. Ordering by id keeps entry order, which `reverseLine`'s positions follow.
    QSqlQuery q = db.exec(
        QStringLiteral("select a.kodebrg,b.kodebrg,b.kategori,a.jumlah,a.direturn,a.kali,"
                       "a.stoklama,a.hargabeli,a.hpplama,a.hppbaru,a.total,a.keterangan,a.sat "
                       "from tbeli_d a left join tm_barang b on a.kodebrg=b.kodebrg "
                       "where a.nobeli=:n order by a.id"),
        {{QStringLiteral(":n"), number}});
    QList<StoredLine> lines;
    while (q.next()) {
        const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
        lines.append({q.value(0).toString(), !q.value(1).isNull(), q.value(2).toString(), m(3),
                      m(4), m(5), m(6), m(7), m(8), m(9), m(10), q.value(11).toString(),
                      q.value(12).toString()});
    }
    return lines;
}

// The reversal's header: the old one's words and dates, its amounts negated.
void writeReversalHeader(Database &db, const PurchaseContext &ctx, const QSqlRecord &old,
                         qint64 number, qint64 reversal, const QString &status)
{
    const Dialect &d = db.dialect();
    const auto amount = [&](const char *column) {
        return Money::fromVariant(old.value(QLatin1String(column)));
    };
    // Each column gets a local value and a central one; codes, numbers and the user go to the
    // central copy through `ctx.central`, dates in their central form.
    RowWrite h;
    h.localOnly(u"nobeli"_qs, reversal);
    h.centralOnly(u"nobeli"_qs, ctx.central(QString::number(reversal)));
    h.localOnly(u"noasal"_qs, number);
    h.centralOnly(u"noasal"_qs, ctx.central(QString::number(number)));
    h.set(u"sts"_qs, status);
    const QString supplier = old.value(u"kodesupplier"_qs).toString();
    h.localOnly(u"kodesupplier"_qs, supplier);
    h.centralOnly(u"kodesupplier"_qs, ctx.central(supplier));
    h.set(u"nonota"_qs, old.value(u"nonota"_qs).toString());
    h.localOnly(u"tglbeli"_qs, old.value(u"tglbeli"_qs));
    h.centralOnly(u"tglbeli"_qs, centralDate(d.readDate(old.value(u"tglbeli"_qs))));
    const QDateTime now = Clock::now();
    h.localOnly(u"tgledit"_qs, d.dateTime(now));
    h.centralOnly(u"tgledit"_qs, centralDateTime(now));
    const QVariant due = old.value(u"jatuhtempo"_qs);
    // A cancellation's reversal gets no due date; an edit's reversal keeps the old one unless it
    // is null.
    if (status != StatusCancelled && !due.isNull()) {
        h.localOnly(u"jatuhtempo"_qs, due);
        h.centralOnly(u"jatuhtempo"_qs, centralDate(d.readDate(due)));
    }
    // Negated, so that added to the old header each of these five columns comes to zero; nilaippn
    // is carried over with its sign.
    for (const char *column : {"nilaibeli", "nilaibayar", "bayarnett", "ttl", "diskon"})
        h.set(QLatin1String(column), -amount(column));
    h.set(u"nilaippn"_qs, amount("nilaippn"));
    h.localOnly(u"userid"_qs, ctx.userId);
    h.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    h.set(u"host"_qs, ctx.hostId);
    h.set(u"tipebayar"_qs, old.value(u"tipebayar"_qs).toString());
    // The stock place is copied, so the reversal names the same place as the version it reverses.
    h.set(u"stokmasuk"_qs, old.value(u"stokmasuk"_qs).toString());
    h.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"tbeli_m"_qs, h);
}

// Takes back what one stored line brought in and writes its negated copy under the reversal.
void reverseLine(Database &db, const PurchaseContext &ctx, const StoredLine &line,
                 StockTarget target, qint64 reversal, int position, bool cancel)
{
    // The base units still held, e.g. jumlah 10, direturn 2 and kali 12 give 96 base units to take
    // back.
    const Money kept = (line.jumlah - line.direturn) * line.kali;
    Money sa;
    // Stock moves only for an item that still exists and whose category keeps stock.
    if (line.itemFound && ctx.keepsStock(line.kategori)) {
        const StockAfter after = moveStock(db, line.kodebrg, -kept, target);
        sa = after.stokakhir;
        // The central item row gets the values read back, not a relative change; sg only when the
        // stock went to the warehouse.
        NamedValues item{{u"kodebrg"_qs, ctx.central(line.kodebrg)},
                         {u"stokakhir"_qs, sa.toSqlText()}};
        if (target == StockTarget::Warehouse)
            item.insert(u"sg"_qs, after.sg.toSqlText());
        queueUpdate(ctx.queue, u"tm_barang"_qs, item, u"kodebrg"_qs);
    } else if (line.itemFound) {
        sa = Money::fromVariant(db.scalar(u"select stokakhir from tm_barang where kodebrg=:k"_qs,
                                          {{u":k"_qs, line.kodebrg}}))
             - kept;
    }
    RowWrite l;
    l.localOnly(u"nobeli"_qs, reversal);
    l.centralOnly(u"nobeli"_qs, ctx.central(QString::number(reversal)));
    l.localOnly(u"kodebrg"_qs, line.kodebrg);
    l.centralOnly(u"kodebrg"_qs, ctx.central(line.kodebrg));
    l.set(u"sa"_qs, sa);
    // Only jumlah and total are negated; direturn, kali and the costs keep their sign, so the
    // line's cost per base unit reads the same.
    l.set(u"jumlah"_qs, -line.jumlah);
    l.set(u"direturn"_qs, line.direturn);
    // A cancellation's reversal records no old stock; an edit's keeps the stored one.
    l.set(u"stoklama"_qs, cancel ? Money() : line.stoklama);
    l.set(u"hargabeli"_qs, line.hargabeli);
    l.set(u"hpplama"_qs, line.hpplama);
    l.set(u"hppbaru"_qs, line.hppbaru);
    l.set(u"total"_qs, -line.total);
    l.set(u"keterangan"_qs, line.keterangan);
    l.set(u"sat"_qs, line.sat);
    l.set(u"kali"_qs, line.kali);
    // The line key joins the reversal number and the 1-based position, e.g. "1042-3" for the third
    // line of reversal 1042.
    setLineKey(db, u"tbeli_d"_qs, l, ctx.branchCode,
               QStringLiteral("%1-%2").arg(reversal).arg(position));
    l.centralOnly(u"nomor"_qs, QString::number(reversal));
    l.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"tbeli_d"_qs, l);
}

QString notCurrent(qint64 number)
{
    return QStringLiteral("Pembelian No. %1 tidak ada, atau sudah diedit atau dibatalkan!")
        .arg(number);
}

} // namespace

qint64 nextPurchaseNumber(Database &db)
{
    // The update must touch exactly one row; with none or several the counter is missing or
    // ambiguous, so the save is refused. The read below then sees the raised value within the same
    // transaction.
    if (db.execute(QStringLiteral("update tnomor set nobeli=nobeli+1")) != 1)
        throw PurchaseError(QStringLiteral("Tabel nomor (tnomor) tidak berisi satu baris!"));
    return db.scalar(QStringLiteral("select nobeli from tnomor")).toLongLong();
}

QHash<QString, QList<BoughtQuantity>> keptGoods(Database &db, qint64 number)
{
    // The document's discount and VAT percentages are needed to derive a partly returned line's
    // cost again.
    QSqlQuery h =
        db.exec(u"select diskon,nilaippn from tbeli_m where nobeli=:n"_qs, {{u":n"_qs, number}});
    h.next();
    const Percentages percent{Money::fromVariant(h.value(0)), Money::fromVariant(h.value(1))};
    QHash<QString, QList<BoughtQuantity>> goods;
    for (const StoredLine &line : storedLines(db, number)) {
        PurchaseLine left;
        // What is left in the line's unit, e.g. jumlah 10 with direturn 3 leaves 7.
        left.jumlah = line.jumlah - line.direturn;
        left.kali = line.kali;
        // `totalLeft` gives the share of the line's total for what is left.
        left.total = totalLeft(line.total, line.jumlah, line.direturn);
        left.hargabeli = line.hargabeli;
        // A line without returns keeps its stored hargabeli exactly; only a returned line's cost
        // is derived again from what is left of its total.
        if (!line.direturn.isZero())
            recalcLine(left, percent, true);
        // Grouped by item code; an item on several lines gets one entry per line, in line order.
        goods[line.kodebrg].append({left.baseQuantity(), left.hargabeli});
    }
    return goods;
}

qint64 reversePurchase(Database &db, const PurchaseContext &ctx, qint64 number,
                       const QString &status)
{
    Transaction transaction(db);
    const Binds key{{QStringLiteral(":n"), number}};
    // The status condition makes the mark the concurrency check: a version already edited or
    // cancelled matches no row, so a second edit or cancel of it is refused.
    const int marked = db.execute(QStringLiteral("update tbeli_m set sts=:s where nobeli=:n and "
                                                 "sts in ('Asli','Editan')"),
                                  {{QStringLiteral(":s"), status}, key[0]});
    if (marked != 1)
        throw PurchaseError(notCurrent(number));
    // The central statement is queued with quoted literals and the number's central key.
    ctx.queue(QStringLiteral("update tbeli_m set sts=%1 where nobeli=%2")
                  .arg(quoted(status), quoted(ctx.central(QString::number(number)))));
    // The number is taken only after the mark succeeded, so a refused reversal raises no counter.
    const qint64 reversal = nextPurchaseNumber(db);
    QSqlQuery old = db.exec(QStringLiteral("select * from tbeli_m where nobeli=:n"), key);
    old.next();
    const QSqlRecord header = old.record();
    writeReversalHeader(db, ctx, header, number, reversal, status);
    // The reversal takes the stock back from the place the old header names.
    const StockTarget target = stockTargetOf(header.value(u"stokmasuk"_qs).toString());
    const QList<StoredLine> lines = storedLines(db, number);
    for (int i = 0; i < lines.size(); ++i)
        reverseLine(db, ctx, lines[i], target, reversal, i + 1, status == StatusCancelled);
    // Called after every line is written, so the snapshot covers the whole reversal.
    snapshotStockValue(db, u"tbeli_m"_qs, u"nobeli"_qs, reversal);
    transaction.commit();
    return reversal;
}

qint64 cancelPurchase(Database &db, const PurchaseContext &ctx, qint64 number)
{
    return runSave(db, [&] {
        const qint64 reversal = reversePurchase(db, ctx, number, StatusCancelled);
        // A serial already sold or moved out stays: its sale or transfer still names it.
        db.execute(u"delete from tbarcode where nobeli=:n and coalesce(nojual,0)=0 and "
                   "coalesce(nopindah,0)=0"_qs,
                   {{u":n"_qs, number}});
        return reversal;
    });
}

void setTaxInvoiceNumber(Database &db, const PurchaseContext &ctx, qint64 number,
                         const QString &taxInvoice)
{
    // The length is checked before a transaction is opened, so an over-long number writes nothing.
    constexpr int ColumnLength = 100;
    if (taxInvoice.size() > ColumnLength)
        throw PurchaseError(QStringLiteral("No. Faktur paling banyak %1 huruf!").arg(ColumnLength));
    Transaction transaction(db);
    // No status condition: the number can be set on an edited or cancelled version too.
    const int changed = db.execute(u"update tbeli_m set nofaktur=:f where nobeli=:n"_qs,
                                   {{u":f"_qs, taxInvoice}, {u":n"_qs, number}});
    if (changed != 1)
        throw PurchaseError(QStringLiteral("Pembelian No. %1 tidak ditemukan!").arg(number));
    // The central copy is queued only after the local update changed exactly one row.
    ctx.queue(QStringLiteral("update tbeli_m set nofaktur=%1 where nobeli=%2")
                  .arg(quoted(taxInvoice), quoted(ctx.central(QString::number(number)))));
    transaction.commit();
}
