#include "SalesReturn.h"

#include "Clock.h"
#include "Database.h"
#include "DocumentVersion.h"
#include "RowWrite.h"
#include "Quoted.h"
#include "Transaction.h"

namespace {

const QString CurrentSale = u" and "_qs + notReplacedOrCancelled(u"sts"_qs);

QString central(const PurchaseContext &ctx, qint64 number)
{
    return ctx.central(QString::number(number));
}

// Lowers the sale's value by what is returned and queues the value read back.
void lowerSaleValue(Database &db, const PurchaseContext &ctx, qint64 nojual, Money returned)
{
    const Binds key{{u":n"_qs, nojual}};
    db.execute(u"update tjual_m set nilaijual=nilaijual-:v where nojual=:n"_qs,
               {{u":v"_qs, returned.toVariant()}, key[0]});
    const Money value =
        Money::fromVariant(db.scalar(u"select nilaijual from tjual_m where nojual=:n"_qs, key));
    ctx.queue(QStringLiteral("update tjual_m set nilaijual=%1 where nojual=%2")
                  .arg(quoted(value.toSqlText()), quoted(central(ctx, nojual))));
}

// Marks the sale line with what came back and queues the line's new figures by the key its
// central copy was written with.
void markSaleLine(Database &db, const PurchaseContext &ctx, qint64 nojual, const ReturnLine &line,
                  Money returned)
{
    const Binds key{{u":i"_qs, line.sourceId}};
    db.execute(u"update tjual_d set direturn=direturn+:a,total=total-:r where id=:i"_qs,
               {{u":a"_qs, line.direturn.toVariant()}, {u":r"_qs, returned.toVariant()}, key[0]});
    QSqlQuery q = db.exec(u"select direturn,total from tjual_d where id=:i"_qs, key);
    q.next();
    ctx.queue(QStringLiteral("update tjual_d set direturn=%1,total=%2 where id=%3")
                  .arg(quoted(Money::fromVariant(q.value(0)).toSqlText()),
                       quoted(Money::fromVariant(q.value(1)).toSqlText()),
                       quoted(ctx.central(QStringLiteral("%1-%2").arg(nojual).arg(line.position)))));
}

void writeHeader(Database &db, const PurchaseContext &ctx, const SalesReturnDocument &doc,
                 qint64 number, const SalesReturnTotals &totals)
{
    const Dialect &d = db.dialect();
    const QDateTime now = Clock::now();
    RowWrite h;
    h.localOnly(u"noreturn"_qs, number);
    h.centralOnly(u"noreturn"_qs, central(ctx, number));
    h.localOnly(u"nojual"_qs, doc.nojual);
    h.centralOnly(u"nojual"_qs, central(ctx, doc.nojual));
    h.localOnly(u"tglreturn"_qs, d.dateTime(doc.tglreturn));
    h.centralOnly(u"tglreturn"_qs, centralDate(doc.tglreturn.date()));
    h.localOnly(u"tgledit"_qs, d.dateTime(now));
    h.centralOnly(u"tgledit"_qs, centralDateTime(now));
    h.set(u"nilaireturn"_qs, totals.returned);
    h.localOnly(u"nilaibeli"_qs, totals.cost.toVariant());
    h.localOnly(u"userid"_qs, ctx.userId);
    h.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    h.set(u"host"_qs, ctx.hostId);
    h.localOnly(u"tb"_qs, doc.paymentType);
    h.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"treturn_jual_m"_qs, h);
}

void writeLine(Database &db, const PurchaseContext &ctx, qint64 number, int counter,
               const ReturnLine &line, Money returnable, Money returned, Money sa)
{
    RowWrite l;
    l.centralOnly(u"id"_qs, ctx.central(QStringLiteral("%1-%2").arg(number).arg(counter)));
    l.localOnly(u"idjual"_qs, line.sourceId);
    l.centralOnly(u"idjual"_qs, ctx.central(QString::number(line.sourceId)));
    l.localOnly(u"noreturn"_qs, number);
    l.centralOnly(u"noreturn"_qs, central(ctx, number));
    l.localOnly(u"kodebrg"_qs, line.kodebrg);
    l.centralOnly(u"kodebrg"_qs, ctx.central(line.kodebrg));
    l.set(u"sa"_qs, sa);
    l.set(u"jumlah"_qs, returnable);
    l.set(u"hargajual"_qs, line.price);
    l.set(u"hargabeli"_qs, line.hargabeli);
    l.set(u"sat"_qs, line.unit);
    l.set(u"kali"_qs, line.kali);
    l.set(u"direturn"_qs, line.direturn);
    l.set(u"ppn"_qs, QString::number(line.ppn.toWhole()));
    l.set(u"total"_qs, returned);
    l.centralOnly(u"nomor"_qs, QString::number(number));
    l.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    l.set(u"keterangan"_qs, line.keterangan);
    insertRow(db, ctx.queue, u"treturn_jual_d"_qs, l);
}

} // namespace

