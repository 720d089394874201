#pragma once

#include <QStringList>

class Database;

// Brings the chain's central database (MariaDB, open on `db`) to the central rendering of
// the schema (SchemaDdl's DdlTarget::Central): creates missing tables and indexes, adds
// missing columns, and makes text of a column the branch writes prefixed text into where
// it is still a number (`tsawal.id`), dropping the primary key that held it. Never drops a
// column or table and never rewrites a value. Returns what it did, a line each, empty when
// the database was up to date. Only the named tables when names are given. Throws DbError.
QStringList upgradeCentralDatabase(Database &db, const QStringList &only = {});
