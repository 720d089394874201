/*
 * Marks a savepoint inside an open transaction. release() keeps what was written since;
 * destruction without it rolls back to the mark and restores the rollback-only flag saved at
 * construction.
 */
#include "Savepoint.h"

#include "Database.h"
#include "DbError.h"

Savepoint::Savepoint(Database &db) : m_db(db), m_rollbackOnly(db.m_rollbackOnly)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("Savepoint di luar transaksi"));
    m_db.execDirect(QStringLiteral("SAVEPOINT verdan_row"));
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    try {
        m_db.execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT verdan_row"));
        m_db.execDirect(QStringLiteral("RELEASE SAVEPOINT verdan_row"));
        // Clears a flag set since the mark, such as one from an abandoned inner Transaction.
        m_db.m_rollbackOnly = m_rollbackOnly;
    } catch (const DbError &) {
        // The transaction cannot be trusted any more: its commit must fail.
        m_db.m_rollbackOnly = true;
    }
}

void Savepoint::release()
{
    if (m_done)
        return;
    m_db.execDirect(QStringLiteral("RELEASE SAVEPOINT verdan_row"));
    m_done = true;
}
