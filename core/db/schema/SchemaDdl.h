#pragma once

#include "Dialect.h"
#include "Schema.h"

#include <QStringList>

// Where a rendering of the schema goes: a local database of either protocol, or the
// chain's central database (MySQL).
enum class DdlTarget { MySql, Sqlite, Central };

DdlTarget localTarget(Protocol protocol);

// The tables as the target holds them. Local targets leave out the central-only tables
// and columns; the central one is described in centralTable().
std::vector<Table> tablesFor(DdlTarget target);

// The central form of a table: keys and references that the central copies prefix with
// the branch code become text, every table gets `kodecabang`, and where the central copies
// leave a prefixed line id out the central table has no key on it.
Table centralTable(const Table &table);

// CREATE TABLE and CREATE INDEX statements for every table of the target, in schema order.
QStringList createStatements(DdlTarget target);
QString createTableStatement(const Table &table, DdlTarget target);
// One column as CREATE TABLE and ALTER TABLE ... ADD COLUMN write it.
QString columnDefinition(const Table &table, const Column &column, DdlTarget target);
// ALTER TABLE adding one column of the table to a database made before it existed.
QString addColumnStatement(const Table &table, const Column &column, DdlTarget target);
// CREATE INDEX for each index of the table; under SQLite only where it is missing. A database
// that may hold some of them already takes createMissingIndexes (MissingIndexes.h) instead.
QStringList createIndexStatements(const Table &table, DdlTarget target);
