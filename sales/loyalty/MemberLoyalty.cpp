/*
 * Changes a member's points, deposit, point multiple and gift flag in the local tmember row and
 * queues matching statements for the central copy through ctx.copy. Each single-member change runs
 * inside runSave. It locks the row with lockMember, refuses before writing when the values do not
 * allow the change, writes relatively, and then lets copyMember queue the values read back.
 * forAllMembers changes every member without a lock, and depositReceiptLines only formats text.
 */
#include "MemberLoyalty.h"

#include "Database.h"
#include "MemberBalances.h"
#include "Quoted.h"
#include "RowWrite.h"
#include "SaveRun.h"
#include "StockPosting.h"

#include <QSqlQuery>

namespace {

// Points and deposit as read under the row lock; the deposit is the tmember column email.
struct LockedMember {
    Money points;
    Money deposit;
};

// Reads the member's points and deposit and keeps the row locked until the commit.
LockedMember lockMember(const StockContext &ctx, const QString &memberId)
{
    // The dialect's lock clause holds the row until the surrounding runSave commits, so the checks
    // made on these values still hold when the writes land; null columns count as 0.
    QSqlQuery q = ctx.db.exec(QStringLiteral("select coalesce(poin,0),coalesce(email,0) from "
                                             "tmember where idmember=:id")
                                  + ctx.db.dialect().forUpdate(),
                              {{QStringLiteral(":id"), memberId}});
    // A missing member throws before anything is written, which lets each caller lock first and
    // write afterwards.
    if (!q.next())
        throw DocumentRefused(QStringLiteral("ID Member : ") + memberId
                              + QStringLiteral(" tidak ditemukan!"));
    return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1))};
}

// The member's columns as stored now, copied to the central row.
void copyMember(const StockContext &ctx, const QString &memberId, const QStringList &columns)
{
    // Reads back after the relative update, so the central row gets the value this transaction
    // produced. The key comes from ctx.central, and the row is queued here, not written.
    QSqlQuery q = ctx.db.exec(QStringLiteral("select ") + columns.join(u',')
                                  + QStringLiteral(" from tmember where idmember=:id"),
                              {{QStringLiteral(":id"), memberId}});
    q.next();
    NamedValues values;
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns[i], Money::fromVariant(q.value(i)).toSqlText());
    values.insert(QStringLiteral("idmember"), ctx.central(memberId));
    queueUpdate(ctx.copy, QStringLiteral("tmember"), values, QStringLiteral("idmember"));
}

// One statement for every member of this branch here, and of this branch only centrally.
void forAllMembers(const StockContext &ctx, const QString &set, const QVariant &value = {})
{
    // The local statement has no where clause, while the central one is limited to kodecabang. The
    // value is bound locally but written into the central text as quoted(value), because ctx.copy
    // takes a plain statement.
    runSave(ctx.db, [&] {
        Binds binds;
        QString central = QStringLiteral("update tmember set ") + set;
        if (value.isValid()) {
            binds.append({QStringLiteral(":v"), value});
            central.replace(QStringLiteral(":v"), quoted(value.toString()));
        }
        ctx.db.execute(QStringLiteral("update tmember set ") + set, binds);
        ctx.copy(central + QStringLiteral(" where kodecabang=") + quoted(ctx.branch));
    });
}

// Points are whole; ttukarpoin keeps them as integers.
QVariant whole(Money points)
{
    // Rounds down, so a balance of 12.7 would be stored as 12.
    return qlonglong(points.toWhole(Rounding::Down));
}

} // namespace

PointExchange exchangePoints(const StockContext &ctx, const QString &memberId, Money points,
                             Money pointValue, const QDate &date)
{
    // A count such as 2.5 differs from its rounding to 0 decimals and is refused, as is a negative
    // count, before any transaction opens.
    if (points.isNegative() || points != points.rounded(0))
        throw DocumentRefused(QStringLiteral("Jumlah Tukar harus bilangan bulat, tidak negatif!"));
    if (pointValue.isNegative())
        throw DocumentRefused(QStringLiteral("Nilai 1 Poin tidak boleh negatif!"));
    return runSave(ctx.db, [&] {
        PointExchange done;
        // Checked against the locked balance: holding 120 and exchanging 50 gives after 70 and, at
        // 100 per point, value 5000; exchanging 130 is refused.
        done.before = lockMember(ctx, memberId).points;
        if (points > done.before)
            throw DocumentRefused(QStringLiteral("Jumlah Tukar terlalu besar!"));
        done.after = done.before - points;
        done.value = points * pointValue;
        ctx.db.execute(
            QStringLiteral("update tmember set poin=poin-:p where idmember=:id"),
            {{QStringLiteral(":p"), points.toVariant()}, {QStringLiteral(":id"), memberId}});
        // The next id is one past the highest, read with the lock clause; an empty table gives 1.
        const QVariant last =
            ctx.db.scalar(QStringLiteral("select id from ttukarpoin order by id desc limit 1")
                          + ctx.db.dialect().forUpdate());
        done.id = last.isValid() ? last.toLongLong() + 1 : 1;
        const Dialect &d = ctx.db.dialect();
        ctx.db.execute(
            QStringLiteral("insert into ttukarpoin(id,idmember,awal,jmltukar,nilai,sisa,tgl,"
                           "tgledit) values(:i,:m,:a,:j,:n,:s,:t,:e)"),
            {{QStringLiteral(":i"), done.id},
             {QStringLiteral(":m"), memberId},
             {QStringLiteral(":a"), whole(done.before)},
             {QStringLiteral(":j"), whole(points)},
             {QStringLiteral(":n"), done.value.toVariant()},
             {QStringLiteral(":s"), whole(done.after)},
             {QStringLiteral(":t"), d.date(date)},
             {QStringLiteral(":e"), d.dateTime(ctx.now)}});
        copyMember(ctx, memberId, {QStringLiteral("poin")});
        return done;
    });
}

