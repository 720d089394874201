#pragma once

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

// Takes one central statement; it is called inside the purge's transaction.
using CentralQueue = std::function<void(const QString &sql)>;

// Deletes every document of the requested groups dated before the day, with its lines
// and payments, and hands the matching central deletions to `queue`, all in one
// transaction: on any error nothing is deleted and nothing stays queued.
void purgeData(Database &db, const PurgeRequest &request, const CentralQueue &queue);
