#include "Database.h"

#include "ConnectionFailure.h"
#include "DbError.h"
#include "Money.h"
#include "OpenDatabaseFiles.h"
#include "SilentServer.h"
#include "WriterHeld.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

QString ownConnectionName(const QString &purpose)
{
    static std::atomic<int> next{0};
    return QStringLiteral("CN1-%1-%2").arg(purpose).arg(++next);
}

Database::Database(QString connectionName) : m_connectionName(std::move(connectionName)) {}

Database::~Database()
{
    m_watch = nullptr; // whoever watches may be going too
    close();
}

void Database::open(const ConnectionSettings &settings)
{
    close();
    m_settings = settings;
    m_dialect = Dialect(settings.protocol);
    connect(false);
    tell(true);
}

void Database::connect(bool again)
{
    drop();
    m_lost = false;
    m_reopenUnusedMs = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect.driverName(), m_connectionName);
        db.setDatabaseName(m_settings.database);
        if (m_dialect.isMySql()) {
            // DECIMAL columns arrive as their exact text instead of a double.
            db.setNumericalPrecisionPolicy(QSql::HighPrecision);
            db.setHostName(m_settings.host);
            if (m_settings.port > 0)
                db.setPort(m_settings.port);
            db.setUserName(m_settings.user);
            db.setPassword(m_settings.password);
            // A server that is off does not answer at all: each action while it is away waits
            // this long at most, not the system's minutes. Never the library's reconnect: it
            // would open a session without the settings below and could run a statement twice.
            const int timeout = m_settings.connectTimeoutSeconds > 0
                                    ? m_settings.connectTimeoutSeconds
                                    : SilentServerSeconds;
            db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(timeout));
        } else {
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        }
        if (!db.open()) {
            const QSqlError error = db.lastError();
            const DbError failure(
                again ? reopenFailureText(m_settings.protocol, m_settings.database, error)
                      : connectionFailureText(m_settings.protocol, m_settings.database, error),
                {}, error.nativeErrorCode());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw failure;
        }
    }
    if (m_dialect.isMySql()) {
        execDirect(QStringLiteral("SET NAMES utf8mb4"));
        // A year's report groups 100,000 items or a million sales: past the server's default
        // 16 MB the grouping goes to a table on disk and takes five times as long. Memory is
        // taken only as a grouping grows.
        execDirect(
            QStringLiteral("SET SESSION tmp_table_size=268435456, max_heap_table_size=268435456"));
        // MySQL 8 answers INFORMATION_SCHEMA's AUTO_INCREMENT from a cache up to a day old;
        // the queue's counter and a restore's carried ids must be the table's own. MariaDB
        // keeps no such cache and has no such variable.
        if (exec(QStringLiteral("SHOW VARIABLES LIKE 'information_schema_stats_expiry'")).next())
            execDirect(QStringLiteral("SET SESSION information_schema_stats_expiry=0"));
        // The server drops a session unused for its wait_timeout (a till idle overnight), and
        // a router between may forget a quiet connection sooner: a statement on either would
        // fail, so a session unused for half of it, an hour at most, is opened anew first.
        const qint64 waitTimeoutS =
            scalar(QStringLiteral("select @@session.wait_timeout")).toLongLong();
        m_reopenUnusedMs = std::min<qint64>(waitTimeoutS * 500, 3600 * 1000);
        m_unused.start();
    } else {
        m_heldFile = std::make_unique<HeldDatabaseFile>(m_settings.database);
        // A committed sale must survive a power cut.
        execDirect(QStringLiteral("PRAGMA journal_mode=WAL"));
        execDirect(QStringLiteral("PRAGMA synchronous=FULL"));
        // A busy shop's year is some hundreds of MB: mapped, its pages are read without a
        // copy through the 2 MB default cache; sorts and groups of reports stay in memory.
        execDirect(QStringLiteral("PRAGMA mmap_size=4294967296"));
        execDirect(QStringLiteral("PRAGMA cache_size=-65536"));
        execDirect(QStringLiteral("PRAGMA temp_store=MEMORY"));
    }
    static std::atomic<quint64> openings{0};
    m_opening = ++openings;
}

void Database::reopen()
{
    if (inTransaction())
        throw DbError(lostConnectionText({}));
    try {
        connect(true);
    } catch (const DbError &) {
        // Half made (its session settings not all set) it is no connection to work on.
        drop();
        m_lost = true;
        throw;
    }
    tell(true);
}

void Database::markLost()
{
    if (!m_dialect.isMySql() || m_lost || inTransaction() || !isOpen())
        return;
    m_lost = true;
    tell(false);
}

