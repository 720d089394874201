#pragma once

#include <QString>

// The central database keeps every branch's rows in one table, each key made of the
// branch code, "-" and the local key (also when the local value is empty).
QString branchKey(const QString &branchCode, const QString &localKey);

// Queues one statement for the central database on the shared connection, inside the
// caller's open transaction, so a rollback drops it with the local write. Nothing is
// queued while the online synchronisation is off.
void queueCentralCopy(const QString &sql);
