/*
 * Pays the monthly member deposit. On the set day of the month it adds the set amount to every
 * tmember row except idmember '1', writes a thistorydep row for each member, and marks the day in
 * topsi under "dicairkan". payMonthlyDeposit does the check, the mark and the credits in one
 * transaction. It reads the mark first with the dialect's lock clause, so a later run on the same
 * day finds the mark and stops.
 */
#include "BackgroundJobs.h"

#include "Database.h"
#include "Money.h"
#include "NumberFloors.h"
#include "NumberText.h"
#include "ShopOptions.h"
#include "Transaction.h"

namespace {

// The topsi ket whose isi holds the date text of the last payout.
const QString PaidOutKey = QStringLiteral("dicairkan");

bool isPayoutDay(const PayoutSettings &settings, const QDate &today)
{
    // Compares the day of the month as two digits, so the 5th gives "05" and matches a payoutDay
    // of "05". With autoPayout off, no day is due.
    return settings.autoPayout && today.toString(QStringLiteral("dd")) == settings.payoutDay;
}

void creditMembers(Database &db, const Money &amount, const PayoutSettings &settings,
                   const QDateTime &now)
{
    // One update credits every member at once. The member list is then copied out in full before
    // the inserts, so the select has been read through before other statements run on the
    // connection.
    db.execute(QStringLiteral("update tmember set email=email+:n where not idmember='1'"),
               {{QStringLiteral(":n"), amount.toVariant()}});
    QSqlQuery members =
        db.exec(QStringLiteral("select idmember,namamember from tmember where not idmember='1'"));
    QList<std::pair<QString, QString>> rows;
    while (members.next())
        rows.append({members.value(0).toString(), members.value(1).toString()});
    for (const auto &[id, name] : rows) {
        // insertAboveFloor is handed the table and its id column to fill :id; each row records the
        // date, time, member, amount and user.
        insertAboveFloor(db, QStringLiteral("thistorydep"), QStringLiteral("id"),
                         QStringLiteral("insert into thistorydep(id,tgl,jam,idmember,namamember,"
                                        "nominal,userid) values(:id,:tgl,:jam,:m,:nama,:n,:u)"),
                         {{QStringLiteral(":tgl"), db.dialect().date(now.date())},
                          {QStringLiteral(":jam"), db.dialect().timeOfDay(now)},
                          {QStringLiteral(":m"), id},
                          {QStringLiteral(":nama"), name},
                          {QStringLiteral(":n"), amount.toVariant()},
                          {QStringLiteral(":u"), settings.userId}});
    }
}

} // namespace

QString payoutDateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

PayoutResult payMonthlyDeposit(Database &db, const PayoutSettings &settings, const QDateTime &now)
{
    // A missing, unreadable or zero amount means no payout, and this is checked before any
    // transaction opens.
    const auto amount = readNumber(settings.amount, {NumberForm::Stored}).value;
    if (!amount || amount->isZero() || !isPayoutDay(settings, now.date()))
        return PayoutResult::NotDue;
    const QString today = payoutDateText(now.date());

    Transaction t(db);
    const QVariant paid =
        db.scalar(QStringLiteral("select isi from topsi where ket=:k") + db.dialect().forUpdate(),
                  {{QStringLiteral(":k"), PaidOutKey}});
    // When the mark already holds today's text, the function returns before any credit and without
    // committing.
    if (paid.toString() == today)
        return PayoutResult::AlreadyPaid;
    // Mark first: a second runner waits on this row, then finds the day paid.
    storeShopOption(db, PaidOutKey, today);
    creditMembers(db, *amount, settings, now);
    t.commit();
    return PayoutResult::Paid;
}
