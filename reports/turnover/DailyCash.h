#pragma once

#include "Database.h"
#include "Money.h"
#include "SqlGridModel.h"

#include <QDate>

#include <set>

// The cash a drawer should hold at the end of a day, per user: the opening balances and
// the day's money taken in (positive) and paid out (negative), as rows of (user, part,
// amount) whose sum is the cash.

// The parts the window can switch off; the opening balances are always shown.
enum class CashPart {
    TotalBeli,
    PelunasanPembelian,
    ReturnBeli,
    TotalJual,
    PelunasanPenjualan,
    ReturnJual,
    Pengeluaran,
    Deposit, // deposits put in and taken out
};

struct DailyCashFilter {
    QDate day;
    QString user; // "Semua": every user
    std::set<CashPart> parts;
};

struct CashQuery {
    QString sql;
    Binds binds;
};

// One row per opening balance above 0, then one row per user and part switched on, part by
// part. Replaced and cancelled sales and purchases do not count; nor do returns paid on
// credit, nor the monthly deposit payout, which credits members without cash.
CashQuery dailyCashQuery(const Dialect &dialect, const DailyCashFilter &filter);
// The sum of those rows.
Money dailyCashTotal(Database &db, const DailyCashFilter &filter);
QList<GridColumn> dailyCashColumns();
