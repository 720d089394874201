#pragma once

#include <QString>

#include <functional>

// Queues one statement for the chain's central database. Writers call it inside their
// own transaction, so the local change and its copy commit or roll back together.
using CentralCopy = std::function<void(const QString &statement)>;

// The program's request queue, which windows hand to the writers they call.
CentralCopy requestQueue();
