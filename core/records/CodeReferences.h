#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

class Database;

// A column that names rows of a master table by their code, other than the table's own key.
struct CodeReference {
    QString table;
    QString column;
    bool copiedCentrally = false; // the central copies write it branch-prefixed
    bool isKey = false;           // the table's only key column
};

// Every local column of the schema with one of the given names, except ownerKey of
// ownerTable itself, so a table added to the schema follows a rename without further code.
QList<CodeReference> schemaReferences(const char *ownerTable, const char *ownerKey,
                                      std::initializer_list<const char *> columns);

// Whether a row other than the one of oldCode already holds newCode in the column. Under a
// case-blind collation the row itself matches a new code that differs only in case.
bool heldByAnother(Database &db, const QString &table, const QString &column,
                   const QString &oldCode, const QString &newCode);

// The first table keyed by a reference that already holds newCode; nothing when none does.
std::optional<QString> keyTableHolding(Database &db, const QList<CodeReference> &references,
                                       const QString &oldCode, const QString &newCode);

// Carries a new code to every reference, in the caller's transaction.
void renameReferences(Database &db, const QList<CodeReference> &references, const QString &oldCode,
                      const QString &newCode);

// Queues the central copies of a rename for every reference the central copies write, in
// the caller's transaction.
void queueCentralRenames(const QList<CodeReference> &references, const QString &oldCode,
                         const QString &newCode);
