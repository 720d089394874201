/*
 * Holds the named row sources and variables a report is filled from. Names are matched
 * case-insensitively by a linear search, and entries stay in insertion order. RowSource is a
 * column list plus rows of values, built directly or copied from a query. addSource() and
 * setVariable() replace a matching entry in place, keeping its first spelling and position.
 * setPeriod() offers the period both as two variables and as a one-row source.
 */
#include "ReportData.h"

#include <QSqlQuery>
#include <QSqlRecord>

int RowSource::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // The first column matching case-insensitively wins, and -1 means none.
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSource::value(int row, int column) const
{
    // An out-of-range row or column gives an invalid QVariant, which also covers rows shorter than
    // the column list.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

RowSource RowSource::fromQuery(QSqlQuery &query)
{
    RowSource source;
    const QSqlRecord record = query.record();
    // The columns come from the record, so a query with no rows still yields named columns.
    for (int i = 0; i < record.count(); ++i)
        source.columns << record.fieldName(i);
    // Reads forward from the query's current position and keeps every row in memory.
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        source.rows << row;
    }
    return source;
}

void ReportData::addSource(const QString &name, RowSource source)
{
    for (NamedSource &named : m_sources) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The first spelling stays: adding "Jual" and then "JUAL" keeps the name "Jual" with
            // the new rows.
            named.rows = std::move(source);
            return;
        }
    }
    m_sources.push_back({name, std::move(source)});
}

const RowSource *ReportData::source(const QString &name) const
{
    for (const NamedSource &named : m_sources) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0)
            return &named.rows;
    }
    return nullptr;
}

QStringList ReportData::sourceNames() const
{
    QStringList names;
    for (const NamedSource &named : m_sources)
        names << named.name;
    return names;
}

void ReportData::setVariable(const QString &name, const QVariant &value)
{
    for (NamedValue &named : m_variables) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Like addSource, this keeps the first spelling and position.
            named.value = value;
            return;
        }
    }
    m_variables.push_back({name, value});
}

bool ReportData::hasVariable(const QString &name) const
{
    for (const NamedValue &named : m_variables) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant ReportData::variable(const QString &name) const
{
    // An unknown name gives an invalid QVariant, the same as a variable set to one; hasVariable
    // tells the two apart.
    for (const NamedValue &named : m_variables) {
        if (named.name.compare(name, Qt::CaseInsensitive) == 0)
            return named.value;
    }
    return {};
}

QStringList ReportData::variableNames() const
{
    QStringList names;
    for (const NamedValue &named : m_variables)
        names << named.name;
    return names;
}

void ReportData::setPeriod(const QDate &from, const QDate &to)
{
    setVariable(QStringLiteral("tglawal"), from);
    setVariable(QStringLiteral("tglakhir"), to);
    // One row of two columns, so the template can read the period as a source as well as through
    // variables.
    addSource(QStringLiteral("tperiode"),
              RowSource{{QStringLiteral("tglawal"), QStringLiteral("tglakhir")}, {{from, to}}});
}
