#include "SalesSummary.h"

#include "SaveRun.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

// The longest pause of SQLite's busy handler between two looks at a held file.
constexpr qint64 LongestBusyPauseMs = 100;

bool sameMonth(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

// Each day from the first with anything to renew, a step of its own, and after a month's last
// day monthDone, a step of its own too; false when the gate stopped them. Stopped inside a
// month, the month's step still comes: its rows must follow the days already renewed.
bool renewDayByDay(Database &db, const SummaryStepGate &gate,
                   const std::function<void(const QDate &day)> &renew,
                   const std::function<void(const QDate &day)> &monthDone = {})
{
    QDate monthDue; // a renewed day whose month's step has not run yet
    for (QDate day = nextSummaryDay(db), next; day.isValid(); day = next) {
        if (gate && !gate(day)) {
            if (monthDone && monthDue.isValid())
                runSummaryStep(db, [&] { monthDone(monthDue); });
            return false;
        }
        runSummaryStep(db, [&] { renew(day); });
        next = nextSummaryDay(db, day.addDays(1));
        monthDue = day;
        if (monthDone && !sameMonth(day, next)) {
            runSummaryStep(db, [&] { monthDone(day); });
            monthDue = {};
        }
    }
    return true;
}

} // namespace

void runSummaryStep(Database &db, const std::function<void()> &step)
{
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

bool rebuildSalesSummary(Database &db, const SummaryStepGate &gate)
{
    if (gate && !gate({}))
        return false;
    runSummaryStep(db, [&db] { refreshUndatedSummary(db); });
    // A month's rows are made once after its last day, in a step of their own.
    const auto monthDone = [&db](const QDate &day) { refreshSummaryMonths(db, day, day); };
    if (!renewDayByDay(
            db, gate, [&db](const QDate &day) { refreshSummaryDayRows(db, day, day); },
            keepsMonthRows(db.dialect()) ? monthDone : std::function<void(const QDate &)>{}))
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
    return true;
}

void ensureSalesSummary(Database &db)
{
    const auto hasRows = [&db](const QString &table) {
        return db.scalar(u"select 1 from "_qs + table + u" limit 1"_qs).isValid();
    };
    if (!hasRows(SalesSummaryTable)) {
        if (salesHaveLines(db))
            rebuildSalesSummary(db);
        return;
    }
    if (!hasRows(DayTotalsTable))
        renewDayByDay(db, {}, [&db](const QDate &day) { refreshDayTotals(db, day, day); });
    if (keepsMonthRows(db.dialect()) && !hasRows(MonthRowsTable)) {
        runSummaryStep(db, [&db] { refreshUndatedSummary(db); });
        for (QDate day = nextSummaryDay(db); day.isValid();
             day = nextMonthSummaryDay(db, day))
            runSummaryStep(db, [&] { refreshSummaryMonths(db, day, day); });
    }
}
