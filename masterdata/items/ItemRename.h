#pragma once

#include "CodeReferences.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// Every local column that refers to an item (kodebrg and kodemaster of every table), as
// the schema declares them.
const QList<CodeReference> &itemReferences();

// Why the item oldCode cannot be given the code newCode: an item already has it, or a
// table keyed by the item code already holds a row for it. Nothing when it can.
std::optional<QString> renameRefusal(Database &db, const QString &oldCode, const QString &newCode);

// Carries a new item code to every reference, in the caller's transaction.
void renameItemReferences(Database &db, const QString &oldCode, const QString &newCode);

// Queues the central copies of a rename for every reference the central copies write,
// in the caller's transaction.
void queueCentralRename(const QString &oldCode, const QString &newCode);
