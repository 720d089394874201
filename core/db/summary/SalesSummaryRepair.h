#pragma once

#include "Database.h"
#include "SalesSummary.h"

#include <QDate>
#include <QList>

// Whether a statement's text names a sales table (`tjual_m` or `tjual_d`, any letter case,
// quoted or not): one that may change what the sales summary sums.
bool namesSalesTables(const QString &sql);

// Compares the sales summary and its day totals with what a rebuild would make, by plain
// reads a week at a time, and renews each day's rows that differ in shares of its items (the
// steps of SalesSummary.h; the gate is also asked before each week's comparison); then
// compares the month rows with the days, a month at a time, and renews each month that
// differs once, in shares of its items. Returns the days renewed and the months (named by
// their first days) whose own rows differed while their days were right. Sales
// lines without a day are summed on no day and left as they are.
QList<QDate> repairSalesSummary(Database &db, const SummaryStepGate &gate = {});

// A write of the sales whose changed days are unknown (a central command) marks the check
// due in its own transaction; the check clears the mark when it ends, so one stopped midway
// is left for later. The mark names the write (a later one replaces it).
void markSummaryCheckDue(Database &db, const QString &writer);
bool summaryCheckDue(Database &db);

struct SummaryCheck {
    QList<QDate> days; // renewed
    bool finished = false;
};
// When a check is due, repairs the summary and clears the mark, unless a later write marked
// it again meanwhile or the gate stopped the repair.
SummaryCheck runDueSummaryCheck(Database &db, const SummaryStepGate &gate = {});
