#include "PurgeFigures.h"

#include "DataPurge.h"
#include "Database.h"
#include "TillBeside.h"

void purgeFigures(const ConnectionSettings &catalogue, FigureTable &table)
{
    QDate before;
    qint64 lines = 0;
    {
        Database db(u"bench-purge-month"_qs);
        db.open(catalogue);
        const QDate oldest =
            db.dialect().readDate(db.scalar(u"select min(tgljual) from tjual_m"_qs));
        if (!oldest.isValid())
            return;
        before = QDate(oldest.year(), oldest.month(), 1).addMonths(1);
        lines = db.scalar(u"select count(*) from tjual_m b join tjual_d a on a.nojual=b.nojual "
                          "where b.tgljual<:t"_qs,
                          {{u":t"_qs, db.dialect().date(before)}})
                    .toLongLong();
    }
    Figure &sales = table[u"purge: a till's 20-line sale meanwhile"_qs];
    sales.goal = u"p99 within x1.5 of the same sales with no purge"_qs;
    const TillBeside seen = sellBeside(catalogue, sales, [&](Database &own) {
        purgeData(own, {before, u"B1"_qs, {PurgeGroup::Sales}}, [](const QString &) {});
    });
    Figure &outcome = table[u"purge: the oldest month's sales, the till's longest sale"_qs];
    outcome.goal = u"no sale fails; within a minute (MariaDB); the summary equals its rebuild"_qs;
    outcome.note =
        u"purge of the %1 sale lines before %2 %3; the till's "
        "longest wait %4 (%5 sales, %6 tries rolled back, %7 failed); summary %8"_qs.arg(lines)
            .arg(before.toString(Qt::ISODate))
            .arg(seconds(seen.workUs))
            .arg(seconds(sales.program.percentile(1.0)))
            .arg(seen.sales)
            .arg(seen.rolledBack)
            .arg(seen.failed)
            .arg(seen.summaryEqual ? u"equal to its rebuild"_qs : u"DIFFERS"_qs);
}
