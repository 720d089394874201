#pragma once

#include <QString>

#include <functional>

class Database;

// Queues one statement for the chain's central database. Writers call it inside their
// own transaction, so the local change and its copy commit or roll back together.
using CentralCopy = std::function<void(const QString &statement)>;

// The program's request queue, which windows hand to the writers they call.
CentralCopy requestQueue();

// The request queue for work beside the window: taken on the window's thread with the
// program's settings of now, it queues on the connection the work writes on, inside the
// work's own transaction.
using CentralCopyOn = std::function<CentralCopy(Database &own)>;
CentralCopyOn requestQueueBeside();

// The central database keeps every branch's rows in one table, each key made of the
// branch code, "-" and the local key (also when the local key is empty).
QString centralKey(const QString &branchCode, const QString &localKey);
