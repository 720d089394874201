/*
 * Times how the branch's summary check copes with a central price command. A range update over
 * three days is committed with the check marked due, and then BranchSync's timer slot runs the
 * check while an event loop waits for it to finish. Each of two rounds records the command's time,
 * the check's wall time, the longest block of the window's thread beside an idle thread's block,
 * and the days the last log line names; the second round undoes the price change. The check's
 * steps are then timed alone, and the comparison of the summary with a full rebuild decides the
 * result.
 */
#include "SummaryCheckFigures.h"

#include "BenchSetup.h"
#include "BranchSync.h"
#include "DbError.h"
#include "LongestBlock.h"
#include "MainState.h"
#include "Quoted.h"
#include "SalesSummary.h"
#include "SalesSummaryRepair.h"
#include "SummaryEqual.h"
#include "Timing.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int CommandDays = 3;
constexpr int CommandDaysFrom = 180;
constexpr int CommandPriceStep = 100;

// A date as the command's text compares it with the sale's moment on this database.
QString commandDate(const Dialect &d, const QDate &day)
{
    // MySQL dialects compare with a quoted text date; the other dialects get the dialect's own
    // date expression.
    return d.isMySql() ? quoted(day.toString(u"yyyy-MM-dd"_qs)) : d.date(day).toString();
}

// What central sends to change the prices of a few days' sales: one statement over a range.
QString rangeUpdateCommand(const Dialect &d, const QDate &from, int step)
{
    // The step sits in parentheses, so a negative one reads hargaakhir+(-100); the range is
    // half-open and covers from and the two days after it.
    return u"update tjual_d set hargaakhir=hargaakhir+(%1),total=total+(%1)*jumlah where nojual "
           "in (select nojual from tjual_m where tgljual>=%2 and tgljual<%3)"_qs.arg(step)
               .arg(commandDate(d, from), commandDate(d, from.addDays(CommandDays)));
}

} // namespace

bool summaryCheckFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    MainState state;
    state.CN1.open(catalogue);
    Database &db = state.CN1;
    BranchSync sync(state);
    QString lastLog;
    // Only the last log line is kept, and its text after the final ": " is taken as the days
    // renewed.
    QObject::connect(&sync, &BranchSync::logLine, [&](const QString &text) { lastLog = text; });

    Figure &command = table[u"summary check: the command, on the window's thread"_qs];
    command.goal = u"reported"_qs;
    Figure &check = table[u"summary check: beside the window, compared and renewed"_qs];
    check.goal = u"reported"_qs;
    Figure &waited = table[u"summary check: longest the window's thread waited"_qs];
    waited.goal = u"< 100 ms"_qs;
    Figure &outcome = table[u"summary check: days renewed, the summary afterwards"_qs];
    outcome.goal = u"the command's days; equal to its rebuild"_qs;

    const QDate from = nextSummaryDay(db).addDays(CommandDaysFrom);
    QStringList renewed;
    bool commandDaysEqual = true;
    int id = 0;
    // The second command takes the first back, so the catalogue ends as it was made.
    for (const int step : {CommandPriceStep, -CommandPriceStep}) {
        const QString sql = rangeUpdateCommand(db.dialect(), from, step);
        // The update and the due mark commit together, so the check never sees one without the
        // other.
        command.program.time([&] {
            Transaction transaction(db);
            db.execDirect(sql);
            markSummaryCheckDue(db, u"bench-%1"_qs.arg(++id));
            transaction.commit();
        });
        QEventLoop loop;
        // The loop is the connection's context, so this handler ends with each round's loop; it
        // quits once the check reports that it has stopped.
        QObject::connect(&sync, &BranchSync::summaryChecking, &loop, [&](bool running) {
            if (!running)
                loop.quit();
        });
        const LongestBlock longest;
        IdleThreadBlock idle;
        QElapsedTimer took;
        took.start();
        // The timer's slot is called directly, as the window's timer would call it, and the loop
        // then runs until the check finishes.
        sync.Timer6Timer();
        loop.exec();
        // Nanoseconds divided by 1000 and milliseconds times 1000 both give microseconds, so all
        // three figures share one unit.
        check.program.add(double(took.nsecsElapsed()) / 1000);
        waited.program.add(double(longest.ms()) * 1000);
        waited.bare.add(double(idle.stop()) * 1000);
        renewed << lastLog.section(u": "_qs, -1);
        // Stays true only if every round leaves each of the command's days with no difference from
        // its recomputation.
        commandDaysEqual =
            commandDaysEqual
            && differingSummaryDays(db, from, from.addDays(CommandDays - 1)).isEmpty();
    }
    // The check's steps timed again alone on the command's days, now equal: each day's rows,
    // then each share of their months' rows, as the check renews them.
    Figure &steps = table[u"summary check: its longest step, a day's step"_qs];
    steps.goal = u"no step much longer than a day's"_qs;
    qint64 longestDayMs = 0;
    qint64 longestShareMs = 0;
    int shares = 0;
    QElapsedTimer step;
    for (int i = 0; i < CommandDays; ++i) {
        const QDate day = from.addDays(i);
        step.start();
        runSummaryStep(db, [&] { refreshSummaryDayRows(db, day, day); });
        longestDayMs = std::max(longestDayMs, step.elapsed());
    }
    // Steps month by month from the command's first day, starting at from and then at the first of
    // each later month: three days inside one month make one pass, and three days across a month's
    // end make two.
    for (QDate month = from; month <= from.addDays(CommandDays - 1);
         month = QDate(month.year(), month.month(), 1).addMonths(1)) {
        // Invalidated so that the first callback only starts the clock; each later callback closes
        // the share before it, and the check after the call closes the last share.
        step.invalidate();
        renewMonthInSteps(db, month, [&](const QDate &) {
            if (step.isValid())
                longestShareMs = std::max(longestShareMs, step.elapsed());
            ++shares;
            step.start();
            return true;
        });
        if (step.isValid())
            longestShareMs = std::max(longestShareMs, step.elapsed());
    }
    steps.note = u"longest step %1 ms (%2 steps of month rows, the longest %3 ms); a day's %4 ms"_qs
                     .arg(std::max(longestDayMs, longestShareMs))
                     .arg(shares)
                     .arg(longestShareMs)
                     .arg(longestDayMs);

    const bool equal = summaryEqualsRebuild(db);
    outcome.note = u"renewed %1; the command's days %2; the year %3"_qs.arg(
        renewed.join(u" / "_qs), commandDaysEqual ? u"equal"_qs : u"DIFFER"_qs,
        equal ? u"equal to its rebuild"_qs : u"DIFFERS"_qs);
    // True only when the year equals its rebuild and every round's command days matched.
    return equal && commandDaysEqual;
}
