#include "PurchaseReturn.h"

#include "Clock.h"
#include "Database.h"
#include "DocumentVersion.h"
#include "PurchaseMath.h"
#include "RowWrite.h"
#include "Quoted.h"
#include "Transaction.h"

namespace {

const QString CurrentPurchase = u" and "_qs + notReplacedOrCancelled(u"sts"_qs);

QString central(const PurchaseContext &ctx, qint64 number)
{
    return ctx.central(QString::number(number));
}

// The purchase's figures a return changes, read with a lock.
struct LockedPurchase {
    Money gross;
    Money total;
    Money paid;
    Percentages percent;
    StockTarget target = StockTarget::Shop;
};

LockedPurchase lockPurchase(Database &db, qint64 nobeli)
{
    QSqlQuery q = db.exec(u"select nilaibeli,ttl,nilaibayar,diskon,nilaippn,stokmasuk from "
                          "tbeli_m where nobeli=:n"_qs
                              + CurrentPurchase + db.dialect().forUpdate(),
                          {{u":n"_qs, nobeli}});
    if (!q.next())
        throw PurchaseError(u"Nomor Beli tidak ditemukan!"_qs);
    const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
    return {m(0), m(1), m(2), {m(3), m(4)}, stockTargetOf(q.value(5).toString())};
}

// Values the line at the purchase line's own cost and contents; returns the gross amount
// that goes back, the line total's share.
Money valueFromPurchase(Database &db, ReturnLine &line)
{
    QSqlQuery q = db.exec(u"select total,jumlah,hargabeli,kali from tbeli_d where id=:i"_qs,
                          {{u":i"_qs, line.sourceId}});
    q.next();
    const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
    line.kali = m(3).isZero() ? Money(1) : m(3);
    line.price = m(2) * line.kali;
    return m(1).isZero() ? Money() : m(0) * line.direturn / m(1);
}

// Lowers the purchase by the returned gross: its total by the net difference, so that
// total = gross - discount + VAT holds as before; the payment word follows the debt.
void lowerPurchase(Database &db, const PurchaseContext &ctx, qint64 nobeli,
                   const LockedPurchase &p, Money returned)
{
    const Money gross = p.gross - returned;
    const Money total =
        p.total - (totalsOfGross(p.gross, p.percent).net - totalsOfGross(gross, p.percent).net);
    RowWrite w;
    w.set(u"nilaibeli"_qs, gross);
    w.set(u"ttl"_qs, total);
    w.set(u"tipebayar"_qs, paymentTypeFor(total, p.paid));
    const QString sql = updatePattern(u"tbeli_m"_qs, w.local.keys(), u"nobeli"_qs);
    w.localOnly(u"nobeli"_qs, nobeli);
    db.execute(sql, typedBindsFor(sql, w.local));
    w.centralOnly(u"nobeli"_qs, central(ctx, nobeli));
    queueUpdate(ctx.queue, u"tbeli_m"_qs, w.central, u"nobeli"_qs);
}

void markPurchaseLine(Database &db, const PurchaseContext &ctx, qint64 nobeli,
                      const ReturnLine &line)
{
    const Binds key{{u":i"_qs, line.sourceId}};
    db.execute(u"update tbeli_d set direturn=direturn+:a where id=:i"_qs,
               {{u":a"_qs, line.direturn.toVariant()}, key[0]});
    const Money direturn =
        Money::fromVariant(db.scalar(u"select direturn from tbeli_d where id=:i"_qs, key));
    ctx.queue(QStringLiteral("update tbeli_d set direturn=%1 where id=%2")
                  .arg(quoted(direturn.toSqlText()),
                       quoted(ctx.central(QStringLiteral("%1-%2").arg(nobeli).arg(line.position)))));
}

void writeHeader(Database &db, const PurchaseContext &ctx, const PurchaseReturnDocument &doc,
                 qint64 number, Money returned)
{
    const Dialect &d = db.dialect();
    RowWrite h;
    h.localOnly(u"noreturn"_qs, number);
    h.centralOnly(u"noreturn"_qs, central(ctx, number));
    h.localOnly(u"nobeli"_qs, doc.nobeli);
    h.centralOnly(u"nobeli"_qs, central(ctx, doc.nobeli));
    h.localOnly(u"tglreturn"_qs, d.dateTime(doc.tglreturn));
    h.centralOnly(u"tglreturn"_qs, centralDate(doc.tglreturn.date()));
    h.localOnly(u"tgledit"_qs, d.dateTime(Clock::now()));
    h.set(u"nilaireturn"_qs, returned);
    h.localOnly(u"userid"_qs, ctx.userId);
    h.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    h.set(u"host"_qs, ctx.hostId);
    h.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"treturn_beli_m"_qs, h);
}

