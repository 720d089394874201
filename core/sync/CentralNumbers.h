#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The highest of each self-numbered key (NumberFloors) that the central database holds for
// the branch, read through an "open" request: a restore onto a server without the replaced
// database carries them as floors, so that no new document takes a number central holds.
// Keyed "table.column".
using CentralNumbers = QHash<QString, qint64>;

// The read, one row ("kunci", "batas") per key that central holds a number of.
QString centralNumbersStatement(const QString &branchCode);
// The numbers of a reply to that read tagged idtrx; nothing for any other reply.
std::optional<CentralNumbers> centralNumbersOf(const QString &reply, const QString &idtrx);
// Asks the endpoint at webUrl and waits at most timeoutMs for its reply; nothing when no
// usable reply came.
std::optional<CentralNumbers> askCentralNumbers(const QString &webUrl, const QString &branchCode,
                                                int timeoutMs);
