#pragma once

#include "CodeReferences.h"
#include "StatementPattern.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

class Database;

struct MasterField {
    QString column;
    QString caption;  // the label of its edit
    QString editName; // the object name of its edit
    bool required = false;
    // Holds a branch-local code, which the central copy prefixes with the branch code.
    bool branchLocal = false;
    // Edited in a combo box that offers the values the table already holds.
    bool listed = false;
};

// A table kept by a master-data window. The statements name the columns as placeholders
// (":kodesupplier"), the addressed row's key as ":oldkey" and the branch code as
// ":kodecabang"; the central ones get the branch-prefixed codes.
struct MasterTable {
    QString table;
    QString noun;              // "Supplier": "Kode Supplier : ", "Yakin Hapus Data Supplier : "
    QList<MasterField> fields; // in Enter order: the key first, the name second

    QString localInsert;
    QString localUpdate;
    QString localDelete;
    QString centralInsert;
    QString centralUpdate;
    QString centralDelete;
    // The columns elsewhere that name a row by its key: an update carries a new key to them,
    // locally and centrally, in its transaction.
    QList<CodeReference> keyReferences = {};

    const MasterField &key() const { return fields.at(0); }
    const MasterField &name() const { return fields.at(1); }
};

using RowValues = NamedValues; // column -> text

// The first field that must be filled and is empty, or nullptr.
const MasterField *missingRequired(const MasterTable &table, const RowValues &row);
// "Data Anda belum lengkap!", naming the field left empty so the user knows what to fill.
QString incompleteData(const QString &caption);

// A field a window asks for: its label and what was typed.
struct TypedField {
    QString caption;
    QString text;
};
// The refusal for the first field left empty, in the window's order; nothing when all hold text.
std::optional<QString> incompleteData(std::initializer_list<TypedField> fields);
// The message refusing a new row whose key, or else whose name, the table already holds
// ("Kode Supplier : S01 sudah ada!"); nothing when both are free. The whole table is asked,
// and its collation decides letter case as its key does.
std::optional<QString> duplicateOf(Database &db, const MasterTable &table, const RowValues &row);
// Why the row loaded as oldKey cannot take the key the edits give it: another row has it
// ("Kode Sales : S02 sudah ada!"), or a table keyed by a reference holds it. Nothing when
// the key stays or is free.
std::optional<QString> renameRefusal(Database &db, const MasterTable &table, const RowValues &row,
                                     const QString &oldKey);
// "Yakin <action> Data Supplier : <name>?"
QString saveQuestion(const MasterTable &table, const QString &action, const QString &name);

// Each write runs with its central copy in one transaction: both are stored or neither.
void insertRow(Database &db, const MasterTable &table, const RowValues &row);
// Updates the row whose key is oldKey; the row may get a new key, which the table's key
// references follow.
void updateRow(Database &db, const MasterTable &table, const RowValues &row, const QString &oldKey);
// The distinct stored values of a column, in the order the database groups them.
QStringList storedValues(Database &db, const MasterTable &table, const QString &column);
void deleteRow(Database &db, const MasterTable &table, const QString &key);
