#pragma once

#include "BenchCalls.h"
#include "SaleSave.h"

// A walk-in customer's sale of the lines, dated now and paid in full in cash.
SaleDocument walkInCashSale(const QList<SaleLine> &lines);

// The sale's statements written out by hand: the counter, the member, the header, the
// payment, each line's stock and line, the snapshot, and a queue row per central copy.
class BareSale {
public:
    explicit BareSale(Database &db);
    void save(const SaleDocument &sale);

private:
    // A central copy as the queue writes it: the row, then its id and request text.
    void queue(const QString &request);

    Database &m_db;
    Bare counter, number, member, header, points, memberBack, payment, item, stock, stockBack, line,
        snapshot, queueInsert, queueUpdate;
};
