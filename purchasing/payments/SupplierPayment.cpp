/*
 * Reads a purchase for the payment dialog and records one supplier payment against it. savePayment
 * refuses an amount of 0 or less before any transaction starts, then runs writePayment inside
 * runSave. writePayment locks the purchase header, checks its status and balance, raises
 * nilaibayar and sets the payment type, then inserts the payment row with the next id. Every local
 * write is paired with a statement passed to ctx.queue that carries the central values.
 */
#include "SupplierPayment.h"

#include "Clock.h"
#include "Database.h"
#include "NumberFloors.h"
#include "PurchaseDocuments.h"
#include "PurchaseMath.h"
#include "RowWrite.h"
#include "Quoted.h"
#include "SaveRun.h"

std::optional<PurchaseToPay> readPurchaseToPay(Database &db, qint64 nobeli)
{
    // The left join keeps a purchase whose supplier row is gone; its supplier name then reads as
    // an empty string.
    QSqlQuery q = db.exec(u"select b.namasupplier,a.tglbeli,a.ttl,a.nilaibayar,a.sts from tbeli_m a "
                          "left join tsupplier b on a.kodesupplier=b.kodesupplier "
                          "where a.nobeli=:n"_qs,
                          {{u":n"_qs, nobeli}});
    // No row means no purchase of that number, and the caller gets nullopt.
    if (!q.next())
        return std::nullopt;
    return PurchaseToPay{nobeli,
                         q.value(0).toString(),
                         db.dialect().readDate(q.value(1)),
                         Money::fromVariant(q.value(2)),
                         Money::fromVariant(q.value(3)),
                         q.value(4).toString()};
}

namespace {

SavedPayment writePayment(Database &db, const PurchaseContext &ctx, qint64 nobeli, QDate paidOn,
                          Money amount)
{
    const Dialect &d = db.dialect();
    const Binds key{{u":n"_qs, nobeli}};
    // The header is read with the dialect's lock clause, so the total and paid amount used below
    // cannot change between this read and the update.
    QSqlQuery q = db.exec(
        u"select ttl,nilaibayar,sts from tbeli_m where nobeli=:n"_qs + d.forUpdate(), key);
    if (!q.next())
        throw PurchaseError(u"Nomor Beli tidak ditemukan!"_qs);
    const QString status = q.value(2).toString();
    if (status == StatusEdited || status == StatusCancelled)
        throw PurchaseError(
            QStringLiteral("Pembelian No. %1 sudah diedit atau dibatalkan, tidak bisa dibayar!")
                .arg(nobeli));
    const Money total = Money::fromVariant(q.value(0));
    const Money paidBefore = Money::fromVariant(q.value(1));
    // A purchase with nothing still owed is refused before any write, so a second payment on a
    // settled purchase throws instead of overpaying it.
    if (stillOwed(total, paidBefore).isZero())
        throw PurchaseError(
            QStringLiteral("Pembayaran Nomor Beli \"%1\" Sudah Lunas!").arg(nobeli));
    // Example: total 100000, paid before 40000 and amount 30000 give paid 70000, debtBefore -60000
    // and remaining -30000; both balances stay negative while something is owed.
    const Money paid = paidBefore + amount;
    SavedPayment saved;
    saved.debtBefore = paidBefore - total;
    saved.remaining = paid - total;
    saved.paymentType = paymentTypeFor(total, paid);
    const QString centralNumber = ctx.central(QString::number(nobeli));

    db.execute(u"update tbeli_m set nilaibayar=:b,tipebayar=:t where nobeli=:n"_qs,
               {{u":b"_qs, paid.toVariant()}, {u":t"_qs, saved.paymentType}, key[0]});
    ctx.queue(QStringLiteral("update tbeli_m set nilaibayar=%1,tipebayar=%2 where nobeli=%3")
                  .arg(quoted(paid.toSqlText()), quoted(saved.paymentType),
                       quoted(centralNumber)));

    // An empty table makes max(id) null, which toLongLong reads as 0; the new id is one more than
    // what aboveFloor returns for that locked maximum.
    saved.id = aboveFloor(db, u"tbayarbeli"_qs, u"id"_qs,
                          db.scalar(u"select max(id) from tbayarbeli"_qs + d.forUpdate())
                              .toLongLong())
               + 1;
    // Each column is given its local value and, where it differs, a central one: numbers and the
    // user go through ctx.central, and dates go through centralDate.
    RowWrite row;
    row.localOnly(u"id"_qs, saved.id);
    row.centralOnly(u"id"_qs, ctx.central(QString::number(saved.id)));
    row.localOnly(u"nobeli"_qs, nobeli);
    row.centralOnly(u"nobeli"_qs, centralNumber);
    row.localOnly(u"tglbayar"_qs, d.date(paidOn));
    row.centralOnly(u"tglbayar"_qs, centralDate(paidOn));
    row.localOnly(u"tgledit"_qs, d.dateTime(Clock::now()));
    row.set(u"hutang"_qs, saved.debtBefore);
    row.set(u"bayar"_qs, amount);
    row.set(u"sisa"_qs, saved.remaining);
    row.localOnly(u"userid"_qs, ctx.userId);
    row.centralOnly(u"userid"_qs, ctx.central(ctx.userId));
    row.set(u"host"_qs, ctx.hostId);
    // The central purge finds a branch's payments by their purchase number.
    row.centralOnly(u"nomor"_qs, QString::number(nobeli));
    row.centralOnly(u"kodecabang"_qs, ctx.branchCode);
    insertRow(db, ctx.queue, u"tbayarbeli"_qs, row);
    return saved;
}

} // namespace

SavedPayment savePayment(Database &db, const PurchaseContext &ctx, qint64 nobeli, QDate paidOn,
                         Money amount)
{
    if (amount <= Money(0))
        throw PurchaseError(u"Nilai Bayar masih kosong!"_qs);
    // The counter, then the purchase header, then its payment rows, as every save of what is
    // owed takes them.
    return runSave(db, [&] { return writePayment(db, ctx, nobeli, paidOn, amount); });
}
