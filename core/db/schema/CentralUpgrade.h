#pragma once

#include "DbError.h"

#include <QStringList>

class Database;

// A refused or failed upgrade: the changes already made before it stopped, a line each.
class CentralUpgradeError : public DbError {
public:
    CentralUpgradeError(const DbError &cause, QStringList done);
    const QStringList &done() const { return m_done; }

private:
    QStringList m_done;
};

// Brings the chain's central database (MariaDB, open on `db`) to the central rendering of
// the schema (SchemaDdl's DdlTarget::Central): creates missing tables and indexes, adds
// missing columns, and makes text of every column the branch writes as text where it is
// still another type (`tsawal.id`, `tpecahbarang.id`), dropping the primary key that held
// it. Never drops a column or table and never rewrites a value. Refuses, changing nothing,
// a branch's own database of any layout (it holds local-only tables or columns, or a sale
// table without `kodecabang`). Returns what it did, a line each, empty when the database was
// up to date. Only the named tables when names are given. Throws CentralUpgradeError, which
// keeps what was done before the failure.
QStringList upgradeCentralDatabase(Database &db, const QStringList &only = {});
