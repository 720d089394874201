#pragma once

#include "CentralCopy.h"
#include "Money.h"
#include "StatementPattern.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

class Database;

// Rows of documents, written locally with bound values and queued centrally with
// quoted ones; a column is named once for both.

// Values of one row: the local ones as bound, the central ones as texts.
struct RowWrite {
    QVariantMap local;
    NamedValues central;

    // The same value in both copies.
    void set(const QString &column, const QString &text);
    void set(const QString &column, Money amount);
    // The local value only, or the central one only (keys and the central-only columns).
    void localOnly(const QString &column, const QVariant &value) { local.insert(column, value); }
    void centralOnly(const QString &column, const QString &text) { central.insert(column, text); }
};

// A document line's central key, `<branch>-<localKey>`: its central `id`, kept on the local
// line (`idpusat`) for the later writes that address that central line. Without a branch
// code the local key stays empty and the table is marked, so that the first start with a
// code fills it.
void setLineKey(Database &db, const QString &table, RowWrite &row, const QString &branchCode,
                const QString &localKey);

// An insert of the columns, each bound to the placeholder of its own name.
QString insertPattern(const QString &table, const QStringList &columns);
// An update of the columns by the key column, each bound to the placeholder of its name.
QString updatePattern(const QString &table, const QStringList &columns, const QString &key);

// Inserts the row here and queues its central copy.
void insertRow(Database &db, const CentralCopy &queue, const QString &table, const RowWrite &row);
// Queues a central update of the values' columns by the key column (whose value is in values).
void queueUpdate(const CentralCopy &queue, const QString &table, const NamedValues &values,
                 const QString &key);

// Texts of the central copies: 'yyyy/mm/dd' and 'yyyy/mm/dd hh:mm:ss'; SqlNull for none
// (MariaDB refuses an empty date).
QString centralDate(const QDate &date);
QString centralDateTime(const QDateTime &moment);
