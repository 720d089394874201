#pragma once

#include <QStringView>

#include <vector>

// The database schema, declared once; SchemaDdl renders it for "mysql", "sqlite-3" and the
// chain's central database.

enum class ColumnType {
    Text,         // short text: codes, names, words, flags written as text
    Memo,         // long text
    Money,        // amounts, quantities, unit contents, stock: four decimals, exact
    Integer,      // counters, ids, document numbers, points, 0/1 flags: 64-bit
    Date,         // a day; Unix seconds under "sqlite-3"
    DateTime,     // a moment; Unix seconds under "sqlite-3"
    TimeOfDay,    // a time of day; Unix seconds of the moment under "sqlite-3"
    TextDate,     // a day that "sqlite-3" keeps as the text the program writes
    TextDateTime, // a moment that "sqlite-3" keeps as the text the program writes
};

// Which databases a table or column exists in: every one, only the chain's central one, or
// only the branch's own.
enum class Scope { Everywhere, CentralOnly, LocalOnly };

// A column default meaning "the current date and time" (compared by text).
inline constexpr const char *DefaultNow = "now";

struct Column {
    const char *name;
    ColumnType type;
    int length = 0; // Text only
    bool nullable = true;
    const char *defaultValue = nullptr; // an SQL literal, or DefaultNow
    bool autoIncrement = false;
    Scope scope = Scope::Everywhere;
    // The central copies write the branch code, "-" and the local value here, so the
    // central column is text even where the local one is a number.
    bool branchPrefixed = false;
    // The chain's central databases made before this version lack it although the central
    // copies write it: `--upgrade-central-database` adds it (doc/central-endpoint.md).
    bool addedCentrally = false;

    constexpr Column notNull() const
    {
        Column c = *this;
        c.nullable = false;
        return c;
    }
    constexpr Column defaults(const char *literal) const
    {
        Column c = *this;
        c.defaultValue = literal;
        return c;
    }
    constexpr Column noDefault() const { return defaults(nullptr); }
    constexpr Column autoIncrementing() const
    {
        Column c = notNull();
        c.autoIncrement = true;
        return c;
    }
    constexpr Column prefixed() const
    {
        Column c = *this;
        c.branchPrefixed = true;
        return c;
    }
    constexpr Column sinceCentralUpgrade() const
    {
        Column c = *this;
        c.addedCentrally = true;
        return c;
    }
    constexpr Column centralOnly() const
    {
        Column c = *this;
        c.scope = Scope::CentralOnly;
        return c;
    }
    constexpr Column localOnly() const
    {
        Column c = *this;
        c.scope = Scope::LocalOnly;
        return c;
    }
};

struct Index {
    std::vector<const char *> columns = {};
    // Codes looked up without regard to letter case: an SQLite index ordered NOCASE beside
    // the plain key. MySQL's collation is case-blind already, so its key serves there and
    // the index is made only under SQLite.
    bool caseBlind = false;
    // The name, where the table's and columns' names joined would pass MySQL's 64 letters.
    const char *name = nullptr;
    // An index of the shop's own reports, which the chain's central copies do without.
    bool localOnly = false;
};

struct Table {
    const char *name;
    std::vector<Column> columns = {}; // in table order; positional inserts rely on it
    std::vector<const char *> primaryKey = {};
    std::vector<Index> indexes = {};
    Scope scope = Scope::Everywhere;
    // False where the central copies do not prefix the key, so rows of two branches
    // may share it there.
    bool keyedCentrally = true;

    const Column *column(QStringView name) const;
};

// Column builders; lengths in characters.
namespace col {
constexpr Column text(const char *name, int length)
{
    return {name, ColumnType::Text, length};
}
constexpr Column memo(const char *name)
{
    return {name, ColumnType::Memo};
}
// Amounts default to 0 so that rows written without them still add up.
constexpr Column money(const char *name)
{
    return Column{name, ColumnType::Money}.defaults("0");
}
constexpr Column integer(const char *name)
{
    return {name, ColumnType::Integer};
}
constexpr Column date(const char *name)
{
    return {name, ColumnType::Date};
}
constexpr Column dateTime(const char *name)
{
    return {name, ColumnType::DateTime};
}
constexpr Column timeOfDay(const char *name)
{
    return {name, ColumnType::TimeOfDay};
}
constexpr Column textDate(const char *name)
{
    return {name, ColumnType::TextDate};
}
constexpr Column textDateTime(const char *name)
{
    return {name, ColumnType::TextDateTime};
}

// A document line's central key "<branch>-<number>-<position>" as its central copy was
// written with it, kept on the local line so later writes reach that central line even
// after lines before it are deleted.
constexpr Column centralLineKey()
{
    return Column{"idpusat", ColumnType::Text, 60}.localOnly();
}

// Lengths shared by the columns that hold the same kind of value.
inline constexpr int Code = 120; // item, supplier, sales, employee codes
inline constexpr int Name = 200;
inline constexpr int Address = 255;
inline constexpr int Note = 255;
inline constexpr int User = 80;   // user ids and host ids
inline constexpr int Member = 50; // member ids
inline constexpr int Phone = 50;
inline constexpr int Unit = 30;
inline constexpr int Word = 20; // status and payment words
inline constexpr int Category = 100;
inline constexpr int Branch = 20; // branch codes
} // namespace col

// Every table of the program, local and central.
const std::vector<Table> &schemaTables();
const Table *findTable(QStringView name);
// The length in characters of a text column of the local schema; 0 for other columns
// and names the schema does not hold.
int columnLength(QStringView table, QStringView column);
