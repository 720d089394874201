/*
 * Checks, writes and lists the cashiers' opening balances in the local tsawal table. Each add,
 * update or delete runs the local statement with binds, then hands queueCentral a second, fully
 * inlined SQL text for the central copy. The local work and the queueing happen in one
 * transaction, so a failed local write queues nothing. checkOpeningBalance turns typed input into
 * an OpeningBalance or a refusal message, and the write functions expect that checked value.
 */
#include "OpeningBalances.h"

#include "MasterTable.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "ReportFilters.h"
#include "SaveRun.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

// A half-open day range: :a is the day and :b is the next day. Rows whose tgl carries a time of
// day still fall on their day, and a row at midnight of the next day does not.
const QString DayCondition = QStringLiteral(" where tgl >= :a and tgl < :b");

Binds dayBinds(const Dialect &d, const QDate &day)
{
    return {{QStringLiteral(":a"), d.date(day)}, {QStringLiteral(":b"), d.date(day.addDays(1))}};
}

// :e is the moment of the write, so tgledit changes on every update while tgl keeps the balance's
// own day.
Binds rowBinds(const Dialect &d, const OpeningBalance &balance, const QDateTime &now)
{
    return {{QStringLiteral(":t"), d.date(balance.day)},
            {QStringLiteral(":e"), d.dateTime(now)},
            {QStringLiteral(":u"), balance.userId},
            {QStringLiteral(":s"), balance.amount.toVariant()}};
}

// The central copy has no binds, so ids and moments are spliced in as quoted text. The local
// numeric id is not used as is centrally.
QString centralId(const QString &branchCode, qint64 id)
{
    return quoted(centralKey(branchCode, QString::number(id)));
}

// A fixed text pattern, so the central moment does not depend on the dialect or locale.
QString centralMoment(const QDateTime &now)
{
    return quoted(now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
}

// Matches through the dialect's sameText on the userid column. Any returned row counts as
// existing.
bool userExists(Database &db, const QString &userId)
{
    return db
        .exec(QStringLiteral("select userid from tuser where ")
                  + db.dialect().sameText(QStringLiteral("userid"), QStringLiteral(":u")),
              {{QStringLiteral(":u"), userId}})
        .next();
}

} // namespace

QString noOpeningBalanceRight()
{
    return QStringLiteral("Anda tidak berhak mengubah Saldo Awal!");
}

// Blank or whitespace-only text reads as 0 before parsing.
NumberReading openingCashAmount(const QString &typed)
{
    const QString text = typed.trimmed();
    return readNumber(text.isEmpty() ? QStringLiteral("0") : text,
                      {NumberForm::Typed, false, true});
}

// The checks run in a fixed order: write right, empty fields, number, then the one database
// lookup. A refusal is decided without touching the database wherever possible. A blank amount is
// refused as empty here, so the 0 default of openingCashAmount is never reached on this path.
std::variant<OpeningBalance, QString> checkOpeningBalance(Database &db, bool mayWrite,
                                                          const QString &userId,
                                                          const QString &amountText,
                                                          const QDate &day)
{
    if (!mayWrite)
        return noOpeningBalanceRight();
    if (const auto refusal = incompleteData({{QStringLiteral("User ID"), userId},
                                             {QStringLiteral("Saldo Awal"), amountText.trimmed()}}))
        return *refusal;
    const NumberReading amount = openingCashAmount(amountText);
    if (!amount.value)
        return numberRefusal(amount.problem, QStringLiteral("Saldo Awal"));
    if (!userExists(db, userId))
        return QStringLiteral("User ID %1 tidak terdaftar!").arg(userId);
    return OpeningBalance{userId, *amount.value, day};
}

qint64 addOpeningBalance(Database &db, const OpeningBalance &balance, const QDateTime &now,
                         const QString &branchCode, const CentralCopy &queueCentral)
{
    // Under the counter's lock, as other saves: two stations never take the same id above
    // the floor.
    return runSave(db, [&] {
        // insertAboveFloor supplies the new id, and the central statement needs that id, so
        // queueing must follow the insert.
        const qint64 id = insertAboveFloor(
            db, QStringLiteral("tsawal"), QStringLiteral("id"),
            QStringLiteral(
                "insert into tsawal(id,tgl,tgledit,userid,sawal) values(:id,:t,:e,:u,:s)"),
            rowBinds(db.dialect(), balance, now));
        // The central row adds kodecabang and stores the user id in its branch-keyed form. The
        // amount goes in as its SQL text.
        queueCentral(
            QStringLiteral("insert into tsawal(id,tgl,tgledit,userid,sawal,kodecabang) values(")
            + centralId(branchCode, id) + u',' + quotedDate(balance.day) + u',' + centralMoment(now)
            + u',' + quoted(centralKey(branchCode, balance.userId)) + u','
            + quoted(balance.amount.toSqlText()) + u',' + quoted(branchCode) + u')');
        return id;
    });
}

bool updateOpeningBalance(Database &db, qint64 id, const OpeningBalance &balance,
                          const QDateTime &now, const QString &branchCode,
                          const CentralCopy &queueCentral)
{
    Transaction t(db);
    Binds binds = rowBinds(db.dialect(), balance, now);
    binds.append({QStringLiteral(":id"), id});
    // Zero affected rows means the id is gone, and the function returns before queueing or
    // committing.
    if (db.execute(QStringLiteral("update tsawal set sawal=:s,tgl=:t,tgledit=:e,userid=:u "
                                  "where id=:id"),
                   binds)
        == 0)
        return false;
    queueCentral(QStringLiteral("update tsawal set sawal=") + quoted(balance.amount.toSqlText())
                 + QStringLiteral(",tgl=") + quotedDate(balance.day) + QStringLiteral(",tgledit=")
                 + centralMoment(now) + QStringLiteral(",userid=")
                 + quoted(centralKey(branchCode, balance.userId)) + QStringLiteral(" where id=")
                 + centralId(branchCode, id));
    // The commit comes after queueCentral, so an exception from either leaves the transaction
    // uncommitted.
    t.commit();
    return true;
}

bool deleteOpeningBalance(Database &db, qint64 id, const QString &branchCode,
                          const CentralCopy &queueCentral)
{
    Transaction t(db);
    if (db.execute(QStringLiteral("delete from tsawal where id=:id"), {{QStringLiteral(":id"), id}})
        == 0)
        return false;
    queueCentral(QStringLiteral("delete from tsawal where id=") + centralId(branchCode, id));
    t.commit();
    return true;
}

OpeningBalanceList openingBalanceList(const Dialect &dialect, const QDate &day)
{
    // Ordering by tgl then id keeps rows of the same day in insertion-id order.
    return {QStringLiteral("select id,tgl,tgledit,userid,sawal from tsawal") + DayCondition
                + QStringLiteral(" order by tgl,id"),
            dayBinds(dialect, day)};
}

QList<GridColumn> openingBalanceColumns()
{
    return {{QStringLiteral("ID"), QStringLiteral("id"), 60, CellFormat::Number},
            {QStringLiteral("Tanggal"), QStringLiteral("tgl"), 90, CellFormat::Date},
            {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
            {QStringLiteral("User ID"), QStringLiteral("userid"), 100},
            {QStringLiteral("Saldo Awal"), QStringLiteral("sawal"), 120, CellFormat::Amount}};
}

// The sum uses the same day condition and binds as the list, so the footer total matches the
// grid's rows.
Money openingBalanceTotal(Database &db, const QDate &day)
{
    return reportTotal(db, QStringLiteral("select sum(sawal) from tsawal") + DayCondition,
                       dayBinds(db.dialect(), day));
}
