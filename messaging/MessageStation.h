#pragma once

#include "CentralCopy.h"

#include <QString>
#include <QStringList>

class Database;
class MainState;

// The station a store message is applied on, as values: its connection, the queue its central
// copies go to and what its documents carry of it (a message's document is recorded under the
// first level-1 user, not the logged-in one).
struct MessageStation {
    Database &db;
    CentralCopy copy;
    QString branchCode;
    QString hostId;
    int priceUpdate = 0; // as the purchase window's option
    QStringList noStockCategories;

    // The running station's: its main connection, its request queue and its values.
    static MessageStation of(MainState &state);
};
