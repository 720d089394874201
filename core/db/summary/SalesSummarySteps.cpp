#include "SalesSummary.h"

#include "PendingFill.h"
#include "SaveRun.h"
#include "WriteBacklog.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace {

// The longest pause of SQLite's busy handler between two looks at a held file.
constexpr qint64 LongestBusyPauseMs = 100;

// The marks of the fills made a day at a time, by the table and column they fill.
const QString DayColumn = QStringLiteral("hari");
const QString MonthColumn = QStringLiteral("bulan");

// A share names its codes in one statement: at most this many, whatever they weigh.
constexpr qsizetype MostCodesPerShare = 1000;

// Item codes in order with their weights, cut in shares of about `shareRows` weight each, at
// most MostCodesPerShare codes. The lines without a code are a null code; an empty code stays
// apart from them.
QList<QStringList> cutInShares(const QList<std::pair<QVariant, qint64>> &weighed, qint64 shareRows)
{
    shareRows = std::max<qint64>(1, shareRows);
    QList<QStringList> shares;
    qint64 taken = shareRows; // a new share at the first code
    for (const auto &[code, weight] : weighed) {
        if (taken >= shareRows || shares.last().size() == MostCodesPerShare) {
            shares.append(QStringList{});
            taken = 0;
        }
        shares.last() << (code.isNull() ? QString() : u""_qs + code.toString());
        taken += weight;
    }
    return shares;
}

// The rows of (code, weight) read.
QList<std::pair<QVariant, qint64>> weighedCodes(QSqlQuery codes)
{
    QList<std::pair<QVariant, qint64>> weighed;
    while (codes.next())
        weighed.append({codes.value(0), codes.value(1).toLongLong()});
    return weighed;
}

bool sameMonth(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

QDate firstOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

// Asks the gate for the day, then runs the step writing the summary up to `through` (the day
// when invalid); false when the gate stopped it.
bool gatedStep(Database &db, const SummaryStepGate &gate, const QDate &day,
               const std::function<void()> &step, const QDate &through = {})
{
    if (gate && !gate(day))
        return false;
    runSummaryStep(db, step, through.isValid() ? through : day);
    return true;
}

// Each day from `from` (the first when invalid) with anything to renew, in steps of its own;
// with `months`, after a month's last day its month rows made from its days. False when the
// gate stopped them. Stopped inside a month, the month's rows still come: they must follow
// the days already renewed.
bool renewDayByDay(Database &db, const QDate &from,
                   const std::function<bool(const QDate &day)> &renew, bool months = false,
                   const SummaryStepGate &gate = {})
{
    QDate monthDue; // a renewed day whose month's rows are not made yet
    for (QDate day = nextSummaryDay(db, from), next; day.isValid(); day = next) {
        if (!renew(day)) {
            if (monthDue.isValid())
                renewMonthInSteps(db, monthDue);
            return false;
        }
        next = nextSummaryDay(db, day.addDays(1));
        monthDue = months ? day : QDate();
        if (monthDue.isValid() && !sameMonth(day, next)) {
            monthDue = {};
            if (!renewMonthInSteps(db, day, gate))
                return false;
        }
    }
    return true;
}

// The rebuild's work from the day (the first when invalid), each day's last step noting its
// day: a start after a kill goes on from that day, its month's rows made after its month's
// days.
bool fillSalesSummary(Database &db, const QDate &from, const SummaryStepGate &gate)
{
    if (!gatedStep(db, gate, {}, [&db] { refreshUndatedSummary(db); }))
        return false;
    if (!renewDayByDay(
            db, from,
            [&](const QDate &day) {
                return renewDayInSteps(db, day, gate, [&db, day] {
                    notePendingFillDay(db, SalesSummaryTable, DayColumn, day);
                });
            },
            keepsMonthRows(db.dialect()), gate))
        return false;
    // Tables filled anew: the planner's statistics of them are renewed now, not some time
    // later (MariaDB read a year's item codes whole instead of stepping from code to code).
    // SQLite analyses a sample of each index: the planner needs no more, and the whole of a
    // year's summary held the write lock longer than a till's save waits for it.
    for (const QString &table : SalesSummaryTables) {
        if (db.dialect().isMySql()) {
            db.exec(u"analyze table "_qs + table);
        } else {
            db.execDirect(u"pragma analysis_limit=1000"_qs);
            db.execDirect(u"analyze "_qs + table);
            db.execDirect(u"pragma analysis_limit=0"_qs);
        }
    }
    // The day totals and month rows are made too: a fill of them left pending is done.
    clearPendingFill(db, DayTotalsTable, DayColumn);
    clearPendingFill(db, MonthRowsTable, MonthColumn);
    clearPendingFill(db, SalesSummaryTable, DayColumn);
    return true;
}

// The day totals made from the summary's rows, a day a step, from the day (the first when
// invalid).
bool fillDayTotals(Database &db, const QDate &from, const SummaryStepGate &gate)
{
    if (!renewDayByDay(db, from, [&](const QDate &day) {
            return gatedStep(db, gate, day, [&db, day] {
                refreshDayTotals(db, day, day);
                notePendingFillDay(db, DayTotalsTable, DayColumn, day);
            });
        }))
        return false;
    clearPendingFill(db, DayTotalsTable, DayColumn);
    return true;
}

// The month rows made from the summary's days, a month at a time from the day's month (the
// first when invalid), each month noted once made.
bool fillMonthRows(Database &db, const QDate &from, const SummaryStepGate &gate)
{
    if (!from.isValid())
        runSummaryStep(db, [&db] { refreshUndatedSummary(db); });
    for (QDate day = nextSummaryDay(db, from); day.isValid(); day = nextMonthSummaryDay(db, day)) {
        if (!renewMonthInSteps(db, day, gate))
            return false;
        notePendingFillDay(db, MonthRowsTable, MonthColumn, firstOfMonth(day).addMonths(1));
    }
    clearPendingFill(db, MonthRowsTable, MonthColumn);
    return true;
}

} // namespace

