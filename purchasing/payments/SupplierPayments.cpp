#include "SupplierPayments.h"

#include "Database.h"
#include "PurchaseMath.h"
#include "Quoted.h"
#include "Transaction.h"

void cancelSupplierPayment(Database &db, const PurchaseContext &ctx, qint64 id)
{
    Transaction transaction(db);
    const QString lock = db.dialect().forUpdate();
    QSqlQuery payment =
        db.exec(u"select nobeli,bayar from tbayarbeli where id=:i"_qs + lock, {{u":i"_qs, id}});
    if (!payment.next())
        throw PurchaseError(QStringLiteral("Pembayaran ID %1 sudah tidak ada!").arg(id));
    const qint64 number = payment.value(0).toLongLong();
    const Money amount = Money::fromVariant(payment.value(1));
    const QString centralNumber = quoted(ctx.central(QString::number(number)));

    QSqlQuery purchase = db.exec(u"select nilaibayar,ttl from tbeli_m where nobeli=:n"_qs + lock,
                                 {{u":n"_qs, number}});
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
    db.execute(u"delete from tbayarbeli where id=:i"_qs, {{u":i"_qs, id}});
    ctx.queue(QStringLiteral("delete from tbayarbeli where id=%1")
                  .arg(quoted(ctx.central(QString::number(id)))));
    transaction.commit();
}