Money pointsToDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                      Money pointValue)
{
    return runSave(ctx.db, [&] {
        // Every point held is converted: 37 points at 150 each give 5550. A value of 0 or less is
        // refused with nothing written.
        const Money points = lockMember(ctx, memberId).points;
        const Money value = (points * pointValue).rounded(0);
        if (value <= Money())
            throw DocumentRefused(QStringLiteral("Poin member belum bernilai!"));
        // Subtracts exactly the count that was locked and priced, so the relative update leaves 0.
        ctx.db.execute(
            QStringLiteral("update tmember set poin=poin-:p where idmember=:id"),
            {{QStringLiteral(":p"), points.toVariant()}, {QStringLiteral(":id"), memberId}});
        const Money balance =
            moveDeposit(ctx, memberId, memberName, value, Money(), QStringLiteral("TUKAR POIN"));
        copyMember(ctx, memberId, {QStringLiteral("poin"), QStringLiteral("email")});
        return balance;
    });
}

Money changeDeposit(const StockContext &ctx, const QString &memberId, const QString &memberName,
                    Money amount)
{
    if (amount.isZero())
        throw DocumentRefused(QStringLiteral("Anda belum menginputkan Nilai!"));
    return runSave(ctx.db, [&] {
        const Money held = lockMember(ctx, memberId).deposit;
        // The signed amount goes to moveDeposit as the incoming side, so a lowering is a negative
        // in. Holding 10000 and lowering by 15000 would leave -5000 and is refused.
        if ((held + amount).isNegative())
            throw DocumentRefused(QStringLiteral("Saldo member hanya Rp ") + held.toDisplay()
                                  + QStringLiteral(", tidak bisa dikurangi Rp ")
                                  + (-amount).toDisplay() + u'!');
        const Money balance =
            moveDeposit(ctx, memberId, memberName, amount, Money(), QStringLiteral("DEPOSIT"));
        copyMember(ctx, memberId, {QStringLiteral("email")});
        return balance;
    });
}

void resetPoints(const StockContext &ctx, const QString &memberId)
{
    runSave(ctx.db, [&] {
        // Locks only to refuse a missing member. The new value is the constant 0, so the central
        // statement is sent directly instead of reading back.
        lockMember(ctx, memberId);
        ctx.db.execute(QStringLiteral("update tmember set poin=0 where idmember=:id"),
                       {{QStringLiteral(":id"), memberId}});
        ctx.copy(QStringLiteral("update tmember set poin=0 where idmember=")
                 + quoted(ctx.central(memberId)));
    });
}

void resetAllPoints(const StockContext &ctx)
{
    forAllMembers(ctx, QStringLiteral("poin=0"));
}

void resetAllGifts(const StockContext &ctx)
{
    forAllMembers(ctx, QStringLiteral("hadiah=0"));
}

void setAllPointMultiples(const StockContext &ctx, Money multiple)
{
    if (multiple.isNegative())
        throw DocumentRefused(QStringLiteral("Kelipatan Poin tidak boleh negatif!"));
    forAllMembers(ctx, QStringLiteral("kelpoin=:v"), multiple.toSqlText());
}

void setPointMultiple(const StockContext &ctx, const QString &memberId, Money multiple)
{
    if (multiple.isNegative())
        throw DocumentRefused(QStringLiteral("Kelipatan Poin tidak boleh negatif!"));
    runSave(ctx.db, [&] {
        lockMember(ctx, memberId);
        ctx.db.execute(
            QStringLiteral("update tmember set kelpoin=:k where idmember=:id"),
            {{QStringLiteral(":k"), multiple.toVariant()}, {QStringLiteral(":id"), memberId}});
        copyMember(ctx, memberId, {QStringLiteral("kelpoin")});
    });
}

void setGift(const StockContext &ctx, const QString &memberId, bool gift)
{
    // Runs outside runSave and queues no central statement; a missing member is not reported.
    ctx.db.execute(QStringLiteral("update tmember set hadiah=:h where idmember=:id"),
                   {{QStringLiteral(":h"), gift ? 1 : 0}, {QStringLiteral(":id"), memberId}});
}

void deleteExchange(const StockContext &ctx, qint64 id)
{
    ctx.db.execute(QStringLiteral("delete from ttukarpoin where id=:i"),
                   {{QStringLiteral(":i"), id}});
}

QStringList depositReceiptLines(const DepositReceipt &r)
{
    // The rule is width dashes clamped to 0 to 120: a width of 40 gives 40 dashes, -5 an empty
    // rule and 200 a rule of 120.
    const QString rule = QString(120, u'-').left(std::max(r.width, 0));
    // Always thirteen entries. A missing footer line becomes an empty string through value, and
    // amounts print as their SQL text.
    return {r.company,
            r.info1,
            r.info2,
            rule,
            QStringLiteral("Tanggal    : ")
                + r.moment.toString(QStringLiteral("dd/MM/yy hh:mm:ss")),
            QStringLiteral("ID Member  : ") + r.memberId,
            QStringLiteral("Pelanggan  : ") + r.memberName,
            rule,
            QStringLiteral("Deposit    : Rp ") + r.amount.toSqlText(),
            QStringLiteral("Saldo      : Rp ") + r.balance.toSqlText(),
            rule,
            r.footer.value(0),
            r.footer.value(1)};
}
