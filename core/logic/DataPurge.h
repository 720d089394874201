#pragma once

#include "CentralCopy.h"

#include <QDate>
#include <QString>

#include <vector>

class Database;

// The groups of transaction data the purge can delete, in the order they run.
enum class PurgeGroup {
    StockCounts,
    Purchases,
    OpeningCash,
    Sales,
    Disposals,
    Payroll,
    Expenses,
    ItemSplits,
    DepositHistory,
    ManualSalesReturns,
};

struct PurgeRequest {
    QDate before;       // documents dated before this day go
    QString branchCode; // the central copies delete only this branch's rows
    std::vector<PurgeGroup> groups;
};

// Deletes every document of the requested groups dated before the day, with its lines
// and payments, and hands the matching central deletions to `queue`, all in one
// transaction: on any error nothing is deleted and nothing stays queued. Reaching into the days
// the tills still write (tillsStillWrite), or where the server's binary log takes statements,
// it runs as a save does (SaveRun.h), its locks in a save's order, so a till saving meanwhile
// waits for it; before those days it locks only the rows it deletes and the tills go on saving.
void purgeData(Database &db, const PurgeRequest &request, const CentralCopy &queue);
