#include "SchemaDdl.h"

#include <algorithm>

namespace {

// Room for the branch code and "-" in front of a local value.
constexpr int PrefixLength = col::Branch + 1;
// A prefixed number: "B01-123", or a line id "B01-123-4".
constexpr int PrefixedNumberLength = 60;

bool isKey(const Table &table, const Column &column)
{
    return std::any_of(table.primaryKey.begin(), table.primaryKey.end(),
                       [&](const char *name) { return qstrcmp(name, column.name) == 0; });
}

// A line id that the branch numbers locally arrives as "B01-5-1" from some central
// copies and not at all from others.
bool keyGivenByEveryCopy(const Table &table)
{
    if (!table.keyedCentrally)
        return false;
    return std::none_of(table.columns.begin(), table.columns.end(), [&](const Column &c) {
        return c.autoIncrement && c.branchPrefixed && isKey(table, c);
    });
}

Column centralColumn(const Column &column)
{
    if (!column.branchPrefixed)
        return column;
    Column central = column;
    central.length =
        column.type == ColumnType::Text ? column.length + PrefixLength : PrefixedNumberLength;
    central.type = ColumnType::Text;
    if (column.autoIncrement) {
        central.autoIncrement = false;
        central.nullable = true;
    }
    return central;
}

} // namespace

Table centralTable(const Table &table)
{
    Table central = table;
    std::transform(table.columns.begin(), table.columns.end(), central.columns.begin(),
                   centralColumn);
    std::erase_if(central.columns, [](const Column &c) { return c.scope == Scope::LocalOnly; });
    std::erase_if(central.indexes, [](const Index &i) { return i.localOnly; });
    if (!table.primaryKey.empty() && !keyGivenByEveryCopy(table)) {
        central.indexes.insert(central.indexes.begin(), Index{table.primaryKey});
        central.primaryKey.clear();
    }
    if (!central.column(u"kodecabang")) {
        central.columns.push_back(col::text("kodecabang", col::Branch));
        central.indexes.push_back(Index{{"kodecabang"}});
    }
    return central;
}
