#pragma once

#include "ItemRecord.h"
#include "StatementPattern.h"

class Dialect;

// The item's statements, written once with ":column" placeholders (":oldkey" the addressed
// row); the local copy binds the values, the central copy quotes them into the text.
namespace ItemStatements {

extern const QString LocalInsert;
extern const QString LocalUpdate;
extern const QString CentralInsert;
extern const QString CentralUpdate;

// The item's values as the local statements bind them.
QVariantMap localValues(const ItemRecord &item, const Dialect &dialect, const QString &oldKey);
// The item's values as the central copies quote them: codes prefixed with the branch code,
// numbers in plain decimals, the expiry as "yyyy/mm/dd".
NamedValues centralValues(const ItemRecord &item, const QString &branchCode, const QString &oldKey);

} // namespace ItemStatements
