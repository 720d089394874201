#include "StationStreams.h"

#include "CategoryVat.h"
#include "Clock.h"
#include "DbError.h"
#include "ProgressBeside.h"
#include "SaveRun.h"
#include "SchemaCheck.h"
#include "ShopOptions.h"
#include "SourceId.h"
#include "StartupDb.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// What start-up does on a database that is ready, on its own connection, in its order; a copy
// put back is looked for in the working folder's record of what was sent, and the bench's
// stations send nothing.
void startOnce(const StationRun &run)
{
    Database db(u"station%1"_qs.arg(run.station));
    db.open(run.settings);
    if (!schemaPresent(db))
        throw DbError(u"no schema"_qs);
    WorkProgress progress;
    upgradeOnStart(db, u"B1"_qs, progress);
    ensureSourceId(db);
    upkeepOnStart(db, Clock::today(), progress);
    loadCategoryVat(db);
    ShopOptions options;
    loadShopOptions(db, options);
}

} // namespace

StationTally restartNowAndThen(const StationRun &run)
{
    StationTally tally;
    QDeadlineTimer deadline(run.milliseconds);
    QDeadlineTimer nextStart(run.shop.restartEveryMs / 2);
    while (true) {
        QThread::msleep(quint64(
            std::max<qint64>(0, std::min(nextStart.remainingTime(), deadline.remainingTime()))));
        if (deadline.hasExpired() && tally.saves >= run.leastSaves)
            break;
        nextStart.setRemainingTime(run.shop.restartEveryMs);
        ++tally.saves;
        const int before = conflictsMet();
        try {
            startOnce(run);
            ++tally.restarts;
        } catch (const DbError &e) {
            tally.fail(u"start failed: "_qs + e.message());
        } catch (const std::exception &e) {
            tally.fail(u"start failed: "_qs + QString::fromUtf8(e.what()));
        }
        tally.conflicts += conflictsMet() - before;
    }
    return tally;
}
