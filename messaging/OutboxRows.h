#pragma once

#include "Database.h"

#include <QDate>

// The receipt messages queued in `toutbox`, as the outbox browser changes them. A period
// runs from the start of its first day to the end of its last, as the list shows it.

// Puts the row back into the queue.
void resendOutboxMessage(Database &db, qint64 id);
void deleteOutboxMessage(Database &db, qint64 id);
// The rows of the period, whatever a search hides.
int countOutboxPeriod(Database &db, const QDate &from, const QDate &to);
// Deletes every row of the period; returns how many went.
int deleteOutboxPeriod(Database &db, const QDate &from, const QDate &to);
