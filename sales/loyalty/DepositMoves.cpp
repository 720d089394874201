/*
 * Moves a member's deposit balance and records the move. The stored balance is changed by in minus
 * out, read back, and written together with the move into the deposit history, with local and
 * central forms of the id, date, time, member and user.
 */
#include "DepositMoves.h"

#include "Database.h"
#include "RowWrite.h"
#include "SharedHelpers.h"
#include "StockPosting.h"

Money moveDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                  Money in, Money out, const QString &ket)
{
    const Binds key{{QStringLiteral(":id"), memberId}};
    // The change is added in SQL rather than from a value read earlier, and the balance is then
    // read back, so saldo records what the row holds, e.g. 200,000 with in 50,000 and out 20,000
    // gives 230,000.
    ctx.db.execute(QStringLiteral("update tmember set email=email+:d where idmember=:id"),
                   {{QStringLiteral(":d"), (in - out).toVariant()}, key.first()});
    const Money balance = Money::fromVariant(
        ctx.db.scalar(QStringLiteral("select email from tmember where idmember=:id"), key));
    const qint64 id = nextDepositHistoryId(ctx.db);
    const Dialect &d = ctx.db.dialect();
    RowWrite r;
    // The id, tgl, jam, idmember and userid fields each get a local and a central value; the other
    // fields are set the same for both.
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
    insertRow(ctx.db, ctx.copy, QStringLiteral("thistorydep"), r);
    // Returns the balance after the move, as it was read back.
    return balance;
}
