#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;

// What the monthly member-deposit payout needs from the options and the session.
struct PayoutSettings {
    bool autoPayout = false; // cair
    QString payoutDay;       // tglcair, "01".."30"
    QString amount;          // nilaicair, "0" = no payout
    QString userId;          // the logged-in user
};

// The date text the payout keeps in topsi "dicairkan"; one fixed form, so PCs with other
// regional settings read the same day.
QString payoutDateText(const QDate &day);

enum class PayoutResult { NotDue, Paid, AlreadyPaid };

// Credits every member but the walk-in customer on the payout day, with a history row
// each, and marks the day paid, all in one transaction. The mark is re-read inside the
// transaction (locked under "mysql"), so the day is paid once even when two stations or
// a retried tick run it.
PayoutResult payMonthlyDeposit(Database &db, const PayoutSettings &settings, const QDateTime &now);
