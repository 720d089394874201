#pragma once

#include "SchemaDdl.h"

#include <QSet>
#include <QStringList>

class Database;

// The name, in lower case, of the index a statement of createIndexStatements creates.
QString indexName(const QString &statement);

// The indexes the open database holds, each as "table.index" in lower case.
QSet<QString> storedIndexes(Database &db);

// Creates each index of the table's rendering for the target that `present` (storedIndexes)
// lacks. One another connection created meanwhile counts as present, so stations may start
// together. Returns the names of the indexes this call created.
QStringList createMissingIndexes(Database &db, const Table &table, DdlTarget target,
                                 const QSet<QString> &present);
