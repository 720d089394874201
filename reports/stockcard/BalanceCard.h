#pragma once

#include "Database.h"
#include "Money.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <optional>

// The stock-value snapshots (`ss`) of every stock-changing document of a period, in the
// order the documents were saved (`idx`, then number), each with what it moved in or out.
// Purchases, sales returns and manual returns move value in; sales, disposals, purchase
// returns and transfers out; a stock count moves its difference's value either way.

struct BalanceCardQuery {
    QString sql;
    Binds binds;
};
BalanceCardQuery balanceCardQuery(const ReportPeriod &period, const Dialect &dialect);
QList<GridColumn> balanceCardColumns();

// From the first row of the card whose snapshot equals start, carries the value on through
// the later rows (adding what each moved in, less what it moved out) and rewrites their
// snapshots, in one transaction. Returns how many documents it rewrote; nothing when no
// row holds that snapshot.
std::optional<int> recalculateBalances(Database &db, const ReportPeriod &period,
                                       const Money &start);
