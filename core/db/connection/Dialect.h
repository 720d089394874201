#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

enum class Protocol { MySql, Sqlite };

// Every difference between the two database protocols lives here.
class Dialect {
public:
    explicit Dialect(Protocol protocol) : m_protocol(protocol) {}

    // "mysql" or "sqlite-3", as Setting.ini names them; anything else is unknown.
    static std::optional<Protocol> fromName(const QString &name);
    static QString name(Protocol protocol);

    Protocol protocol() const { return m_protocol; }
    bool isMySql() const { return m_protocol == Protocol::MySql; }
    QString name() const { return name(m_protocol); }
    QString driverName() const;

    // Values to bind for date columns: native dates under "mysql", local wall-clock
    // Unix seconds under "sqlite-3"; NULL under both for no date.
    QVariant date(const QDate &date) const;
    QVariant dateTime(const QDateTime &dateTime) const;
    // A time-of-day column: the time under "mysql", the moment's seconds under "sqlite-3".
    QVariant timeOfDay(const QDateTime &moment) const;
    // Also the 'yyyy/mm/dd' (and 'yyyy/mm/dd hh:mm:ss') texts of text-date columns.
    QDateTime readDateTime(const QVariant &value) const;
    QDate readDate(const QVariant &value) const;
    // What a time-of-day column holds.
    QTime readTimeOfDay(const QVariant &value) const;

    // The value of a `tperiode` column: a date under "mysql", its "dd/MM/yyyy" text
    // otherwise, where the report templates read it as text.
    QVariant periodDate(const QDate &date) const;

    // Reads the clock every station on the database shares: the server's under "mysql".
    // Empty under "sqlite-3", which has no server: each station's own clock stands in.
    QString sharedClockQuery() const
    {
        return isMySql() ? QStringLiteral("select now()") : QString();
    }

    // Appended to a select that must lock the rows it reads until the transaction ends;
    // SQLite locks the whole database at the first write instead.
    QString forUpdate() const { return isMySql() ? QStringLiteral(" for update") : QString(); }

    // "column=value" for item codes, barcodes and serials: without regard to letter case
    // under both protocols (the MySQL tables' collation is already case-blind; SQLite needs
    // NOCASE, which its case-blind indexes carry too).
    QString sameCode(const QString &column, const QString &value) const;
    // The column's text with its leading zeros taken off: serial numbers compared as numbers.
    QString withoutLeadingZeros(const QString &column) const;
    // "column=value" byte for byte, for user ids: MySQL's collation would match "ADMIN"
    // and "admin " to "admin".
    QString sameText(const QString &column, const QString &value) const;

    // The column as a value the planner will not look up in an index, so that a query
    // limited to its first rows walks the index of its order instead (a unary plus under
    // SQLite; under MySQL a plus would turn a date into a number, so the column stays).
    QString withoutIndex(const QString &column) const;
    // After a table's name: the planner reads it by this index. MariaDB would take a range
    // index and sort what a grouping index gives in order; SQLite's planner chooses it itself.
    QString byIndex(const QString &index) const;
    // A join of the table after it to the tables before it, read in that order: MariaDB
    // would start from a large table whose rows the small one before it picks.
    QString joinInOrder() const;
    // A select of each value of the table's column once (no NULL) that meets `condition`
    // (over the value as `o.<column>`), under the column's name, read from an index that
    // starts with the column and tested once a value, not once a row (MariaDB steps from value
    // to value where a value has many rows; SQLite always, in a recursive query). MariaDB
    // cannot run again a kept statement that wraps it in a derived table of its own.
    QString distinctValues(const QString &table, const QString &column,
                           const QString &condition = {}) const;

    // Whether CREATE TABLE can be rolled back with the rows around it.
    bool hasTransactionalDdl() const { return !isMySql(); }

    // A query with the bound value :name whose one column counts the tables of that
    // name in the open database.
    QString tableCountQuery() const;
    // Counts the columns named :column of the table named :name.
    QString columnCountQuery() const;
    // Lists (table, index) for every index of the open database.
    QString indexNamesQuery() const;

private:
    Protocol m_protocol;
};
