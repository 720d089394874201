#pragma once

#include "CentralCopy.h"
#include "WriteBacklog.h"

#include <QDate>
#include <QString>

#include <functional>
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

// How far a purge is: the group under way and its documents deleted of those it deletes, told
// on the purge's thread between its statements. False stops the purge: it throws PurgeStopped
// and nothing is deleted nor queued.
using PurgeProgress = std::function<bool(PurgeGroup group, qint64 done, qint64 total)>;

// A purge stopped through its progress; its transaction was rolled back whole.
struct PurgeStopped {};

// Deletes every document of the requested groups dated before the day, with its lines
// and payments, and hands the matching central deletions to `queue`, all in one
// transaction: on any error nothing is deleted and nothing stays queued. Reaching into the days
// the tills still write (tillsStillWrite), or where the server's binary log takes statements,
// it runs as a save does (SaveRun.h), its locks in a save's order, so a till saving meanwhile
// waits for it; before those days it locks only the rows it deletes and the tills go on saving.
// Beside the tills it pauses after any statement while the server's log is nearly full
// (WriteBacklogPace, read through `backlog`).
// `queue` writes on db, so the queued rows go in the same transaction; it is called once the
// deletions are done, right before the commit.
void purgeData(Database &db, const PurgeRequest &request, const CentralCopy &queue,
               const PurgeProgress &progress = {},
               const WriteBacklogReader &backlog = writeBacklogShare);
