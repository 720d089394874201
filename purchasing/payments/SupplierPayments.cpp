#include "SupplierPayments.h"

#include "Database.h"
#include "PurchaseMath.h"
#include "Quoted.h"
#include "SaveRun.h"

namespace {

void removePayment(Database &db, const PurchaseContext &ctx, qint64 id)
{
    const QString lock = db.dialect().forUpdate();
    const Binds paymentKey{{u":i"_qs, id}};
    // Every writer of payments holds the counter: the purchase read here stays the payment's.
    const qint64 number =
        db.scalar(u"select nobeli from tbayarbeli where id=:i"_qs, paymentKey).toLongLong();
    // The header before its payment rows, as a payment and an edit of the purchase take them.
    QSqlQuery purchase = db.exec(u"select nilaibayar,ttl from tbeli_m where nobeli=:n"_qs + lock,
                                 {{u":n"_qs, number}});
    QSqlQuery payment = db.exec(u"select bayar from tbayarbeli where id=:i"_qs + lock, paymentKey);
    if (!payment.next())
        throw PurchaseError(QStringLiteral("Pembayaran ID %1 sudah tidak ada!").arg(id));
    const Money amount = Money::fromVariant(payment.value(0));
    const QString centralNumber = quoted(ctx.central(QString::number(number)));

    if (purchase.next()) {
        const Money paid = Money::fromVariant(purchase.value(0)) - amount;
        const Money net = Money::fromVariant(purchase.value(1));
        db.execute(u"update tbeli_m set nilaibayar=:p where nobeli=:n"_qs,
                   {{u":p"_qs, paid.toVariant()}, {u":n"_qs, number}});
        ctx.queue(QStringLiteral("update tbeli_m set nilaibayar=%1 where nobeli=%2")
                      .arg(quoted(paid.toSqlText()), centralNumber));
        if (stillOwed(net, paid) > Money()) {
            db.execute(u"update tbeli_m set tipebayar='Tempo' where nobeli=:n"_qs,
                       {{u":n"_qs, number}});
            ctx.queue(QStringLiteral("update tbeli_m set tipebayar=%1 where nobeli=%2")
                          .arg(quoted(u"Tempo"_qs), centralNumber));
        }
    }
    db.execute(u"delete from tbayarbeli where id=:i"_qs, paymentKey);
    ctx.queue(QStringLiteral("delete from tbayarbeli where id=%1")
                  .arg(quoted(ctx.central(QString::number(id)))));
}

} // namespace

void cancelSupplierPayment(Database &db, const PurchaseContext &ctx, qint64 id)
{
    // The counter, then the purchase header, then its payment rows, as every save of what is
    // owed takes them.
    runSave(db, [&] { removePayment(db, ctx, id); });
}
