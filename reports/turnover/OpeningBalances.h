#pragma once

#include "CentralCopy.h"
#include "Database.h"
#include "Money.h"
#include "NumberText.h"
#include "SqlGridModel.h"

#include <QDate>
#include <QDateTime>

#include <variant>

// The cashiers' opening balances, one `tsawal` row per user and day: written by the login's
// dialog and kept on the first tab of the turnover window. Every write queues its central
// copy, keyed "<branch>-<local id>" and carrying the station's own date and time.

struct OpeningBalance {
    QString userId;
    Money amount;
    QDate day;
};

// The amount typed as opening cash, in whole rupiah grouped as the locale groups them; an
// empty edit is 0.
NumberReading openingCashAmount(const QString &typed);

// What the tab says to a user without the right to change opening balances.
QString noOpeningBalanceRight();

// The balance typed on the tab, or the message that refuses it: no right to write, a user or
// amount left empty, an amount that is no whole rupiah, a user id that does not exist.
std::variant<OpeningBalance, QString> checkOpeningBalance(Database &db, bool mayWrite,
                                                          const QString &userId,
                                                          const QString &amountText,
                                                          const QDate &day);

// Writes a new row and queues its central copy, in one transaction; returns the row's id.
qint64 addOpeningBalance(Database &db, const OpeningBalance &balance, const QDateTime &now,
                         const QString &branchCode, const CentralCopy &queueCentral);
// Rewrites the row of that id, in one transaction with its central copy; false when the
// row is no longer there (nothing is then written or queued).
bool updateOpeningBalance(Database &db, qint64 id, const OpeningBalance &balance,
                          const QDateTime &now, const QString &branchCode,
                          const CentralCopy &queueCentral);
// Deletes the row of that id with its central copy; false when it is no longer there.
bool deleteOpeningBalance(Database &db, qint64 id, const QString &branchCode,
                          const CentralCopy &queueCentral);

// The rows of one day as the tab lists them, by day then id.
struct OpeningBalanceList {
    QString sql;
    Binds binds;
};
OpeningBalanceList openingBalanceList(const Dialect &dialect, const QDate &day);
QList<GridColumn> openingBalanceColumns();
// The sum of the day's balances.
Money openingBalanceTotal(Database &db, const QDate &day);
