#include "LockWaitWatch.h"

#include "BusyMachine.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {
// The program's busy time-out (QSQLITE_BUSY_TIMEOUT), which the handler takes the place of.
constexpr qint64 ProgramBusyMs = 5000;

// The number after the label in the server's InnoDB status (MariaDB and MySQL print it alike);
// -1 when it is missing.
qint64 innodbStatusNumber(const QString &status, const QString &label)
{
    const QRegularExpressionMatch number =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(R"(\s*(\d+))"))
            .match(status);
    return number.hasMatch() ? number.captured(1).toLongLong() : -1;
}

QString innodbStatus(Database &db)
{
    QSqlQuery status = db.exec(QStringLiteral("show engine innodb status"));
    return status.next() ? status.value(2).toString() : QString();
}
} // namespace

LockWaitWatch::LockWaitWatch(const ConnectionSettings &settings)
{
    if (settings.protocol == Protocol::MySql) {
        m_server = std::make_unique<Database>(QStringLiteral("lockwaitwatch"));
        m_server->open(settings);
    }
}

LockWaitWatch::~LockWaitWatch() = default;

void LockWaitWatch::watch(Database &waiting)
{
    if (m_server) {
        m_session = waiting.scalar(QStringLiteral("select connection_id()")).toLongLong();
        return;
    }
    const QVariant handle = waiting.handle().driver()->handle();
    Q_ASSERT(qstrcmp(handle.typeName(), "sqlite3*") == 0);
    sqlite3_busy_handler(*static_cast<sqlite3 *const *>(handle.constData()), &onBusy, this);
}

int LockWaitWatch::onBusy(void *watch, int tries)
{
    auto *self = static_cast<LockWaitWatch *>(watch);
    if (tries == 0)
        self->m_busyFor.start();
    self->m_busy = true;
    if (self->m_busyFor.elapsed() >= ProgramBusyMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

bool waitsForLock(Database &watcher, qint64 session)
{
    const Binds id{{QStringLiteral(":s"), session}};
    const auto any = [&](const QString &sql) { return watcher.scalar(sql, id).toInt() > 0; };
    return any(QStringLiteral("select count(*) from information_schema.innodb_trx "
                              "where trx_mysql_thread_id=:s and trx_state='LOCK WAIT'"))
           || any(QStringLiteral("select count(*) from information_schema.processlist "
                                 "where id=:s and state like 'Waiting for%lock%'"));
}

void awaitServerPurge(Database &db)
{
    if (!db.dialect().isMySql())
        return;
    // Every transaction committed so far is numbered below the counter.
    const qint64 committed = innodbStatusNumber(innodbStatus(db), QStringLiteral("Trx id counter"));
    // Bounded only so that a server whose purge never ends shows as a failure, not a hung run.
    for (const QDeadlineTimer bound(BusyMachineMs); !bound.hasExpired(); QThread::msleep(50)) {
        const QString status = innodbStatus(db);
        if (innodbStatusNumber(status, QStringLiteral("Purge done for trx's n:o <")) >= committed
            || innodbStatusNumber(status, QStringLiteral("History list length")) == 0)
            return;
    }
    ADD_FAILURE() << "the server's purge did not reach the transactions committed";
}

bool LockWaitWatch::waiting()
{
    if (!m_server)
        return m_busy;
    const qint64 session = m_session;
    return session != 0 && waitsForLock(*m_server, session);
}

bool LockWaitWatch::untilWaiting(const std::function<bool()> &ended)
{
    const QDeadlineTimer bound(BusyMachineMs);
    while (!waiting()) {
        if (ended() || bound.hasExpired())
            return false;
        // The server's list of transactions is renewed only when its last read is 0.1 s old.
        QThread::msleep(150);
    }
    return true;
}
