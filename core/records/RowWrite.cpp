/*
 * Builds each row's values twice: as bound values for the local insert and as texts for the
 * central copy, which is queued as SQL with the values quoted in. It also writes the ":name"
 * insert and update patterns both copies share. set() fills both maps, while localOnly() and
 * centralOnly() fill one. setLineKey() adds the key columns before insertRow() runs the local
 * insert and queues the central one with the same pattern.
 */
#include "RowWrite.h"

#include "Database.h"
#include "PendingFill.h"
#include "Quoted.h"

namespace {

// Placeholder names equal the column names, so a map's keys serve as both. For example,
// ["kode","qty"] becomes [":kode",":qty"].
QStringList placeholders(const QStringList &columns)
{
    QStringList names;
    for (const QString &c : columns)
        names << u':' + c;
    return names;
}

void insertLocal(Database &db, const QString &table, const QVariantMap &values)
{
    // The columns come from the same map the binds are looked up in, so every placeholder has a
    // value and typedBindsFor has no reason to throw.
    const QString sql = insertPattern(table, values.keys());
    db.execute(sql, typedBindsFor(sql, values));
}

void queueInsert(const CentralCopy &queue, const QString &table, const NamedValues &values)
{
    queue(withQuotedValues(insertPattern(table, values.keys()), values));
}

} // namespace

void RowWrite::set(const QString &column, const QString &text)
{
    local.insert(column, text);
    central.insert(column, text);
}

void RowWrite::set(const QString &column, Money amount)
{
    // The local copy binds the typed value, while the central copy gets the amount already written
    // as SQL text.
    local.insert(column, amount.toVariant());
    central.insert(column, amount.toSqlText());
}

QString insertPattern(const QString &table, const QStringList &columns)
{
    // For example, table "t" with columns [a,b] gives "insert into t(a,b) values(:a,:b)".
    return QStringLiteral("insert into %1(%2) values(%3)")
        .arg(table, columns.join(u','), placeholders(columns).join(u','));
}

QString updatePattern(const QString &table, const QStringList &columns, const QString &key)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral("=:") + c;
    // For example, columns [qty] with key "id" give "update t set qty=:qty where id=:id".
    return QStringLiteral("update %1 set %2 where %3=:%3").arg(table, sets.join(u','), key);
}

void queueUpdate(const CentralCopy &queue, const QString &table, const NamedValues &values,
                 const QString &key)
{
    QStringList columns = values.keys();
    // The key is dropped from the set list but stays in values, so withQuotedValues still fills
    // the where clause's ":key". A values map without the key throws invalid_argument there.
    columns.removeAll(key);
    queue(withQuotedValues(updatePattern(table, columns, key), values));
}

void setLineKey(Database &db, const QString &table, RowWrite &row, const QString &branchCode,
                const QString &localKey)
{
    const QString key = centralKey(branchCode, localKey);
    // The central id is written even without a branch code.
    row.centralOnly(QStringLiteral("id"), key);
    // With a code, the local line keeps the same key it gets centrally.
    if (!branchCode.isEmpty()) {
        row.localOnly(QStringLiteral("idpusat"), key);
        return;
    }
    // "-5-1" would address no central line once the station has its code.
    row.localOnly(QStringLiteral("idpusat"), QVariant(QMetaType::fromType<QString>()));
    const QString column = QStringLiteral("idpusat");
    // markPendingFill runs only when fillPending returns false.
    if (!fillPending(db, table, column))
        markPendingFill(db, table, column);
}

void insertRow(Database &db, const CentralCopy &queue, const QString &table, const RowWrite &row)
{
    // The central copy is queued only after the local insert call has returned.
    insertLocal(db, table, row.local);
    queueInsert(queue, table, row.central);
}

QString centralDate(const QDate &date)
{
    // An invalid or null date gives SqlNull instead of an empty text.
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : SqlNull;
}

QString centralDateTime(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) : SqlNull;
}
