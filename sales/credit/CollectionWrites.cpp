/*
 * Writes one sale's share of a credit collection. paySale checks the locked sale, works out what
 * is owed before and after, then updates the sale row, inserts a payment line into tjualbayar and
 * inserts a payment record into tbayarjual. Each write goes to the local database and also,
 * through ctx.copy, as a statement for the central copy: keys pass through ctx.central and the
 * branch code is added centrally. nextPaymentId hands out the ids. Callers run it and paySale
 * inside one transaction, so the locked max(id) read and the inserts that follow stay together.
 */
#include "CollectionWrites.h"

#include "Database.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "RowWrite.h"

namespace {

// Stored in tipebayar: Lunas when nothing is left owing, Tempo otherwise.
const QString Paid = QStringLiteral("Lunas");
const QString Owing = QStringLiteral("Tempo");

// Sets the sale's running paid total, payment type and fee twice: locally with bound parameters,
// and as a quoted text statement for the central copy that names the sale by its central key.
void updateSale(const StockContext &ctx, qint64 number, Money paid, const QString &type, Money fine)
{
    ctx.db.execute(QStringLiteral("update tjual_m set nilaibayar=:b,tipebayar=:t,denda=:d "
                                  "where nojual=:n"),
                   {{QStringLiteral(":b"), paid.toVariant()},
                    {QStringLiteral(":t"), type},
                    {QStringLiteral(":d"), fine.toVariant()},
                    {QStringLiteral(":n"), number}});
    ctx.copy(
        QStringLiteral("update tjual_m set nilaibayar=%1,tipebayar=%2,denda=%3 where nojual=%4")
            .arg(quoted(paid.toSqlText()), quoted(type), quoted(fine.toSqlText()),
                 quoted(ctx.central(QString::number(number)))));
}

// The columns every row of a collection shares: its sale and its collection.
void keyed(RowWrite &row, const StockContext &ctx, qint64 number, qint64 collectionId)
{
    // Locally the sale and the collection keep their plain numbers. Centrally they go through
    // ctx.central, with the plain sale number also kept in nomor and the branch code added.
    row.localOnly(QStringLiteral("nojual"), number);
    row.centralOnly(QStringLiteral("nojual"), ctx.central(QString::number(number)));
    row.centralOnly(QStringLiteral("nomor"), QString::number(number));
    row.localOnly(QStringLiteral("idbayar"), collectionId);
    row.centralOnly(QStringLiteral("idbayar"), ctx.central(QString::number(collectionId)));
    row.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
}

void writePaymentLine(const StockContext &ctx, qint64 number, qint64 collectionId, Money amount,
                      const QString &method)
{
    RowWrite line;
    keyed(line, ctx, number, collectionId);
    line.set(QStringLiteral("nilai"), amount);
    line.set(QStringLiteral("ket"), method);
    line.localOnly(QStringLiteral("ts"), ctx.db.dialect().dateTime(ctx.now));
    insertRow(ctx.db, ctx.copy, QStringLiteral("tjualbayar"), line);
}

// The record stores hutang, bayar and sisa exactly as paySale worked them out, so it shows the
// balance at the moment of this payment.
void writePaymentRecord(const StockContext &ctx, const PaidSale &paid, qint64 collectionId,
                        QDate paidOn)
{
    const Dialect &d = ctx.db.dialect();
    RowWrite row;
    row.localOnly(QStringLiteral("id"), paid.paymentId);
    row.centralOnly(QStringLiteral("id"), ctx.central(QString::number(paid.paymentId)));
    keyed(row, ctx, paid.number, collectionId);
    row.localOnly(QStringLiteral("tglbayar"), d.date(paidOn));
    row.centralOnly(QStringLiteral("tglbayar"), centralDate(paidOn));
    row.localOnly(QStringLiteral("tgledit"), d.dateTime(ctx.now));
    row.set(QStringLiteral("hutang"), paid.owedBefore);
    row.set(QStringLiteral("bayar"), paid.amount);
    row.set(QStringLiteral("sisa"), paid.owedAfter);
    row.localOnly(QStringLiteral("userid"), ctx.userId);
    row.centralOnly(QStringLiteral("userid"), ctx.central(ctx.userId));
    row.set(QStringLiteral("host"), ctx.hostId);
    insertRow(ctx.db, ctx.copy, QStringLiteral("tbayarjual"), row);
}

} // namespace

qint64 nextPaymentId(Database &db)
{
    // The highest id is read with the dialect's lock suffix so concurrent collections wait rather
    // than share an id. An empty table gives a null, which toLongLong turns into 0.
    const qint64 highest =
        db.scalar(QStringLiteral("select max(id) from tbayarjual") + db.dialect().forUpdate())
            .toLongLong();
    return aboveFloor(db, QStringLiteral("tbayarjual"), QStringLiteral("id"), highest) + 1;
}

PaidSale paySale(const StockContext &ctx, const CreditSale &locked, qint64 collectionId,
                 qint64 paymentId, QDate paidOn, Money amount, Money fine, const QString &method)
{
    // A replaced or cancelled sale is refused before anything is written.
    if (locked.replaced())
        throw DocumentRefused(
            QStringLiteral("Penjualan No. %1 sudah diedit atau dibatalkan, tidak bisa dibayar!")
                .arg(locked.number));
    if (amount <= Money())
        throw DocumentRefused(QStringLiteral("Nilai Bayar masih kosong!"));
    PaidSale paid;
    paid.number = locked.number;
    paid.paymentId = paymentId;
    paid.amount = amount;
    // Uses the fine passed in, not the stored one. E.g. charged 1,000,000, fine 20,000 and paid
    // 300,000 gives 720,000 owed before.
    paid.owedBefore = locked.charged + fine - locked.paid;
    // An amount equal to what is owed is allowed. The message shows the owed figure clamped at 0,
    // so a sale already overpaid never shows a negative balance.
    if (amount > paid.owedBefore)
        throw DocumentRefused(
            QStringLiteral("Nilai Bayar Rp %1 melebihi sisa piutang Nomor Jual %2 (Rp %3)!")
                .arg(amount.toDisplay(), QString::number(locked.number),
                     std::max(paid.owedBefore, Money()).toDisplay()));
    paid.owedAfter = paid.owedBefore - amount;
    // E.g. owed 720,000 and paid 500,000 leaves 220,000, which is Tempo; paying the full 720,000
    // leaves 0, which is Lunas.
    paid.paymentType = paid.owedAfter > Money() ? Owing : Paid;
    // nilaibayar becomes the locked paid figure plus this amount, so the lock taken by the caller
    // must still hold. The fee passed in replaces the stored denda.
    updateSale(ctx, locked.number, locked.paid + amount, paid.paymentType, fine);
    writePaymentLine(ctx, locked.number, collectionId, amount, method);
    writePaymentRecord(ctx, paid, collectionId, paidOn);
    return paid;
}
