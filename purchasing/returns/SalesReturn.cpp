/*
 * Loads a saved sale for return, works out the line values and totals with VAT, and saves the
 * return. loadSaleForReturn reads the current sale's header, shipping, donation and lines with
 * what each can still take back. salesReturnValues gives one line's remaining, returned and cost
 * figures, and salesReturnTotals sums them row by row. saveSalesReturn runs one transaction: it
 * checks and locks the sale and its lines, writes the header, lowers the sale's value, marks each
 * sale line, moves stock and writes the return lines, then updates the sale summary and snapshots
 * stock. Each changed central figure is queued on the context as an absolute value read back after
 * the local update.
 */
#include "SalesReturn.h"

#include "Clock.h"
#include "Database.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SalesSummary.h"
#include "Transaction.h"

namespace {

// Lowers the sale's value by what is returned and queues the value read back.
void lowerSaleValue(Database &db, const PurchaseContext &ctx, qint64 nojual, Money returned)
{
    // The key is bound once and reused by the update and the read-back. The queued statement sets
    // the value read back, so the central copy gets the result rather than a second subtraction.
    const Binds key{{u":n"_qs, nojual}};
    db.execute(u"update tjual_m set nilaijual=nilaijual-:v where nojual=:n"_qs,
               {{u":v"_qs, returned.toVariant()}, key[0]});
    const Money value =
        Money::fromVariant(db.scalar(u"select nilaijual from tjual_m where nojual=:n"_qs, key));
    ctx.queue(QStringLiteral("update tjual_m set nilaijual=%1 where nojual=%2")
                  .arg(quoted(value.toSqlText()), quoted(ctx.central(QString::number(nojual)))));
}

// Marks the sale line with what came back and queues the line's new figures by the key its
// central copy was written with.
void markSaleLine(Database &db, const PurchaseContext &ctx, qint64 nojual, const ReturnLine &line,
                  Money returned)
{
    const Binds key{{u":i"_qs, line.sourceId}};
    db.execute(u"update tjual_d set direturn=direturn+:a,total=total-:r where id=:i"_qs,
               {{u":a"_qs, line.direturn.toVariant()}, {u":r"_qs, returned.toVariant()}, key[0]});
    // The line is read back after its update so that the queued statement carries the new direturn
    // and total as absolute figures.
    QSqlQuery q = db.exec(u"select direturn,total from tjual_d where id=:i"_qs, key);
    q.next();
    ctx.queue(QStringLiteral("update tjual_d set direturn=%1,total=%2 where id=%3")
                  .arg(quoted(Money::fromVariant(q.value(0)).toSqlText()),
                       quoted(Money::fromVariant(q.value(1)).toSqlText()),
                       quoted(centralLineKey(ctx, nojual, line))));
}

// The sale's own header columns: the time of the edit in the central copy too, the cost of
// what came back and the payment word.
RowWrite ownHeader(const SalesReturnDocument &doc, const QDateTime &edited,
                   const SalesReturnTotals &totals)
{
    RowWrite h;
    // tgledit goes only to the central copy, while nilaibeli and tb go only to the local row.
    h.centralOnly(u"tgledit"_qs, centralDateTime(edited));
    h.localOnly(u"nilaibeli"_qs, totals.cost.toVariant());
    h.localOnly(u"tb"_qs, doc.paymentType);
    return h;
}

// The sale line's own columns: its prices, VAT and the returned value with it.
RowWrite ownLine(const ReturnLine &line, Money returned)
{
    RowWrite l;
    l.set(u"hargajual"_qs, line.price);
    l.set(u"hargabeli"_qs, line.hargabeli);
    l.set(u"ppn"_qs, QString::number(line.ppn.toWhole()));
    l.set(u"total"_qs, returned);
    return l;
}

} // namespace

std::optional<SaleForReturn> loadSaleForReturn(Database &db, qint64 nojual)
{
    const std::optional<QSqlQuery> h = selectCurrentDocument(
        db,
        u"select a.idmember,b.namamember,a.tipebayar,a.tgljual,a.jatuhtempo,a.nilaibayar,"
        "a.nilaiongkir,a.nilaidonasi from tjual_m a left join tmember b on "
        "a.idmember=b.idmember where a.nojual=:n"_qs,
        nojual);
    if (!h)
        return std::nullopt;
    // The two Money columns after those that documentForReturn reads are nilaiongkir and then
    // nilaidonasi, in the select's order.
    SaleForReturn sale{documentForReturn(db.dialect(), *h), nojual,
                       Money::fromVariant(h->value(DocumentOwnColumn)),
                       Money::fromVariant(h->value(DocumentOwnColumn + 1))};
    QSqlQuery q =
        selectReturnLines(db, SalesReturnKind, nojual, u"a.hargaakhir,a.hargabeli,a.ppn"_qs);
    while (q.next()) {
        const auto own = [&](int i) {
            return Money::fromVariant(q.value(ReturnLineOwnColumn + i));
        };
        // Line numbers start at 1 and follow read order. The own columns come after the shared
        // ones in the order requested: hargaakhir as price, then hargabeli, then ppn.
        ReturnLine line = returnLineOf(q, int(sale.lines.size()) + 1);
        line.price = own(0);
        line.hargabeli = own(1);
        line.ppn = own(2);
        sale.lines.append(line);
    }
    return sale;
}

