#pragma once

#include "Dialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>

struct ConnectionSettings {
    Protocol protocol = Protocol::Sqlite;
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database; // the file path under "sqlite-3"

    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};

class HeldDatabaseFile;

// Named values for a prepared statement: {{":kode", code}, {":qty", qty.toVariant()}}.
using Binds = QList<std::pair<QString, QVariant>>;

// A connection name no other connection has: a reader on a thread of its own opens the
// window's database under it, e.g. "CN1-beside-3".
QString ownConnectionName(const QString &purpose);

// The program's one connection. Every local statement is prepared with bound values;
// failures throw DbError carrying the statement and the driver's text.
class Database {
public:
    explicit Database(QString connectionName = QStringLiteral("CN1"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const;

    const Dialect &dialect() const { return m_dialect; }
    Protocol protocol() const { return m_dialect.protocol(); }
    QSqlDatabase handle() const;
    const QString &connectionName() const { return m_connectionName; }
    // What the connection was opened with: another connection to the same database opens
    // with it.
    const ConnectionSettings &settings() const { return m_settings; }

    // Runs a prepared statement; the returned query is positioned before the first row.
    QSqlQuery exec(const QString &sql, const Binds &binds = {});
    // Rows changed by a prepared write.
    int execute(const QString &sql, const Binds &binds = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const Binds &binds = {});
    // Runs a statement of a hot path, prepared once for the life of the connection. The
    // query belongs to the connection: read it, then finish() it so no result stays open.
    // Every statement kept here runs again: one MariaDB cannot execute a second time is
    // written so that it can, not left unkept (its tests run it twice under both protocols).
    QSqlQuery &execPrepared(const QString &sql, const Binds &binds = {});
    // For statements that cannot be prepared (DDL, pragmas); never with outside values.
    void execDirect(const QString &sql);

    bool inTransaction() const { return m_transactionDepth > 0; }

private:
    friend class Transaction;
    friend class Savepoint;

    QString m_connectionName;
    ConnectionSettings m_settings;
    Dialect m_dialect{Protocol::Sqlite};
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    std::unique_ptr<HeldDatabaseFile> m_heldFile;
};

// Puts Money into the row's decimal fields (MariaDB hands them over as text, SQLite as a
// double), so grids and reports show and sum them exactly whatever the protocol. A value
// Money cannot read stays as stored: reading it as an amount raises the error there.
void readNumbersExactly(QSqlRecord &row);
// The same for many rows of one query: which fields are declared decimal, read once from the
// query's fields, then each row.
QList<bool> declaredDecimals(const QSqlRecord &fields);
void readNumbersExactly(QSqlRecord &row, const QList<bool> &declaredDecimal);
// One stored value as readNumbersExactly reads it.
QVariant exactNumber(const QVariant &stored, bool declaredDecimal);
