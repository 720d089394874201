/*
 * For each requested span of the oldest sales, counts its sale lines and then purges them on a
 * connection of their own while a till sells beside it, recording the sales and a note. The rows
 * before the widest span are kept first and put back after each span, so every span starts from
 * the same data.
 */
#include "PurgeFigures.h"

#include "DataPurge.h"
#include "Database.h"
#include "PurgedRows.h"
#include "TillBeside.h"

#include <algorithm>

namespace {

// The day a span of the oldest days ends before, and its name in the figures.
struct Span {
    QDate before;
    QString name;
};

Span spanFrom(const QDate &oldest, const QString &span)
{
    // "m" gives one month after the oldest day; any other value is read as a day count, so "7"
    // gives the oldest day plus 7, and a value that is not a number gives 0 days.
    if (span == u"m"_qs)
        return {oldest.addMonths(1), u"a month"_qs};
    return {oldest.addDays(span.toInt()), span + u" days"_qs};
}

QString percent(double share)
{
    // A negative share means unknown and prints "?"; 0.456 prints "46 %".
    return share < 0 ? u"?"_qs : QString::number(qRound(share * 100)) + u" %"_qs;
}

void purgeSpan(const ConnectionSettings &catalogue, const Span &span, FigureTable &table)
{
    // Counted in a scoped connection that is closed before the till starts.
    qint64 lines = 0;
    {
        Database db(u"bench-purge-span"_qs);
        db.open(catalogue);
        lines = db.scalar(u"select count(*) from tjual_m b join tjual_d a on a.nojual=b.nojual "
                          "where b.tgljual<:t"_qs,
                          {{u":t"_qs, db.dialect().date(span.before)}})
                    .toLongLong();
    }
    Figure &sales = table[u"purge %1: a till's 20-line sale meanwhile"_qs.arg(span.name)];
    sales.goal = u"p99 within x1.5 of the same sales with no purge"_qs;
    const TillBeside seen =
        sellBeside(catalogue, sales, SummaryAfter::Compared, [&](Database &own) {
            // The purge runs on the connection sellBeside provides, beside the till's own
            // connection.
            purgeData(own, {span.before, u"B1"_qs, {PurgeGroup::Sales}}, [](const QString &) {});
        });
    Figure &outcome = table[u"purge %1: the purge, the till's longest sale"_qs.arg(span.name)];
    outcome.goal = u"no sale fails; a month in about a minute (MariaDB); the summary equals "
                   "its rebuild"_qs;
    outcome.note =
        u"purge of the %1 sale lines before %2 %3; the till's longest wait %4 (%5 sales, %6 "
        "tries rolled back, %7 failed); the server's log %8 full at the start, at most %9; "
        "load %10 (start, end, after); summary %11"_qs.arg(lines)
            .arg(span.before.toString(Qt::ISODate))
            .arg(seconds(seen.workUs))
            .arg(seconds(sales.program.percentile(1.0)))
            .arg(seen.sales)
            .arg(seen.rolledBack)
            .arg(seen.failed)
            .arg(percent(seen.logAtStart), percent(seen.logPeak), seen.load,
                 seen.summaryEqual ? u"equal to its rebuild"_qs : u"DIFFERS"_qs);
}

} // namespace

void purgeFigures(const ConnectionSettings &catalogue, const QStringList &spans, FigureTable &table)
{
    Database db(u"bench-purge"_qs);
    db.open(catalogue);
    // No sales gives an invalid date, and then nothing is measured.
    const QDate oldest = db.dialect().readDate(db.scalar(u"select min(tgljual) from tjual_m"_qs));
    if (!oldest.isValid())
        return;
    std::vector<Span> chosen;
    for (const QString &span : spans)
        chosen.push_back(spanFrom(oldest, span));
    // The widest span is the one with the latest end day.
    const auto widest = std::max_element(chosen.begin(), chosen.end(),
                                         [](auto &a, auto &b) { return a.before < b.before; });
    if (widest == chosen.end())
        return;
    // Keeping rows up to the widest end day covers every span, so each purge can be put back.
    keepPurgedRows(db, widest->before);
    for (const Span &span : chosen) {
        purgeSpan(catalogue, span, table);
        putBackPurgedRows(db);
    }
}
