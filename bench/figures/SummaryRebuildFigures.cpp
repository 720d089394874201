#include "SummaryRebuildFigures.h"

#include "Database.h"
#include "SalesSummary.h"
#include "TillBeside.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// The rebuild's steps timed from one gate's question to the next (a step and the pause after
// it); a month rows' share apart: the gate names it by its month's first day, earlier than the
// day asked before it.
struct StepTimes {
    QElapsedTimer since;
    QDate last;
    bool month = false; // the step timed now is a month rows' share
    bool undated = false;
    qint64 longestMs = 0;
    qint64 longestMonthMs = 0;

    void end()
    {
        if (!since.isValid() || undated)
            return;
        longestMs = std::max(longestMs, since.elapsed());
        if (month)
            longestMonthMs = std::max(longestMonthMs, since.elapsed());
    }
    bool next(const QDate &day)
    {
        end();
        since.start();
        undated = !day.isValid();
        month = !undated && last.isValid() && day < last;
        if (!undated && !month)
            last = day;
        return true;
    }
};

} // namespace

void summaryRebuildFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    Figure &sales = table[u"summary rebuild: a till's 20-line sale meanwhile"_qs];
    sales.goal = u"p99 within x3 of the same sales with no rebuild"_qs;
    StepTimes steps;
    const TillBeside seen =
        sellBeside(catalogue, sales, SummaryAfter::Compared, [&](Database &own) {
            rebuildSalesSummary(own, [&](const QDate &day) { return steps.next(day); });
            steps.end();
        });
    Figure &outcome = table[u"summary rebuild: the till's longest sale, the rebuild"_qs];
    outcome.goal = u"no sale fails; the summary equals its rebuild"_qs;
    outcome.note = u"the till's longest wait %1 (%2 sales, %3 tries rolled back, %4 failed); "
                   "rebuild %5, its longest step %6, its longest month rows' share %7; "
                   "summary %8"_qs.arg(seconds(sales.program.percentile(1.0)))
                       .arg(seen.sales)
                       .arg(seen.rolledBack)
                       .arg(seen.failed)
                       .arg(seconds(seen.workUs))
                       .arg(seconds(double(steps.longestMs) * 1000))
                       .arg(seconds(double(steps.longestMonthMs) * 1000))
                       .arg(seen.summaryEqual ? u"equal to its rebuild"_qs : u"DIFFERS"_qs);
}