Money withLineVat(Money value, Money ppn)
{
    // A zero or negative ppn returns the value unchanged and unrounded. With VAT, 10000 at 11
    // becomes 11100; 25 at 10 gives 27.5, which rounds to 28; 15 at 10 gives 16.5, which rounds to
    // 16.
    if (ppn <= Money(0))
        return value;
    return (value * (Money(100) + ppn) / Money(100)).rounded(0, Rounding::HalfEven);
}

SalesReturnValues salesReturnValues(const ReturnLine &line)
{
    // For jumlah 5, direturn 2, price 1000 and ppn 10: remaining is 3300, returned is 2200, and
    // cost is 2 × hargabeli with no VAT.
    return {withLineVat((line.jumlah - line.direturn) * line.price, line.ppn),
            withLineVat(line.direturn * line.price, line.ppn), line.direturn * line.hargabeli};
}

SalesReturnTotals salesReturnTotals(const QList<ReturnLine> &lines, Money shipping, Money donation,
                                    Money paid)
{
    SalesReturnTotals t;
    for (const ReturnLine &line : lines) {
        const SalesReturnValues v = salesReturnValues(line);
        // Each line is rounded to whole rupiah before it is added, so a total is the sum of
        // rounded line values.
        t.remaining += v.remaining.rounded(0);
        t.returned += v.returned.rounded(0);
        t.cost += v.cost.rounded(0);
        t.quantity += line.jumlah;
    }
    t.withExtras = t.remaining + shipping + donation;
    t.balance = paid - t.withExtras;
    // A negative balance means Tempo, and zero or more means Lunas. For example, paid 50000
    // against a Total ++ of 52000 leaves -2000, which gives Tempo.
    t.paymentType = t.balance.isNegative() ? u"Tempo"_qs : u"Lunas"_qs;
    return t;
}

qint64 saveSalesReturn(Database &db, const PurchaseContext &ctx, const SalesReturnDocument &doc)
{
    // The lines are checked before the transaction opens, so a refused return touches nothing.
    if (const auto refusal = returnRefusal(doc.lines))
        throw PurchaseError(*refusal);
    Transaction transaction(db);
    // This locks the sale header. When there is no current sale, the throw leaves the transaction
    // uncommitted.
    if (!lockCurrentDocument(db, u"select nojual from tjual_m where nojual=:n"_qs, doc.nojual))
        throw PurchaseError(u"Nomor Jual tidak ditemukan!"_qs);
    // The returnable quantities are locked per line and indexed like doc.lines; returnable[i]
    // below relies on that order.
    const QList<Money> returnable = lockReturnable(db, SalesReturnKind, doc.nojual, doc.lines);
    // The sums are read before any sale line is marked, and then handed to updateSaleSummary at
    // the end.
    const SaleLineSums summed = saleLineSums(db, doc.nojual);
    // Shipping, donation and paid are zero here; only remaining, returned and cost are used. The
    // header's payment word comes from doc.paymentType.
    const SalesReturnTotals totals = salesReturnTotals(doc.lines, {}, {}, {});
    const qint64 number = nextReturnNumber(db, SalesReturnKind);
    // One timestamp serves as both the header's time and the central edit time.
    const QDateTime now = Clock::now();
    writeReturnHeader(db, ctx, SalesReturnKind,
                      {number, doc.nojual, doc.tglreturn, now, totals.returned},
                      ownHeader(doc, now, totals));
    lowerSaleValue(db, ctx, doc.nojual, totals.returned);
    for (int i = 0; i < doc.lines.size(); ++i) {
        const ReturnLine &line = doc.lines[i];
        // Each line's value is rounded in the same way as in the totals, so the lines add up to
        // the header's nilaireturn.
        const Money returned = salesReturnValues(line).returned.rounded(0);
        // A line with nothing returned leaves its sale line alone, but it still moves stock and is
        // written as a return line.
        if (!line.direturn.isZero())
            markSaleLine(db, ctx, doc.nojual, line, returned);
        const Money sa =
            moveReturnStock(db, ctx, line.kodebrg, line.direturn * line.kali, StockTarget::Shop);
        writeReturnLine(db, ctx, SalesReturnKind, number, i + 1, line, returnable[i], sa,
                        ownLine(line, returned));
    }
    updateSaleSummary(db, doc.nojual, summed);
    snapshotReturnStock(db, SalesReturnKind, number);
    transaction.commit();
    return number;
}
