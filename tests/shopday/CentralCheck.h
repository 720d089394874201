#pragma once

#include "Database.h"

#include <QMap>
#include <QStringList>

// After the queue has drained: every table the branch copies centrally holds, for the
// branch, exactly the branch's rows (CentralRows.h); what differs, table by table. The day's
// local-only writes name the columns they left differing, by table.
QStringList compareCentral(Database &branch, Database &central, const QString &branchCode,
                           const QMap<QString, QStringList> &madeLocal = {});
