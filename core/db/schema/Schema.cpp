/*
 * Gathers every table definition from the subsystem parts into one list, built on first use and
 * kept for the program's life, and looks tables and columns up in it by name regardless of letter
 * case. columnLength chains findTable and Table::column, so an unknown table or column yields 0.
 */
#include "Schema.h"

#include "SchemaParts.h"

#include <QLatin1StringView>

namespace {

bool sameName(QStringView a, const char *b)
{
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

std::vector<Table> allTables()
{
    std::vector<Table> tables;
    for (auto part :
         {coreTables, salesTables, masterTables, purchasingTables, stockTables, reportTables}) {
        std::vector<Table> more = part();
        tables.insert(tables.end(), more.begin(), more.end());
    }
    return tables;
}

} // namespace

const Column *Table::column(QStringView name) const
{
    for (const Column &c : columns) {
        if (sameName(name, c.name))
            return &c;
    }
    return nullptr;
}

const std::vector<Table> &schemaTables()
{
    // Built once, on the first call, and never changed afterwards, so the pointers that findTable
    // and Table::column hand out stay valid.
    static const std::vector<Table> tables = allTables();
    return tables;
}

const Table *findTable(QStringView name)
{
    for (const Table &t : schemaTables()) {
        if (sameName(name, t.name))
            return &t;
    }
    return nullptr;
}

int columnLength(QStringView table, QStringView column)
{
    const Table *t = findTable(table);
    const Column *c = t ? t->column(column) : nullptr;
    return c && c->type == ColumnType::Text ? c->length : 0;
}
