/*
 * Nested transactions on one Database share its depth counter: only the outermost begins and
 * commits. An inner one left uncommitted marks the whole transaction rollback-only, so the outer
 * commit rolls back and throws.
 */
#include "Transaction.h"

#include "Database.h"
#include "DbError.h"

#include <QSqlError>

Transaction::Transaction(Database &db) : m_db(db), m_outer(db.m_transactionDepth == 0)
{
    if (m_outer) {
        if (!m_db.handle().transaction())
            throw DbError(m_db.handle().lastError().text(), QStringLiteral("BEGIN"));
        m_db.m_rollbackOnly = false;
    }
    ++m_db.m_transactionDepth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_outer) {
        rollback();
    } else {
        // An inner scope left without commit cannot roll back alone; it dooms the outer one.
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
    // Some inner step failed, so committing would keep a partial change.
    if (m_db.m_rollbackOnly) {
        rollback();
        throw DbError(QStringLiteral("Transaksi dibatalkan karena langkah sebelumnya gagal"));
    }
    if (!m_db.handle().commit()) {
        const QString message = m_db.handle().lastError().text();
        rollback();
        throw DbError(message, QStringLiteral("COMMIT"));
    }
    finish();
}

void Transaction::rollback()
{
    m_db.handle().rollback();
    m_db.m_rollbackOnly = false;
    finish();
}

void Transaction::finish()
{
    m_done = true;
    --m_db.m_transactionDepth;
}