void Database::drop()
{
    m_prepared.clear();
    m_heldFile.reset();
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::close()
{
    const bool held = isOpen();
    drop();
    m_transactionDepth = 0;
    m_rollbackOnly = false;
    m_lost = false;
    if (held)
        tell(false);
}

bool Database::isOpen() const
{
    return m_lost || (QSqlDatabase::contains(m_connectionName) && handle().isOpen());
}

void Database::setConnectionWatch(std::function<void(bool)> watch)
{
    m_watch = std::move(watch);
}

void Database::tell(bool connected)
{
    if (m_watch)
        m_watch(connected);
}

void Database::refuseWriteWhileWriterHeld(const QString &sql) const
{
    if (m_dialect.isMySql() || inTransaction())
        return;
    static const QStringList writes{u"insert"_qs, u"update"_qs, u"delete"_qs, u"replace"_qs};
    const QStringView first = QStringView(sql).trimmed();
    const bool writing = std::any_of(writes.cbegin(), writes.cend(), [first](const QString &w) {
        return first.startsWith(w, Qt::CaseInsensitive);
    });
    if (!writing)
        return;
    if (const QString held = sqliteWriterHeldBy(*this); !held.isEmpty())
        throw DbError(held);
}

void Database::ensureConnected()
{
    if (m_reopenUnusedMs > 0 && m_unused.hasExpired(m_reopenUnusedMs))
        markLost(); // outside a transaction; opened anew just below
    if (m_lost)
        reopen();
}

DbError Database::failure(const QSqlError &error, const QString &statement)
{
    DbError failed(error, statement);
    if (!m_dialect.isMySql() || !failed.isConnectionLost())
        return failed;
    // The session is gone. Its socket and statements are let go when the connection opens
    // again: the query that met the loss, or a kept one its caller reads, may be alive here.
    if (!m_lost) {
        m_lost = true;
        tell(false);
    }
    return DbError(lostConnectionText(error, failed.mayHaveCommitted()), statement, failed.code());
}

bool Database::onServer(const std::function<bool()> &call)
{
    if (!m_dialect.isMySql())
        return call();
    ServerWait wait(handle(), m_settings);
    const bool done = call();
    m_unused.restart();
    // The watch found the server silent and shut the socket: the session is gone, even when
    // the call's answer came just before.
    if (wait.end() && !m_lost) {
        m_lost = true;
        tell(false);
    }
    return done;
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::exec(const QString &sql, const Binds &binds)
{
    refuseWriteWhileWriterHeld(sql);
    ensureConnected();
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!onServer([&] { return query.prepare(sql); }))
        throw failure(query.lastError(), sql);
    for (const auto &[name, value] : binds)
        query.bindValue(name, value);
    if (!onServer([&] { return query.exec(); }))
        throw failure(query.lastError(), sql);
    return query;
}

int Database::execute(const QString &sql, const Binds &binds)
{
    return exec(sql, binds).numRowsAffected();
}

QVariant Database::scalar(const QString &sql, const Binds &binds)
{
    QSqlQuery query = exec(sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

QSqlQuery &Database::execPrepared(const QString &sql, const Binds &binds)
{
    refuseWriteWhileWriterHeld(sql);
    ensureConnected();
    std::unique_ptr<QSqlQuery> &kept = m_prepared[sql];
    if (!kept) {
        auto query = std::make_unique<QSqlQuery>(handle());
        query->setForwardOnly(true);
        if (!onServer([&] { return query->prepare(sql); })) {
            m_prepared.erase(sql);
            throw failure(query->lastError(), sql);
        }
        kept = std::move(query);
    }
    QSqlQuery &query = *kept;
    query.finish();
    for (const auto &[name, value] : binds)
        query.bindValue(name, value);
    if (!onServer([&] { return query.exec(); }))
        throw failure(query.lastError(), sql);
    return query;
}

void Database::execDirect(const QString &sql)
{
    refuseWriteWhileWriterHeld(sql);
    ensureConnected();
    QSqlQuery query(handle());
    if (!onServer([&] { return query.exec(sql); }))
        throw failure(query.lastError(), sql);
}

QList<bool> declaredDecimals(const QSqlRecord &fields)
{
    QList<bool> decimal(fields.count());
    for (int i = 0; i < fields.count(); ++i) {
        const int declared = fields.field(i).metaType().id();
        decimal[i] = declared == QMetaType::Double || declared == QMetaType::Float;
    }
    return decimal;
}

QVariant exactNumber(const QVariant &stored, bool declaredDecimal)
{
    const bool decimal = declaredDecimal || stored.typeId() == QMetaType::Double;
    if (stored.isNull() || !decimal)
        return stored;
    try {
        return QVariant::fromValue(Money::fromVariant(stored));
    } catch (const DbError &) {
        // Kept as stored, so whoever reads it as an amount gets the error.
        return stored;
    }
}

void readNumbersExactly(QSqlRecord &row, const QList<bool> &declaredDecimal)
{
    for (int i = 0; i < row.count(); ++i) {
        const QVariant stored = row.value(i);
        const QVariant exact = exactNumber(stored, declaredDecimal.value(i));
        if (exact.typeId() != stored.typeId())
            row.setValue(i, exact);
    }
}

void readNumbersExactly(QSqlRecord &row)
{
    readNumbersExactly(row, declaredDecimals(row));
}
