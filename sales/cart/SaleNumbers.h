#pragma once

#include <QtGlobal>

class Database;

// The next sale number from the tnomor counter. Call it inside the save's transaction: the
// counter is raised before it is read, so the row stays locked until the commit and two
// stations never get the same number; a rolled-back save gives its number back.
qint64 nextSaleNumber(Database &db);
// The next parked-sale number, from its own counter in the same way.
qint64 nextPendingNumber(Database &db);
