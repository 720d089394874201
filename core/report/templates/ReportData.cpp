/*
 * Holds the named row sources and values a template reads, and gives uniform access to a source
 * whose rows come from one of three places: a copied list, a shared grid store, or a reader still
 * filling them. Each RowSource accessor checks growing first, then records, and falls back to rows
 * only when records is empty. Named entries are found by a linear scan that ignores letter case,
 * and adding a name already present replaces its entry in place.
 */
#include "ReportData.h"

#include "Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

int RowSource::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // The first column whose name matches, letter case aside, wins.
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype RowSource::rowCount() const
{
    if (growing)
        return growing->count();
    // An empty records store means the plain rows are in use, so a source with no grid rows counts
    // its rows list.
    return records.isEmpty() ? rows.size() : records.size();
}

bool RowSource::hasRow(qsizetype row) const
{
    return growing ? growing->hasRow(row) : row < rowCount();
}

qsizetype RowSource::expectedRows() const
{
    return growing ? growing->expected() : rowCount();
}

void RowSource::truncate(qsizetype count)
{
    // resize only shrinks here; a count above the row total leaves the rows as they are.
    if (rows.size() > count)
        rows.resize(count);
    records.truncate(count);
}

QVariant RowSource::value(int row, int column) const
{
    if (growing) {
        if (column < 0 || column >= columns.size())
            return {};
        // Invalid for a row outside those read: one wait and lock a value, not two.
        const QVariant stored = growing->value(row, column);
        // shown is applied only when it is set and only to a value that was read, so an unread row
        // stays invalid instead of passing through it.
        return shown && stored.isValid() ? shown(stored, column) : stored;
    }
    if (!records.isEmpty()) {
        if (row < 0 || row >= records.size() || column < 0 || column >= records.columnCount())
            return {};
        return shown(records.value(row, column), column);
    }
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

RowSource RowSource::fromQuery(QSqlQuery &query)
{
    RowSource source;
    // Column names are taken from the query's record before the first next(), so a query with no
    // rows still yields its columns.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        source.columns << record.fieldName(i);
    while (query.next()) {
        QSqlRecord values = query.record();
        readNumbersExactly(values);
        QVariantList row;
        row.reserve(values.count());
        for (int i = 0; i < values.count(); ++i)
            row << values.value(i);
        source.rows << row;
    }
    return source;
}

namespace {

// The entry of a source or variable list with this name, letter case aside; nullptr if none.
template <typename List> auto findNamed(List &list, const QString &name) -> decltype(&list.first())
{
    for (auto &named : list) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0)
            return &named;
    }
    return nullptr;
}

template <typename List> QStringList namesOf(const List &list)
{
    QStringList names;
    for (const auto &named : list)
        names << named.name;
    return names;
}

} // namespace

void ReportData::addSource(const QString &name, RowSource source)
{
    // Replacing keeps the entry's first spelling and its position. A pointer from source() stays
    // valid only until an addSource appends a new name, because appending can move the list's
    // storage.
    if (NamedSource *named = findNamed(m_sources, name))
        named->rows = std::move(source);
    else
        m_sources.push_back({name, std::move(source)});
}

const RowSource *ReportData::source(const QString &name) const
{
    const NamedSource *named = findNamed(m_sources, name);
    return named ? &named->rows : nullptr;
}

QStringList ReportData::sourceNames() const
{
    return namesOf(m_sources);
}

void ReportData::setVariable(const QString &name, const QVariant &value)
{
    if (NamedValue *named = findNamed(m_variables, name))
        named->value = value;
    else
        m_variables.push_back({name, value});
}

bool ReportData::hasVariable(const QString &name) const
{
    return findNamed(m_variables, name) != nullptr;
}

QVariant ReportData::variable(const QString &name) const
{
    const NamedValue *named = findNamed(m_variables, name);
    return named ? named->value : QVariant();
}

QStringList ReportData::variableNames() const
{
    return namesOf(m_variables);
}

void ReportData::stopReading() const
{
    for (const NamedSource &named : m_sources) {
        if (named.rows.growing)
            named.rows.growing->stop();
    }
}

void ReportData::setPeriod(const QDate &from, const QDate &to)
{
    setVariable(QStringLiteral("tglawal"), from);
    setVariable(QStringLiteral("tglakhir"), to);
    // Calling it again overwrites both variables and the tperiode rows, because setVariable and
    // addSource replace by name.
    addSource(QStringLiteral("tperiode"),
              RowSource{{QStringLiteral("tglawal"), QStringLiteral("tglakhir")}, {{from, to}}});
}
