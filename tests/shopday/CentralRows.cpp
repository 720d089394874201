/*
 * Turns a table's rows into one comparable text on the branch side and on the central side, and
 * writes branch rows centrally. sharedColumns takes from the schema the columns kept everywhere
 * that are neither moments, auto-increment nor skipped. rowsOf selects those columns and renders
 * each row as name=value cells joined by '|', sorted. valueText makes both sides render a value
 * alike. copyToCentral inserts each branch row with its kodecabang.
 */
#include "CentralRows.h"

#include "CentralCopy.h"
#include "Money.h"
#include "Schema.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

bool isMoment(ColumnType type)
{
    return type == ColumnType::DateTime || type == ColumnType::TimeOfDay
           || type == ColumnType::TextDateTime;
}

// The columns both sides keep, in table order.
std::vector<Column> sharedColumns(const QString &name, const QStringList &skip)
{
    // findTable must know the table; the assert stops only debug builds.
    const Table *table = findTable(name);
    Q_ASSERT(table);
    std::vector<Column> shared;
    for (const Column &c : table->columns)
        if (c.scope == Scope::Everywhere && !isMoment(c.type) && !c.autoIncrement
            && !skip.contains(QString::fromLatin1(c.name)))
            shared.push_back(c);
    return shared;
}

QString columnList(const std::vector<Column> &columns)
{
    QStringList names;
    for (const Column &c : columns)
        names << QString::fromLatin1(c.name);
    return names.join(u',');
}

// One value as both sides compare it; `prefix` is the branch's, empty for a central value.
QString valueText(const Database &db, const Column &c, const QVariant &v, const QString &prefix)
{
    // The central copies quote every value: an empty text arrives for a null one.
    if (v.isNull())
        return c.type == ColumnType::Text || c.type == ColumnType::Memo ? QString()
                                                                        : QStringLiteral("null");
    // On the central side, only a text with a single dash, and that dash at its end, counts as
    // empty. A code with more dashes is kept whole.
    if (c.branchPrefixed && prefix.isEmpty()) {
        // Central text; some copies prefix an empty code ("B1-"), which names nothing.
        const QString text = v.toString();
        return text.endsWith(u'-') && text.count(u'-') == 1 ? QString() : text;
    }
    // On the branch side, numeric keys become whole numbers before centralKey prefixes them. An
    // empty key stays empty, matching the central rule above.
    if (c.branchPrefixed) {
        const QString local = c.type == ColumnType::Text
                                  ? v.toString()
                                  : QString::number(Money::fromVariant(v).toWhole());
        return local.isEmpty() ? QString() : centralKey(prefix, local);
    }
    // Integers also go through Money, so both sides print numbers in one form.
    switch (c.type) {
    case ColumnType::Money:
    case ColumnType::Integer:
        return Money::fromVariant(v).toSqlText();
    case ColumnType::Date:
        return db.dialect().readDate(v).toString(u"yyyy-MM-dd"_qs);
    case ColumnType::TextDate: // 'yyyy/mm/dd' here, a DATE centrally
        return v.toString().replace(u'/', u'-');
    default:
        return v.toString();
    }
}

QStringList rowsOf(Database &db, const QString &table, const std::vector<Column> &columns,
                   const QString &where, const Binds &binds, const QString &prefix)
{
    QStringList rows;
    QSqlQuery q = db.exec(
        QStringLiteral("select %1 from %2%3").arg(columnList(columns), table, where), binds);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < int(columns.size()); ++i)
            cells << QString::fromLatin1(columns[i].name) + u'='
                         + valueText(db, columns[i], q.value(i), prefix);
        rows << cells.join(u'|');
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

QStringList branchRows(Database &branch, const QString &table, const QString &branchCode,
                       const QStringList &skip)
{
    // The branch side reads the whole table with its code as prefix; the central side reads only
    // rows with that kodecabang, unprefixed.
    return rowsOf(branch, table, sharedColumns(table, skip), {}, {}, branchCode);
}

QStringList centralRows(Database &central, const QString &table, const QString &branchCode,
                        const QStringList &skip)
{
    return rowsOf(central, table, sharedColumns(table, skip),
                  QStringLiteral(" where kodecabang=:b"), {{QStringLiteral(":b"), branchCode}}, {});
}

void copyToCentral(Database &branch, Database &central, const QString &table,
                   const QString &branchCode)
{
    const std::vector<Column> columns = sharedColumns(table, {});
    QStringList marks;
    for (int i = 0; i < int(columns.size()); ++i)
        marks << QStringLiteral(":v%1").arg(i);
    const QString insert = QStringLiteral("insert into %1(%2,kodecabang) values(%3,:b)")
                               .arg(table, columnList(columns), marks.join(u','));
    QSqlQuery q = branch.exec(QStringLiteral("select %1 from %2").arg(columnList(columns), table));
    while (q.next()) {
        Binds binds{{QStringLiteral(":b"), branchCode}};
        for (int i = 0; i < int(columns.size()); ++i) {
            const Column &c = columns[i];
            QVariant v = q.value(i);
            // Nulls are inserted as nulls. Prefixed keys take the central text valueText gives
            // them, dates the branch dialect's reading, and amounts Money's variant.
            if (!v.isNull() && c.branchPrefixed)
                v = valueText(branch, c, v, branchCode);
            else if (!v.isNull() && c.type == ColumnType::Date)
                v = branch.dialect().readDate(v);
            else if (!v.isNull() && c.type == ColumnType::Money)
                v = Money::fromVariant(v).toVariant();
            binds.append({marks[i], v});
        }
        central.execute(insert, binds);
    }
}
