#pragma once

#include "Dialect.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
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
    // Under "mysql", how long the connection waits for the server to answer; 0 leaves the
    // client library's own wait.
    int connectTimeoutSeconds = 0;

    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};

class DbError;
class HeldDatabaseFile;
class QSqlError;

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
    // Opened and not closed since; a lost connection still is (see isLost).
    bool isOpen() const;
    // The server went away under the connection (stopped or restarted, the network cut, the
    // session killed, or silent for SilentServerSeconds while a statement waited on it): the
    // statement that met it failed, its cause in Indonesian first. The next statement outside
    // a transaction opens the connection again with the session settings open() makes, and
    // the prepared statements anew; inside one every statement fails until its guard ends. No
    // statement ever runs again by itself.
    bool isLost() const { return m_lost; }
    // Opens the lost connection again now; throws the opening's failure (the connection stays
    // lost), a server not reached said as a lost connection is. Never inside a transaction.
    void reopen();
    // A read on a connection of its own to the same server met the server gone: this one is
    // taken as lost too, as if its own statement had met it, so the next statement opens it
    // again rather than waiting on a server that may be silent. Not inside a transaction, whose
    // own statements find out.
    void markLost();
    // Told whenever the connection opens or opens again (true), and when it is lost or closed
    // (false): the station's status bar follows it.
    void setConnectionWatch(std::function<void(bool connected)> watch);

    const Dialect &dialect() const { return m_dialect; }
    Protocol protocol() const { return m_dialect.protocol(); }
    QSqlDatabase handle() const;
    const QString &connectionName() const { return m_connectionName; }
    // What the connection was opened with: another connection to the same database opens
    // with it.
    const ConnectionSettings &settings() const { return m_settings; }
    // Which opening of a connection in the program this is: each open and reopen takes a new
    // number, so a connection opened beside it for the same database knows when it is stale.
    quint64 opening() const { return m_opening; }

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

    // Makes the connection and its session settings; again: it had been open before.
    void connect(bool again);
    // Removes the driver's connection and what was prepared on it.
    void drop();
    // Before a statement: a lost connection opens again, unless a transaction was open on it;
    // so does one unused for long.
    void ensureConnected();
    // A write outside a transaction on an SQLite file whose writer this station's long work
    // holds (SqliteWriterHeld) is refused at once with its reason, as a transaction is, rather
    // than waiting out the busy time-out.
    void refuseWriteWhileWriterHeld(const QString &sql) const;
    // Runs a call that waits on the server (a statement, a transaction's start, commit or
    // rollback) under the watch for a silent server (ServerWait); its result. A call the watch
    // cut has lost the connection.
    bool onServer(const std::function<bool()> &call);
    // The driver's failure as thrown; a lost connection is marked lost.
    DbError failure(const QSqlError &error, const QString &statement);
    void tell(bool connected);

    QString m_connectionName;
    ConnectionSettings m_settings;
    Dialect m_dialect{Protocol::Sqlite};
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    bool m_lost = false;
    qint64 m_reopenUnusedMs = 0; // under "mysql": see connect()
    QElapsedTimer m_unused;      // since the last call to the server
    quint64 m_opening = 0;
    std::function<void(bool)> m_watch;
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
