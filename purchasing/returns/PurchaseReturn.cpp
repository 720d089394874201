#include "PurchaseReturn.h"

#include "Clock.h"
#include "Database.h"
#include "PurchaseMath.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"

namespace {

// The purchase's figures a return changes, read with a lock.
struct LockedPurchase {
    Money gross;
    Money total;
    Money paid;
    Percentages percent;
    StockTarget target = StockTarget::Shop;
    Money negativeLines; // the sum of the lines with a total below 0, which no return takes
};

LockedPurchase lockPurchase(Database &db, qint64 nobeli)
{
    const std::optional<QSqlQuery> q = lockCurrentDocument(
        db,
        u"select nilaibeli,ttl,nilaibayar,diskon,nilaippn,stokmasuk from tbeli_m where nobeli=:n"_qs,
        nobeli);
    if (!q)
        throw PurchaseError(u"Nomor Beli tidak ditemukan!"_qs);
    const auto m = [&](int i) { return Money::fromVariant(q->value(i)); };
    const Money negativeLines = Money::fromVariant(
        db.scalar(u"select coalesce(sum(total),0) from tbeli_d where nobeli=:n and total<0"_qs,
                  {{u":n"_qs, nobeli}}));
    return {m(0), m(1), m(2), {m(3), m(4)}, stockTargetOf(q->value(5).toString()), negativeLines};
}

// Takes the purchase line's own contents; returns the gross amount that goes back: the line
// total's share, in proportion when the return is valued at another price than the line's
// own cost.
Money valueFromPurchase(Database &db, ReturnLine &line)
{
    QSqlQuery q = db.exec(u"select total,jumlah,hargabeli,kali from tbeli_d where id=:i"_qs,
                          {{u":i"_qs, line.sourceId}});
    q.next();
    const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
    line.kali = lineContents(q.value(3));
    const Money ownPrice = m(2) * line.kali;
    if (ownPrice.isZero() || m(1).isZero())
        return line.direturn * line.price;
    const Money share = m(0) * line.direturn / m(1);
    return line.price == ownPrice ? share : share * line.price / ownPrice;
}

// Lowers the purchase by the returned gross: its total by the net difference, so that
// total = gross - discount + VAT holds as before; the payment word follows the debt. A return
// worth more than the purchase's positive lines (a mistyped price) is refused: it could never
// be undone. Its lines taken back (a total below 0) stay, with their discount and VAT share.
void lowerPurchase(Database &db, const PurchaseContext &ctx, qint64 nobeli, const LockedPurchase &p,
                   Money returned)
{
    const Money gross = p.gross - returned;
    const Money total =
        p.total - (totalsOfGross(p.gross, p.percent).net - totalsOfGross(gross, p.percent).net);
    if (gross < p.negativeLines || total < totalsOfGross(p.negativeLines, p.percent).net)
        throw PurchaseError(
            QStringLiteral("Nilai return melebihi nilai Pembelian No. %1!").arg(nobeli));
    RowWrite w;
    w.set(u"nilaibeli"_qs, gross);
    w.set(u"ttl"_qs, total);
    w.set(u"tipebayar"_qs, paymentTypeFor(total, p.paid));
    const QString sql = updatePattern(u"tbeli_m"_qs, w.local.keys(), u"nobeli"_qs);
    w.localOnly(u"nobeli"_qs, nobeli);
    db.execute(sql, typedBindsFor(sql, w.local));
    w.centralOnly(u"nobeli"_qs, ctx.central(QString::number(nobeli)));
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
                  .arg(quoted(direturn.toSqlText()), quoted(centralLineKey(ctx, nobeli, line))));
}

// The purchase line's own columns: its cost and the returned value at it.
RowWrite ownLine(const ReturnLine &line)
{
    RowWrite l;
    l.set(u"hargabeli"_qs, line.price);
    l.set(u"total"_qs, line.direturn * line.price);
    return l;
}

} // namespace

std::optional<PurchaseForReturn> loadPurchaseForReturn(Database &db, qint64 nobeli)
{
    const std::optional<QSqlQuery> h = selectCurrentDocument(
        db,
        u"select a.kodesupplier,b.namasupplier,a.tipebayar,a.tglbeli,a.jatuhtempo,"
        "a.nilaibayar from tbeli_m a left join tsupplier b on a.kodesupplier=b.kodesupplier "
        "where a.nobeli=:n"_qs,
        nobeli);
    if (!h)
        return std::nullopt;
    PurchaseForReturn purchase{documentForReturn(db.dialect(), *h), nobeli};
    QSqlQuery q = selectReturnLines(db, PurchaseReturnKind, nobeli, u"a.hargabeli"_qs);
    while (q.next()) {
        ReturnLine line = returnLineOf(q, int(purchase.lines.size()) + 1);
        // The line keeps the cost of one base unit; a return is valued in the line's unit.
        line.price = Money::fromVariant(q.value(ReturnLineOwnColumn)) * line.kali;
        line.hargabeli = line.price;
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

QStringList priceQuestions(const QList<ReturnLine> &lines)
{
    QStringList questions;
    for (const ReturnLine &line : lines)
        if (!line.direturn.isZero() && line.price.rounded(0) > line.hargabeli.rounded(0))
            questions << QStringLiteral("Harga return %1 Rp %2 di atas harga beli Rp %3. Yakin?")
                             .arg(line.namabrg, line.price.toDisplay(), line.hargabeli.toDisplay());
    return questions;
}

namespace {

qint64 writePurchaseReturn(Database &db, const PurchaseContext &ctx,
                           const PurchaseReturnDocument &doc)
{
    const LockedPurchase purchase = lockPurchase(db, doc.nobeli);
    QList<ReturnLine> lines = doc.lines;
    const QList<Money> returnable = lockReturnable(db, PurchaseReturnKind, doc.nobeli, lines);
    Money gross;
    for (ReturnLine &line : lines)
        gross += valueFromPurchase(db, line);
    const qint64 number = nextReturnNumber(db, PurchaseReturnKind);
    const Money returned = purchaseReturnTotals(lines, {}).returned;
    writeReturnHeader(db, ctx, PurchaseReturnKind,
                      {number, doc.nobeli, doc.tglreturn, Clock::now(), returned}, {});
    lowerPurchase(db, ctx, doc.nobeli, purchase, gross);
    for (int i = 0; i < lines.size(); ++i) {
        const ReturnLine &line = lines[i];
        if (!line.direturn.isZero())
            markPurchaseLine(db, ctx, doc.nobeli, line);
        const Money sa =
            moveReturnStock(db, ctx, line.kodebrg, -(line.direturn * line.kali), purchase.target);
        writeReturnLine(db, ctx, PurchaseReturnKind, number, i + 1, line, returnable[i], sa,
                        ownLine(line));
    }
    snapshotStockValue(db, PurchaseReturnKind.returnTable, u"noreturn"_qs, number);
    return number;
}

} // namespace

qint64 savePurchaseReturn(Database &db, const PurchaseContext &ctx,
                          const PurchaseReturnDocument &doc)
{
    if (const auto refusal = returnRefusal(doc.lines))
        throw PurchaseError(*refusal);
    return runSave(db, [&] { return writePurchaseReturn(db, ctx, doc); });
}
