#pragma once

#include "Database.h"

#include <QStringList>

// After the queue has drained: every table the branch copies centrally holds, for the
// branch, exactly the branch's rows (CentralRows.h); what differs, table by table.
QStringList compareCentral(Database &branch, Database &central, const QString &branchCode);