void writeLine(Database &db, const PurchaseContext &ctx, qint64 number, int counter,
               const ReturnLine &line, Money returnable, Money sa)
{
    RowWrite l;
    l.centralOnly(u"id"_qs, ctx.central(QStringLiteral("%1-%2").arg(number).arg(counter)));
    l.localOnly(u"idbeli"_qs, line.sourceId);
    l.centralOnly(u"idbeli"_qs, ctx.central(QString::number(line.sourceId)));
    l.localOnly(u"noreturn"_qs, number);
    l.centralOnly(u"noreturn"_qs, central(ctx, number));
    l.localOnly(u"kodebrg"_qs, line.kodebrg);
    l.centralOnly(u"kodebrg"_qs, ctx.central(line.kodebrg));
    l.set(u"sa"_qs, sa);
    l.set(u"jumlah"_qs, returnable);
    l.set(u"hargabeli"_qs, line.price);
    l.set(u"sat"_qs, line.unit);
    l.set(u"kali"_qs, line.kali);
    l.set(u"direturn"_qs, line.direturn);
    l.set(u"total"_qs, line.direturn * line.price);
    l.centralOnly(u"nomor"_qs, QString::number(number));
    l.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    l.set(u"keterangan"_qs, line.keterangan);
    insertRow(db, ctx.queue, u"treturn_beli_d"_qs, l);
}

} // namespace

std::optional<PurchaseForReturn> loadPurchaseForReturn(Database &db, qint64 nobeli)
{
    const Binds key{{u":n"_qs, nobeli}};
    QSqlQuery h = db.exec(u"select a.kodesupplier,b.namasupplier,a.tipebayar,a.tglbeli,"
                          "a.jatuhtempo,a.nilaibayar from tbeli_m a left join tsupplier b on "
                          "a.kodesupplier=b.kodesupplier where a.nobeli=:n"_qs
                              + CurrentPurchase,
                          key);
    if (!h.next())
        return std::nullopt;
    const Dialect &d = db.dialect();
    PurchaseForReturn purchase{nobeli,
                               h.value(0).toString(),
                               h.value(1).toString(),
                               h.value(2).toString(),
                               d.readDate(h.value(3)),
                               d.readDate(h.value(4)),
                               Money::fromVariant(h.value(5)),
                               {}};
    QSqlQuery q = db.exec(u"select a.id,a.kodebrg,b.namabrg,a.sat,b.satuan,a.keterangan,a.jumlah,"
                          "a.direturn,a.hargabeli,a.kali from tbeli_d a left join tm_barang b on "
                          "a.kodebrg=b.kodebrg where a.nobeli=:n order by a.id"_qs,
                          key);
    while (q.next()) {
        const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
        ReturnLine line;
        line.sourceId = q.value(0).toLongLong();
        line.position = int(purchase.lines.size()) + 1;
        line.kodebrg = q.value(1).toString();
        line.namabrg = q.value(2).toString();
        line.unit = q.value(3).toString();
        line.baseUnit = q.value(4).toString();
        line.keterangan = q.value(5).toString();
        line.jumlah = m(6) - m(7);
        line.kali = m(9).isZero() ? Money(1) : m(9);
        // The line keeps the cost of one base unit; a return is valued in the line's unit.
        line.price = m(8) * line.kali;
        purchase.lines.append(line);
    }
    return purchase;
}

PurchaseReturnTotals purchaseReturnTotals(const QList<ReturnLine> &lines, Money paid)
{
    PurchaseReturnTotals t;
    for (const ReturnLine &line : lines) {
        t.remaining += (line.jumlah - line.direturn) * line.price;
        t.returned += line.direturn * line.price;
    }
    t.balance = paid - t.remaining;
    t.paymentType = t.balance.isNegative() ? u"Tempo"_qs : u"Lunas"_qs;
    return t;
}

qint64 savePurchaseReturn(Database &db, const PurchaseContext &ctx,
                          const PurchaseReturnDocument &doc)
{
    if (const auto refusal = returnRefusal(doc.lines))
        throw PurchaseError(*refusal);
    Transaction transaction(db);
    const LockedPurchase purchase = lockPurchase(db, doc.nobeli);
    QList<ReturnLine> lines = doc.lines;
    QList<Money> returnable;
    Money gross;
    for (ReturnLine &line : lines) {
        returnable << lockReturnable(db, u"tbeli_d"_qs, u"nobeli"_qs, doc.nobeli, line);
        gross += valueFromPurchase(db, line);
    }
    const qint64 number = nextReturnNumber(db, u"treturn_beli_m"_qs);
    writeHeader(db, ctx, doc, number, purchaseReturnTotals(lines, {}).returned);
    lowerPurchase(db, ctx, doc.nobeli, purchase, gross);
    for (int i = 0; i < lines.size(); ++i) {
        const ReturnLine &line = lines[i];
        if (!line.direturn.isZero())
            markPurchaseLine(db, ctx, doc.nobeli, line);
        const Money sa =
            moveReturnStock(db, ctx, line.kodebrg, -(line.direturn * line.kali), purchase.target);
        writeLine(db, ctx, number, i + 1, line, returnable[i], sa);
    }
    snapshotReturnStock(db, u"treturn_beli_m"_qs, number);
    transaction.commit();
    return number;
}
