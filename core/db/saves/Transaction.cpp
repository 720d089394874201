#include "Transaction.h"

#include "ConnectionFailure.h"
#include "Database.h"
#include "DbError.h"
#include "SaveRun.h"
#include "WriterHeld.h"

#include <QSqlError>

Transaction::Transaction(Database &db, Counter counter)
    : m_db(db), m_outer(db.m_transactionDepth == 0)
{
    if (m_outer) {
        if (const QString held = sqliteWriterHeldBy(m_db); !held.isEmpty())
            throw DbError(held);
        // SQLite: the write lock is taken at the start, waiting out the busy timeout; a
        // deferred start that reads first would fail at its first write instead of waiting.
        if (m_db.dialect().isMySql()) {
            m_db.ensureConnected();
            if (!m_db.onServer([this] { return m_db.handle().transaction(); }))
                throw m_db.failure(m_db.handle().lastError(), QStringLiteral("BEGIN"));
        } else {
            m_db.execDirect(QStringLiteral("BEGIN IMMEDIATE"));
        }
        m_db.m_rollbackOnly = false;
    }
    ++m_db.m_transactionDepth;
    if (m_outer && counter == Counter::First) {
        try {
            lockCounters(m_db);
        } catch (...) {
            rollback();
            throw;
        }
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_outer) {
        rollback();
    } else {
        m_db.m_rollbackOnly = true;
        finish();
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (!m_outer) {
        finish();
        return;
    }
    if (m_db.m_lost) {
        // The session went with its work: nothing of it is kept.
        rollback();
        throw DbError(lostConnectionText({}));
    }
    if (m_db.m_rollbackOnly) {
        rollback();
        throw DbError(QStringLiteral("Transaksi dibatalkan karena langkah sebelumnya gagal"));
    }
    if (!m_db.onServer([this] { return m_db.handle().commit(); })) {
        const DbError failure = m_db.failure(m_db.handle().lastError(), QStringLiteral("COMMIT"));
        rollback();
        throw failure;
    }
    finish();
}

void Transaction::rollback()
{
    // A lost session's work was dropped by the server with it.
    if (!m_db.m_lost)
        m_db.onServer([this] { return m_db.handle().rollback(); });
    m_db.m_rollbackOnly = false;
    finish();
}

void Transaction::finish()
{
    m_done = true;
    --m_db.m_transactionDepth;
}
