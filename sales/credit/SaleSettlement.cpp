/*
 * Settles several of one member's credit sales as one collection. settleSales validates the
 * request before any transaction. Then, inside one runSave, it takes a collection id, draws the
 * member's deposit when paying from it, pays each nonzero line through paySale and books any
 * discount as an expense. Locks are taken member first, then sales in line order.
 */
#include "SaleSettlement.h"

#include "Database.h"
#include "MemberBalances.h"
#include "NumberFloors.h"
#include "RowWrite.h"
#include "SaveRun.h"

namespace {

void check(const Settlement &s)
{
    for (const SettlementLine &line : s.lines) {
        if (line.amount.isNegative())
            throw DocumentRefused(QStringLiteral("Nilai bayar tidak boleh negatif!"));
    }
    if (s.discount.isNegative())
        throw DocumentRefused(QStringLiteral("Diskon tidak boleh negatif!"));
    const Money total = settlementTotal(s);
    // A zero total covers both an empty list and lines that are all 0.
    if (total.isZero())
        throw DocumentRefused(QStringLiteral("Belum ada piutang yang dipilih!"));
    // A discount equal to the total is allowed and leaves nothing due.
    if (s.discount > total)
        throw DocumentRefused(QStringLiteral("Diskon tidak boleh lebih besar dari Total Bayar!"));
}

// The deposit pays what is left after the discount; the member's row stays locked.
Money takeDeposit(const StockContext &ctx, const Settlement &s, qint64 id)
{
    // E.g. lines of 500,000 and 300,000 with a 50,000 discount draw 750,000 from the deposit.
    const Money due = settlementTotal(s) - s.discount;
    // The deposit sits in the member's email column. Coalesce turns a null into 0, so an invalid
    // result can only mean there is no member row.
    const QVariant balance =
        ctx.db.scalar(QStringLiteral("select coalesce(email,0) from tmember where idmember=:id")
                          + ctx.db.dialect().forUpdate(),
                      {{QStringLiteral(":id"), s.memberId}});
    if (!balance.isValid())
        throw DocumentRefused(QStringLiteral("ID Member tidak terdaftar!"));
    if (Money::fromVariant(balance) < due)
        throw DocumentRefused(QStringLiteral("Saldo Tersedia hanya Rp ")
                              + Money::fromVariant(balance).toDisplay());
    // moveDeposit is given 0 and the amount due, with a note naming the collection. The balance it
    // returns is also queued for the central copy under the member's central id.
    const Money after = moveDeposit(ctx, s.memberId, s.memberName, Money(), due,
                                    QStringLiteral("PELUNASAN PIUTANG : %1").arg(id));
    queueUpdate(ctx.copy, QStringLiteral("tmember"),
                {{QStringLiteral("email"), after.toSqlText()},
                 {QStringLiteral("idmember"), ctx.central(s.memberId)}},
                QStringLiteral("idmember"));
    return after;
}

qint64 bookDiscount(const StockContext &ctx, const Settlement &s, qint64 id)
{
    const Dialect &d = ctx.db.dialect();
    // The expense id is taken like a payment id: the highest id read under lock, passed through
    // aboveFloor, plus one.
    const qint64 expenseId =
        aboveFloor(ctx.db, QStringLiteral("tpengeluaran"), QStringLiteral("id"),
                   ctx.db.scalar(QStringLiteral("select max(id) from tpengeluaran") + d.forUpdate())
                       .toLongLong())
        + 1;
    RowWrite row;
    row.localOnly(QStringLiteral("id"), expenseId);
    row.centralOnly(QStringLiteral("id"), ctx.central(QString::number(expenseId)));
    row.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    row.set(QStringLiteral("keperluan"), QStringLiteral("Diskon Pelunasan"));
    row.set(QStringLiteral("kategori"), QStringLiteral("Diskon"));
    row.set(QStringLiteral("nilai"), s.discount);
    row.localOnly(QStringLiteral("tanggal"), d.date(s.paidOn));
    row.centralOnly(QStringLiteral("tanggal"), centralDate(s.paidOn));
    row.localOnly(QStringLiteral("tgledit"), d.dateTime(ctx.now));
    row.centralOnly(QStringLiteral("tgledit"), centralDateTime(ctx.now));
    row.localOnly(QStringLiteral("userid"), ctx.userId);
    row.centralOnly(QStringLiteral("userid"), ctx.central(ctx.userId));
    row.set(QStringLiteral("host"), ctx.hostId);
    // idbayar ties the discount expense back to its collection.
    row.localOnly(QStringLiteral("idbayar"), id);
    row.centralOnly(QStringLiteral("idbayar"), ctx.central(QString::number(id)));
    insertRow(ctx.db, ctx.copy, QStringLiteral("tpengeluaran"), row);
    return expenseId;
}

} // namespace

Money settlementTotal(const Settlement &settlement)
{
    Money total;
    for (const SettlementLine &line : settlement.lines)
        total += line.amount;
    return total;
}

SavedSettlement settleSales(const StockContext &ctx, const Settlement &s)
{
    check(s);
    return runSave(ctx.db, [&] {
        SavedSettlement saved;
        saved.id = nextPaymentId(ctx.db);
        // The member's row is locked before the sales, as the sale's save does.
        if (s.method == DepositMethod)
            saved.depositAfter = takeDeposit(ctx, s, saved.id);
        // The collection id is also the first paid sale's payment id, and each later sale takes
        // the next id.
        qint64 paymentId = saved.id;
        for (const SettlementLine &line : s.lines) {
            // Skipping lines of 0 means an id is used only by a sale that is actually paid.
            if (line.amount.isZero())
                continue;
            const std::optional<CreditSale> sale = lockCreditSale(ctx.db, line.number);
            // A missing sale or one of another member aborts the whole transaction, the deposit
            // draw included.
            if (!sale || sale->memberId != s.memberId)
                throw DocumentRefused(
                    QStringLiteral("Nomor Jual %1 bukan piutang member ini!").arg(line.number));
            // Settlements keep the stored fee; only instalments recompute it. The method, such as
            // TUNAI, becomes the payment line's ket.
            saved.sales << paySale(ctx, *sale, saved.id, paymentId++, s.paidOn, line.amount,
                                   sale->fine, s.method);
        }
        if (s.discount > Money())
            saved.expenseId = bookDiscount(ctx, s, saved.id);
        return saved;
    });
}
