#include "ReadSnapshot.h"

#include "Database.h"

ReadSnapshot::ReadSnapshot(Database &db) : m_db(db)
{
    if (m_db.dialect().isMySql()) {
        // A server set to READ COMMITTED would give each read a state of its own.
        m_db.execDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        m_db.execDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
    } else {
        // Under WAL a deferred transaction reads the state of its first read to its end,
        // the writers going on beside it.
        m_db.execDirect(QStringLiteral("BEGIN DEFERRED"));
    }
}

ReadSnapshot::~ReadSnapshot()
{
    // Nothing was written: ending it either way is the same.
    m_db.handle().rollback();
}