std::optional<SaleForReturn> loadSaleForReturn(Database &db, qint64 nojual)
{
    const Binds key{{u":n"_qs, nojual}};
    QSqlQuery h = db.exec(u"select a.idmember,b.namamember,a.tipebayar,a.tgljual,a.jatuhtempo,"
                          "a.nilaibayar,a.nilaiongkir,a.nilaidonasi from tjual_m a left join "
                          "tmember b on a.idmember=b.idmember where a.nojual=:n"_qs
                              + CurrentSale,
                          key);
    if (!h.next())
        return std::nullopt;
    const Dialect &d = db.dialect();
    SaleForReturn sale{nojual,
                       h.value(0).toString(),
                       h.value(1).toString(),
                       h.value(2).toString(),
                       d.readDate(h.value(3)),
                       d.readDate(h.value(4)),
                       Money::fromVariant(h.value(5)),
                       Money::fromVariant(h.value(6)),
                       Money::fromVariant(h.value(7)),
                       {}};
    QSqlQuery q = db.exec(u"select a.id,a.kodebrg,b.namabrg,a.sat,b.satuan,a.keterangan,a.jumlah,"
                          "a.direturn,a.hargaakhir,a.hargabeli,a.ppn,a.kali from tjual_d a left "
                          "join tm_barang b on a.kodebrg=b.kodebrg where a.nojual=:n "
                          "order by a.id"_qs,
                          key);
    while (q.next()) {
        const auto m = [&](int i) { return Money::fromVariant(q.value(i)); };
        ReturnLine line;
        line.sourceId = q.value(0).toLongLong();
        line.position = int(sale.lines.size()) + 1;
        line.kodebrg = q.value(1).toString();
        line.namabrg = q.value(2).toString();
        line.unit = q.value(3).toString();
        line.baseUnit = q.value(4).toString();
        line.keterangan = q.value(5).toString();
        line.jumlah = m(6) - m(7);
        line.price = m(8);
        line.hargabeli = m(9);
        line.ppn = m(10);
        line.kali = m(11).isZero() ? Money(1) : m(11);
        sale.lines.append(line);
    }
    return sale;
}

Money withLineVat(Money value, Money ppn)
{
    if (ppn <= Money(0))
        return value;
    return (value * (Money(100) + ppn) / Money(100)).rounded(0, Rounding::HalfEven);
}

SalesReturnValues salesReturnValues(const ReturnLine &line)
{
    return {withLineVat((line.jumlah - line.direturn) * line.price, line.ppn),
            withLineVat(line.direturn * line.price, line.ppn), line.direturn * line.hargabeli};
}

SalesReturnTotals salesReturnTotals(const QList<ReturnLine> &lines, Money shipping,
                                    Money donation, Money paid)
{
    SalesReturnTotals t;
    for (const ReturnLine &line : lines) {
        const SalesReturnValues v = salesReturnValues(line);
        t.remaining += v.remaining.rounded(0);
        t.returned += v.returned.rounded(0);
        t.cost += v.cost.rounded(0);
        t.quantity += line.jumlah;
    }
    t.withExtras = t.remaining + shipping + donation;
    t.balance = paid - t.withExtras;
    t.paymentType = t.balance.isNegative() ? u"Tempo"_qs : u"Lunas"_qs;
    return t;
}

qint64 saveSalesReturn(Database &db, const PurchaseContext &ctx, const SalesReturnDocument &doc)
{
    if (const auto refusal = returnRefusal(doc.lines))
        throw PurchaseError(*refusal);
    const Binds key{{u":n"_qs, doc.nojual}};
    Transaction transaction(db);
    if (db.exec(u"select nojual from tjual_m where nojual=:n"_qs + CurrentSale
                    + db.dialect().forUpdate(),
                key)
            .next()
        == false)
        throw PurchaseError(u"Nomor Jual tidak ditemukan!"_qs);
    QList<Money> returnable;
    for (const ReturnLine &line : doc.lines)
        returnable << lockReturnable(db, u"tjual_d"_qs, u"nojual"_qs, doc.nojual, line);
    const SalesReturnTotals totals = salesReturnTotals(doc.lines, {}, {}, {});
    const qint64 number = nextReturnNumber(db, u"treturn_jual_m"_qs);
    writeHeader(db, ctx, doc, number, totals);
    lowerSaleValue(db, ctx, doc.nojual, totals.returned);
    for (int i = 0; i < doc.lines.size(); ++i) {
        const ReturnLine &line = doc.lines[i];
        const Money returned = salesReturnValues(line).returned.rounded(0);
        if (!line.direturn.isZero())
            markSaleLine(db, ctx, doc.nojual, line, returned);
        const Money sa =
            moveReturnStock(db, ctx, line.kodebrg, line.direturn * line.kali, StockTarget::Shop);
        writeLine(db, ctx, number, i + 1, line, returnable[i], returned, sa);
    }
    snapshotReturnStock(db, u"treturn_jual_m"_qs, number);
    transaction.commit();
    return number;
}
