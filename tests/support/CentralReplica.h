#pragma once

#include "TestDatabase.h"

#include <QStringList>

// The chain's central database for a test of central copies: the named tables as an older
// central database holds them, brought to their central form by the upgrade, on the
// MariaDB server, the branch's items in them as the items' own central
// copies left them (code prefixed "B1-", the given figures copied). replay() runs what the
// branch has queued there, then empties the branch's queue.
class CentralReplica {
public:
    CentralReplica(Database &branch, const QStringList &tables,
                   const QStringList &itemFigures = {QStringLiteral("stokakhir")});

    Database &db() { return m_central.db(); }
    void replay();

private:
    Database &m_branch;
    TestDatabase m_central;
};