void runSummaryStep(Database &db, const std::function<void()> &step, const QDate &through)
{
    waitForWriteBacklog(db);
    // The tills go on saving meanwhile instead of waiting for the counter row it would hold.
    if (!tillsStillWrite(db, through)) {
        runTransactionTries(db, step);
        return;
    }
    QElapsedTimer took;
    took.start();
    runSave(db, step);
    // MariaDB gives the counter row to the saves queued for it before the next step. SQLite
    // lets a waiting save in only when it looks again, after a pause about as long as it has
    // waited (at most 100 ms): the next step waits as long, so a till that waited for this one
    // saves before it.
    if (!db.dialect().isMySql() && !db.inTransaction())
        QThread::msleep(std::min(took.elapsed() + 1, LongestBusyPauseMs));
}

bool tillsStillWrite(Database &db, const QDate &through)
{
    const Dialect &d = db.dialect();
    if (!d.isMySql() || !through.isValid())
        return true;
    const QDate today = d.readDateTime(db.scalar(d.sharedClockQuery())).date();
    return !today.isValid() || through >= today.addDays(-1);
}

QDate nextSummaryDay(Database &db, const QDate &from)
{
    const Dialect &d = db.dialect();
    QDate next;
    for (const auto &[column, table] : {std::pair{u"tgljual"_qs, u"tjual_m"_qs},
                                        {u"hari"_qs, SalesSummaryTable},
                                        {u"hari"_qs, DayTotalsTable},
                                        {u"bulan"_qs, MonthRowsTable}}) {
        // Each the least of an index's keys from the day on.
        const QVariant first =
            from.isValid() ? db.scalar(u"select min(%1) from %2 where %1>=:f"_qs.arg(column, table),
                                       {{u":f"_qs, d.date(from)}})
                           : db.scalar(u"select min(%1) from %2"_qs.arg(column, table));
        const QDate day = d.readDate(first);
        if (day.isValid() && (!next.isValid() || day < next))
            next = day;
    }
    return next;
}

QDate nextMonthSummaryDay(Database &db, const QDate &day)
{
    return nextSummaryDay(db, day.addDays(1 - day.day()).addMonths(1));
}

