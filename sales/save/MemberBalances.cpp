/*
 * Moves and reads a member's deposit, held in tmember.email, and points inside the caller's
 * transaction. moveDeposit changes the balance relatively, reads it back and writes a thistorydep
 * row with local and central field values. copyMemberBalances then reads the stored points,
 * kelpoin and deposit and queues them to the central member row through ctx.copy.
 */
#include "MemberBalances.h"

#include "Database.h"
#include "RowWrite.h"
#include "SharedHelpers.h"

#include <QSqlQuery>

Money depositBalance(const StockContext &ctx, const QString &memberId)
{
    return Money::fromVariant(
        ctx.db.scalar(QStringLiteral("select email from tmember where idmember=:id"),
                      {{QStringLiteral(":id"), memberId}}));
}

Money moveDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                  Money in, Money out, const QString &ket)
{
    // In SQL, the update adds in minus out to the stored value instead of writing a total computed
    // here; e.g. in 0 and out 25,000 lower it by 25,000.
    ctx.db.execute(
        QStringLiteral("update tmember set email=email+:d where idmember=:id"),
        {{QStringLiteral(":d"), (in - out).toVariant()}, {QStringLiteral(":id"), memberId}});
    // The balance is read back after the update, so the history's saldo and the returned value
    // show the stored result.
    const Money balance = depositBalance(ctx, memberId);
    const qint64 id = nextDepositHistoryId(ctx.db);
    const Dialect &d = ctx.db.dialect();
    // Fields set with localOnly and centralOnly take different values in the local row and the
    // central copy: id, member and user pass through ctx.central, and date and time get central
    // forms. Fields set with set take one value for both.
    RowWrite r;
    r.localOnly(QStringLiteral("id"), id);
    r.centralOnly(QStringLiteral("id"), ctx.central(QString::number(id)));
    r.localOnly(QStringLiteral("tgl"), d.date(ctx.now.date()));
    r.centralOnly(QStringLiteral("tgl"), centralDate(ctx.now.date()));
    r.localOnly(QStringLiteral("jam"), d.timeOfDay(ctx.now));
    r.centralOnly(QStringLiteral("jam"), ctx.now.toString(QStringLiteral("hh:mm:ss")));
    r.localOnly(QStringLiteral("idmember"), memberId);
    r.centralOnly(QStringLiteral("idmember"), ctx.central(memberId));
    r.set(QStringLiteral("namamember"), memberName);
    r.set(QStringLiteral("masuk"), in);
    r.set(QStringLiteral("keluar"), out);
    r.set(QStringLiteral("saldo"), balance);
    r.set(QStringLiteral("ket"), ket);
    r.localOnly(QStringLiteral("userid"), ctx.userId);
    r.centralOnly(QStringLiteral("userid"), ctx.central(ctx.userId));
    r.centralOnly(QStringLiteral("kodecabang"), ctx.branch);
    // The history row goes to thistorydep through insertRow with ctx.copy, the same copy queue
    // copyMemberBalances uses.
    insertRow(ctx.db, ctx.copy, QStringLiteral("thistorydep"), r);
    return balance;
}

MemberBalances copyMemberBalances(const StockContext &ctx, const QString &memberId)
{
    QSqlQuery q =
        ctx.db.exec(QStringLiteral("select poin,kelpoin,email from tmember where idmember=:id"),
                    {{QStringLiteral(":id"), memberId}});
    q.next();
    const MemberBalances b{Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)),
                           Money::fromVariant(q.value(2))};
    // The three totals go as SQL text keyed by the member's central id, so the central row takes
    // the local values as they stand instead of repeating the relative moves.
    const NamedValues member{{QStringLiteral("poin"), b.points.toSqlText()},
                             {QStringLiteral("kelpoin"), b.pointMultiple.toSqlText()},
                             {QStringLiteral("email"), b.deposit.toSqlText()},
                             {QStringLiteral("idmember"), ctx.central(memberId)}};
    queueUpdate(ctx.copy, QStringLiteral("tmember"), member, QStringLiteral("idmember"));
    return b;
}
