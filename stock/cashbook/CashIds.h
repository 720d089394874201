#pragma once

#include <QtGlobal>

class Database;

// The keys of the cash tables that the program numbers itself.
enum class CashKey {
    PayrollNumber, // tpenggajian_m.notrx
    PayrollLine,   // tpenggajian_d.id
    Expense,       // tpengeluaran.id
    Income,        // tpemasukan.id
};

// The next key, taken inside the caller's transaction from its tnomor counter, whose row
// stays locked until the commit, so two stations saving at once get two keys. A key stored
// past the counter (by an older version) is skipped: the result is above every stored key.
qint64 takeCashKey(Database &db, CashKey key);

// The id of a new expense row, for every writer of tpengeluaran (the expenses book, the
// discount of a credit settlement); inside the writer's transaction.
inline qint64 nextExpenseId(Database &db)
{
    return takeCashKey(db, CashKey::Expense);
}
