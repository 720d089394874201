/*
 * Reverses a receivable payment inside runSave. The payment record is locked, its collection
 * found, and every record of that collection read under lock. Each paid sale has its paid amount
 * lowered and any deposit taken is returned to the member. Then the payment lines, the discount
 * expense and the payment records are deleted. Each write is repeated through ctx.copy as SQL text
 * keyed by ctx.central, so the local and central rows change together.
 */
#include "CollectionDelete.h"

#include "CreditSale.h"
#include "Database.h"
#include "MemberBalances.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaleDocument.h" // DepositMethod
#include "SaveRun.h"

#include <QSqlQuery>

namespace {

struct Part {
    qint64 number = 0;
    Money amount;
};

void lowerSale(const StockContext &ctx, const Part &part)
{
    const std::optional<CreditSale> sale = lockCreditSale(ctx.db, part.number);
    if (!sale)
        return;
    // Example: a sale charged 500000 with no fine and paid 500000 loses a part of 200000. That
    // leaves 300000 paid and 200000 owed, so the sale goes back to "Tempo".
    const Money paid = sale->paid - part.amount;
    const Binds key{{QStringLiteral(":n"), part.number}};
    const QString centralNumber = quoted(ctx.central(QString::number(part.number)));
    ctx.db.execute(QStringLiteral("update tjual_m set nilaibayar=:p where nojual=:n"),
                   {{QStringLiteral(":p"), paid.toVariant()}, key.first()});
    ctx.copy(QStringLiteral("update tjual_m set nilaibayar=%1 where nojual=%2")
                 .arg(quoted(paid.toSqlText()), centralNumber));
    if (sale->charged + sale->fine - paid > Money()) {
        ctx.db.execute(QStringLiteral("update tjual_m set tipebayar='Tempo' where nojual=:n"), key);
        ctx.copy(QStringLiteral("update tjual_m set tipebayar=%1 where nojual=%2")
                     .arg(quoted(QStringLiteral("Tempo")), centralNumber));
    }
}

Money sum(const StockContext &ctx, const QString &sql, const Binds &binds)
{
    return Money::fromVariant(ctx.db.scalar(sql, binds));
}

// What the collection took from the deposit: its "SALDO" lines less its discount.
void refundDeposit(const StockContext &ctx, qint64 collection, qint64 number)
{
    const Binds key{{QStringLiteral(":c"), collection}};
    // Example: deposit lines of 150000 and a discount expense of 10000 give a refund of 140000; a
    // result at or below 0 refunds nothing.
    const Money taken =
        sum(ctx, QStringLiteral("select sum(nilai) from tjualbayar where idbayar=:c and ket=:k"),
            {key.first(), {QStringLiteral(":k"), DepositMethod}})
        - sum(ctx, QStringLiteral("select sum(nilai) from tpengeluaran where idbayar=:c"), key);
    if (taken <= Money())
        return;
    QSqlQuery q = ctx.db.exec(QStringLiteral("select a.idmember,b.namamember from tjual_m a "
                                             "left join tmember b on a.idmember=b.idmember "
                                             "where a.nojual=:n"),
                              {{QStringLiteral(":n"), number}});
    if (!q.next())
        return;
    const QString member = q.value(0).toString();
    // The balance that moveDeposit gives back is sent to the central member row through its email
    // column.
    const Money after = moveDeposit(ctx, member, q.value(1).toString(), taken, Money(),
                                    QStringLiteral("BATAL PELUNASAN PIUTANG : %1").arg(collection));
    queueUpdate(ctx.copy, QStringLiteral("tmember"),
                {{QStringLiteral("email"), after.toSqlText()},
                 {QStringLiteral("idmember"), ctx.central(member)}},
                QStringLiteral("idmember"));
}

void deleteRows(const StockContext &ctx, const QString &table, const QString &column, qint64 key)
{
    ctx.db.execute(QStringLiteral("delete from %1 where %2=:k").arg(table, column),
                   {{QStringLiteral(":k"), key}});
    ctx.copy(QStringLiteral("delete from %1 where %2=%3")
                 .arg(table, column, quoted(ctx.central(QString::number(key)))));
}

} // namespace

void deleteCollection(const StockContext &ctx, qint64 paymentId)
{
    runSave(ctx.db, [&] {
        const QString lock = ctx.db.dialect().forUpdate();
        const QVariant collectionValue = ctx.db.scalar(
            QStringLiteral("select coalesce(idbayar,0) from tbayarjual where id=:i") + lock,
            {{QStringLiteral(":i"), paymentId}});
        // An invalid value means no record has that id, so the deletion is refused. coalesce turns
        // a null idbayar into 0, so such a record is handled alone by its id.
        if (!collectionValue.isValid())
            throw DocumentRefused(
                QStringLiteral("Pembayaran ID %1 sudah tidak ada!").arg(paymentId));
        const qint64 collection = collectionValue.toLongLong();
        const QString column = collection > 0 ? QStringLiteral("idbayar") : QStringLiteral("id");
        const qint64 key = collection > 0 ? collection : paymentId;
        QSqlQuery rows = ctx.db.exec(
            QStringLiteral("select nojual,bayar from tbayarjual where %1=:k order by id")
                    .arg(column)
                + lock,
            {{QStringLiteral(":k"), key}});
        QList<Part> parts;
        while (rows.next())
            parts << Part{rows.value(0).toLongLong(), Money::fromVariant(rows.value(1))};
        for (const Part &part : parts)
            lowerSale(ctx, part);
        if (collection > 0) {
            // The locked record itself carries this idbayar, so parts is never empty here, and the
            // member comes from the first sale. The refund runs before tjualbayar is deleted
            // because it sums those lines.
            refundDeposit(ctx, collection, parts.first().number);
            deleteRows(ctx, QStringLiteral("tjualbayar"), column, key);
            deleteRows(ctx, QStringLiteral("tpengeluaran"), column, key);
        }
        deleteRows(ctx, QStringLiteral("tbayarjual"), column, key);
    });
}

QList<qint64> collectionSales(Database &db, qint64 paymentId)
{
    // Joins the record to every record with the same id or the same collection id, so the list
    // holds the sale numbers in record order.
    QSqlQuery q = db.exec(QStringLiteral("select b.nojual from tbayarjual a join tbayarjual b on "
                                         "b.id=a.id or b.idbayar=a.idbayar where a.id=:i "
                                         "order by b.id"),
                          {{QStringLiteral(":i"), paymentId}});
    QList<qint64> numbers;
    while (q.next())
        numbers << q.value(0).toLongLong();
    return numbers;
}
