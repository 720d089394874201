#pragma once

#include <QString>

#include <functional>

// Queues one statement for the chain's central database. Writers call it inside their
// own transaction, so the local change and its copy commit or roll back together.
using CentralCopy = std::function<void(const QString &statement)>;

// The program's request queue, which windows hand to the writers they call.
CentralCopy requestQueue();

// The central database keeps every branch's rows in one table, each key made of the
// branch code, "-" and the local key (also when the local key is empty).
QString centralKey(const QString &branchCode, const QString &localKey);
