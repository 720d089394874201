/*
 * Checks and writes master-data rows described by a MasterTable: the checks build the refusals
 * shown to the user, and each write runs its local statement and its central copy together through
 * runSave. Central copies get branch-prefixed codes, the old key included, and the branch code in
 * kodecabang. An update that changes the key also carries the new key to the key references,
 * locally and centrally.
 */
#include "MasterTable.h"

#include "CentralCopy.h"
#include "Database.h"
#include "MainState.h"
#include "SaveRun.h"

namespace {

const QString OldKey = QStringLiteral("oldkey");
const QString BranchColumn = QStringLiteral("kodecabang");

// Matches the given column with plain equality over the whole table.
bool taken(Database &db, const MasterTable &table, const QString &column, const QString &value)
{
    return db.scalar(QStringLiteral("select count(*) from ") + table.table
                         + QStringLiteral(" where ") + column + QStringLiteral("=:v"),
                     {{QStringLiteral(":v"), value}})
               .toLongLong()
           > 0;
}

// Takes the row by value and returns the changed copy, so the local statement still binds the
// unprefixed codes.
RowValues centralValues(const MasterTable &table, RowValues row)
{
    const QString branch = mainState().BranchCode;
    for (const MasterField &field : table.fields) {
        if (field.branchLocal && row.contains(field.column))
            row[field.column] = centralKey(branch, row[field.column]);
    }
    // The old key is prefixed too, as the central statements address the row by it.
    if (row.contains(OldKey))
        row[OldKey] = centralKey(branch, row[OldKey]);
    // Set for every central copy, also for a delete that carries only the old key.
    row[BranchColumn] = branch;
    return row;
}

void write(Database &db, const MasterTable &table, const QString &local, const QString &central,
           const RowValues &row)
{
    // As a save, the counter row first: a new key is carried into the documents, rows a till's
    // save locks too, and the queue takes the counter row anyway.
    runSave(db, [&] {
        db.execute(local, bindsFor(local, row));
        requestQueue()(withQuotedValues(central, centralValues(table, row)));
    });
}

} // namespace

const MasterField *missingRequired(const MasterTable &table, const RowValues &row)
{
    // A column absent from the row reads as empty, so it counts as not filled.
    for (const MasterField &field : table.fields) {
        if (field.required && row.value(field.column).isEmpty())
            return &field;
    }
    return nullptr;
}

QString incompleteData(const QString &caption)
{
    return QStringLiteral("Data Anda belum lengkap!\n") + caption + QStringLiteral(" belum diisi.");
}

std::optional<QString> incompleteData(std::initializer_list<TypedField> fields)
{
    for (const TypedField &field : fields) {
        if (field.text.isEmpty())
            return incompleteData(field.caption);
    }
    return std::nullopt;
}

std::optional<QString> duplicateOf(Database &db, const MasterTable &table, const RowValues &row)
{
    // The key is checked before the name, so a row whose key and name are both taken reports the
    // key.
    for (const MasterField *field : {&table.key(), &table.name()}) {
        const QString value = row.value(field->column);
        if (taken(db, table, field->column, value))
            return field->caption + QStringLiteral(" : ") + value + QStringLiteral(" sudah ada!");
    }
    return std::nullopt;
}

std::optional<QString> renameRefusal(Database &db, const MasterTable &table, const RowValues &row,
                                     const QString &oldKey)
{
    const QString newKey = row.value(table.key().column);
    // An unchanged key needs no further checks.
    if (newKey == oldKey)
        return std::nullopt;
    // The table's own rows are checked before the tables keyed by a reference.
    if (heldByAnother(db, table.table, table.key().column, oldKey, newKey))
        return table.key().caption + QStringLiteral(" : ") + newKey + QStringLiteral(" sudah ada!");
    if (const auto holder = keyTableHolding(db, table.keyReferences, oldKey, newKey)) {
        return table.key().caption + QStringLiteral(" tidak dapat diganti menjadi ") + newKey
               + QStringLiteral(": tabel ") + *holder + QStringLiteral(" sudah memuat kode itu.");
    }
    return std::nullopt;
}

QString saveQuestion(const MasterTable &table, const QString &action, const QString &name)
{
    return QStringLiteral("Yakin ") + action + QStringLiteral(" Data ") + table.noun
           + QStringLiteral(" : ") + name + u'?';
}

void insertRow(Database &db, const MasterTable &table, const RowValues &row)
{
    write(db, table, table.localInsert, table.centralInsert, row);
}

void updateRow(Database &db, const MasterTable &table, const RowValues &row, const QString &oldKey)
{
    RowValues addressed = row;
    addressed[OldKey] = oldKey;
    const QString newKey = row.value(table.key().column);
    // The row write and, on a new key, both rename steps run inside this one runSave, so the
    // references move together with the row.
    runSave(db, [&] {
        write(db, table, table.localUpdate, table.centralUpdate, addressed);
        if (newKey != oldKey) {
            renameReferences(db, table.keyReferences, oldKey, newKey);
            queueCentralRenames(table.keyReferences, oldKey, newKey);
        }
    });
}

QStringList storedValues(Database &db, const MasterTable &table, const QString &column)
{
    // Grouping by the column returns each stored value once.
    QSqlQuery q = db.exec(QStringLiteral("select ") + column + QStringLiteral(" from ")
                          + table.table + QStringLiteral(" group by ") + column);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void deleteRow(Database &db, const MasterTable &table, const QString &key)
{
    // Only the old key is bound, by which the delete statements address the row.
    write(db, table, table.localDelete, table.centralDelete, {{OldKey, key}});
}
