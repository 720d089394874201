/*
 * Turns the one protocol choice into everything that differs between MySQL and SQLite: the Qt
 * driver's name, the values bound for date and time columns and how they are read back, and
 * fragments or whole queries of SQL text. Every method branches on isMySql() alone, so a Dialect
 * holds no state but its protocol. Under SQLite, dates are bound through toUnixTime and read back
 * through fromUnixTime, so the two must agree on local wall-clock seconds. The SQL builders paste
 * the column, table, index and value text they are given straight into the statement.
 */
#include "Dialect.h"

#include "UnixTime.h"

// The match is exact and case-sensitive: "MySQL" or " mysql" gives no protocol.
std::optional<Protocol> Dialect::fromName(const QString &name)
{
    if (name == u"mysql")
        return Protocol::MySql;
    if (name == u"sqlite-3")
        return Protocol::Sqlite;
    return std::nullopt;
}

QString Dialect::name(Protocol protocol)
{
    // Any protocol but MySql names itself "sqlite-3", so fromName(name(p)) gives p back for both.
    return protocol == Protocol::MySql ? QStringLiteral("mysql") : QStringLiteral("sqlite-3");
}

QString Dialect::driverName() const
{
    return isMySql() ? QStringLiteral("QMYSQL") : QStringLiteral("QSQLITE");
}

QVariant Dialect::date(const QDate &date) const
{
    if (isMySql())
        return date;
    // An invalid date binds a NULL typed as the integer the column's other values hold, not the
    // seconds of some midnight.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<qint64>());
    return toUnixTime(QDateTime(date, QTime(0, 0)));
}

QVariant Dialect::dateTime(const QDateTime &dateTime) const
{
    if (isMySql())
        return dateTime;
    if (!dateTime.isValid())
        return QVariant(QMetaType::fromType<qint64>());
    return toUnixTime(dateTime);
}

QVariant Dialect::timeOfDay(const QDateTime &moment) const
{
    // Under SQLite the whole moment's seconds are stored, its date included; readTimeOfDay keeps
    // only the time.
    if (isMySql())
        return moment.time();
    return toUnixTime(moment);
}

QDateTime Dialect::readDateTime(const QVariant &value) const
{
    if (value.isNull())
        return {};
    // Checked before the protocol, so a text-date column reads the same under both. A text holding
    // only the date fails the first format and is read as that day at midnight.
    if (value.typeId() == QMetaType::QString && value.toString().contains(u'/')) {
        // A text-date column: the 'yyyy/mm/dd' text the program wrote, with its time or not.
        const QString text = value.toString();
        const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        return moment.isValid()
                   ? moment
                   : QDateTime(QDate::fromString(text, QStringLiteral("yyyy/MM/dd")), QTime(0, 0));
    }
    if (isMySql())
        return value.toDateTime();
    return fromUnixTime(value.toLongLong());
}

QTime Dialect::readTimeOfDay(const QVariant &value) const
{
    if (value.isNull())
        return {};
    if (isMySql())
        return value.toTime();
    return fromUnixTime(value.toLongLong()).time();
}

QDate Dialect::readDate(const QVariant &value) const
{
    return readDateTime(value).date();
}

QVariant Dialect::periodDate(const QDate &date) const
{
    if (isMySql())
        return date;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Dialect::tableCountQuery() const
{
    if (isMySql()) {
        return QStringLiteral("SELECT count(*) FROM INFORMATION_SCHEMA.TABLES "
                              "where TABLE_SCHEMA=database() AND TABLE_NAME=:name");
    }
    return QStringLiteral("select count(*) from sqlite_master where type='table' and name=:name");
}

QString Dialect::columnCountQuery() const
{
    if (isMySql()) {
        return QStringLiteral(
            "SELECT count(*) FROM INFORMATION_SCHEMA.COLUMNS where "
            "TABLE_SCHEMA=database() AND TABLE_NAME=:name AND COLUMN_NAME=:column");
    }
    return QStringLiteral("select count(*) from pragma_table_info(:name) where name=:column");
}

QString Dialect::indexNamesQuery() const
{
    if (isMySql()) {
        return QStringLiteral("SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM "
                              "INFORMATION_SCHEMA.STATISTICS where TABLE_SCHEMA=database()");
    }
    return QStringLiteral("select tbl_name,name from sqlite_master where type='index'");
}

QString Dialect::sameCode(const QString &column, const QString &value) const
{
    if (isMySql())
        return column + u'=' + value;
    return column + u'=' + value + QStringLiteral(" COLLATE NOCASE");
}

QString Dialect::withoutLeadingZeros(const QString &column) const
{
    // Both take off only leading zeros, so "000" becomes an empty text under either protocol.
    if (isMySql())
        return QStringLiteral("trim(leading '0' from ") + column + u')';
    return QStringLiteral("ltrim(") + column + QStringLiteral(",'0')");
}

QString Dialect::withoutIndex(const QString &column) const
{
    return isMySql() ? column : u'+' + column;
}

QString Dialect::byIndex(const QString &index) const
{
    // Its leading space lets it follow the table's name directly; under SQLite nothing is
    // appended.
    return isMySql() ? QStringLiteral(" force index (%1)").arg(index) : QString();
}

QString Dialect::joinInOrder() const
{
    // SQLite keeps the order of a cross join's tables.
    return isMySql() ? QStringLiteral("straight_join") : QStringLiteral("cross join");
}

QString Dialect::distinctValues(const QString &table, const QString &column,
                               const QString &condition) const
{
    // Joined with " and " after a where clause that is always present, so an empty condition still
    // leaves valid SQL.
    const QString meets = condition.isEmpty() ? QString() : u" and "_qs + condition;
    // MariaDB: the values first, then the condition once a value. Beside the grouping, the
    // condition would run once a row wherever the planner reads the whole index (few rows a
    // value), not stepping from value to value.
    if (isMySql())
        return QStringLiteral("select o.%2 from (select distinct %2 from %1 where %2 is not null) o "
                              "where 1=1%3")
            .arg(table, column, meets);
    // Starts at the smallest value, and each step seeks the next value above the last; the step
    // after the largest gives NULL, which ends the recursion and is filtered out by the outer
    // where.
    return QStringLiteral("with recursive v(x) as (select min(%2) from %1 union all select (select "
                          "min(%2) from %1 where %2>v.x) from v where v.x is not null) "
                          "select o.%2 from (select x as %2 from v) o where o.%2 is not null%3")
        .arg(table, column, meets);
}

QString Dialect::sameText(const QString &column, const QString &value) const
{
    // Both sides are compared as bytes, so letter case and trailing spaces count.
    if (isMySql())
        return QStringLiteral("binary ") + column + QStringLiteral("=binary ") + value;
    return column + u'=' + value;
}