QList<QStringList> summaryMonthShares(Database &db, const QDate &day)
{
    const Dialect &d = db.dialect();
    const QDate month = firstOfMonth(day);
    const Binds days{{u":f"_qs, d.date(month)}, {u":t"_qs, d.date(month.addMonths(1))}};
    const QString ofDays = u" from "_qs + SalesSummaryTable + u" where hari>=:f and hari<:t"_qs;
    const qint64 dayCount =
        db.scalar(u"select count(distinct hari)"_qs + ofDays, days).toLongLong();
    // Each code weighs its day rows; one with only a month row (to be dropped) weighs nothing.
    const auto weighed = weighedCodes(
        db.exec(u"select kodebrg,sum(n) from (select kodebrg,count(*) n"_qs + ofDays
                    + u" group by kodebrg union all select kodebrg,0 from "_qs + MonthRowsTable
                    + u" where bulan=:m) c group by kodebrg order by kodebrg"_qs,
                days + Binds{{u":m"_qs, d.date(month)}}));
    qint64 rows = 0;
    for (const auto &code : weighed)
        rows += code.second;
    const qint64 dayRows = (rows + dayCount - 1) / std::max<qint64>(1, dayCount);
    return cutInShares(weighed, std::min(dayRows, MostRowsPerStep));
}

bool renewMonthInSteps(Database &db, const QDate &day, const SummaryStepGate &gate)
{
    if (!keepsMonthRows(db.dialect()))
        return true;
    const QDate month = firstOfMonth(day);
    for (const QStringList &share : summaryMonthShares(db, month))
        if (!gatedStep(
                db, gate, month,
                [&] { refreshSummaryMonthItems(db, month, share, SummaryReads::Plain); },
                month.addMonths(1).addDays(-1)))
            return false;
    return true;
}

QList<QStringList> summaryDayShares(Database &db, const QDate &day)
{
    const Dialect &d = db.dialect();
    // Every line of the day weighs, current or not: the share reads it.
    return cutInShares(
        weighedCodes(db.exec(
            u"select kodebrg,sum(n) from (select a.kodebrg,count(*) n from tjual_m b "_qs
                + d.joinInOrder()
                + u" tjual_d a on a.nojual=b.nojual where b.tgljual>=:f and b.tgljual<:t"
                  " group by a.kodebrg union all select kodebrg,0 from "_qs
                + SalesSummaryTable + u" where hari=:h) c group by kodebrg order by kodebrg"_qs,
            {{u":f"_qs, d.date(day)},
             {u":t"_qs, d.date(day.addDays(1))},
             {u":h"_qs, d.date(day)}})),
        MostRowsPerStep);
}

bool renewDayInSteps(Database &db, const QDate &day, const SummaryStepGate &gate,
                     const std::function<void()> &withTotal)
{
    for (const QStringList &share : summaryDayShares(db, day))
        if (!gatedStep(db, gate, day, [&] { refreshSummaryDayItems(db, day, share); }))
            return false;
    return gatedStep(db, gate, day, [&] {
        refreshDayTotals(db, day, day);
        if (withTotal)
            withTotal();
    });
}

bool rebuildSalesSummary(Database &db, const SummaryStepGate &gate)
{
    markPendingFill(db, SalesSummaryTable, DayColumn);
    return fillSalesSummary(db, {}, gate);
}

bool ensureSalesSummary(Database &db, const SummaryStepGate &gate)
{
    const auto hasRows = [&db](const QString &table) {
        return db.scalar(u"select 1 from "_qs + table + u" limit 1"_qs).isValid();
    };
    // An empty table is filled from the first day, whatever an earlier fill of it reached.
    if (!hasRows(SalesSummaryTable)) {
        if (!salesHaveLines(db))
            return true;
        markPendingFill(db, SalesSummaryTable, DayColumn);
    }
    if (const std::optional<QDate> from = pendingFillDay(db, SalesSummaryTable, DayColumn))
        return fillSalesSummary(db, *from, gate);
    if (!hasRows(DayTotalsTable))
        markPendingFill(db, DayTotalsTable, DayColumn);
    if (const std::optional<QDate> from = pendingFillDay(db, DayTotalsTable, DayColumn);
        from && !fillDayTotals(db, *from, gate))
        return false;
    if (keepsMonthRows(db.dialect()) && !hasRows(MonthRowsTable))
        markPendingFill(db, MonthRowsTable, MonthColumn);
    if (const std::optional<QDate> from = pendingFillDay(db, MonthRowsTable, MonthColumn))
        return fillMonthRows(db, *from, gate);
    return true;
}
