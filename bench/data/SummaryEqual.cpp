/*
 * Walks the summary's days in 31-day windows, then month by month, and stops at the first window
 * or month whose rows differ from what a rebuild makes.
 */
#include "SummaryEqual.h"

#include "SalesSummary.h"

bool summaryEqualsRebuild(Database &db)
{
    for (QDate day = nextSummaryDay(db); day.isValid(); day = nextSummaryDay(db, day.addDays(31))) {
        if (!differingSummaryDays(db, day, day.addDays(30)).isEmpty())
            return false;
    }
    for (QDate day = nextSummaryDay(db); day.isValid(); day = nextMonthSummaryDay(db, day)) {
        if (!differingSummaryMonths(db, day, day).isEmpty())
            return false;
    }
    return true;
}
