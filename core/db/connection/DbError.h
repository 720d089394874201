#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

// A failed statement: what ran and what the driver said. Caught where a handler
// shows it to the user.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, const QString &statement = {}, const QString &code = {});
    // What the driver reported, with its own error number.
    DbError(const QSqlError &error, const QString &statement);

    const QString &message() const { return m_message; }
    const QString &statement() const { return m_statement; }
    // The server's or library's own error number as text ("1213"), empty when unknown.
    const QString &code() const { return m_code; }
    // The database gave up the work because another connection held what it needed
    // (deadlock, lock wait timeout, a busy SQLite file): the same work may succeed again.
    bool isConflict() const;
    // Under "mysql": the server went away under the connection (stopped or restarted, the
    // network cut, the session killed); the session and its transaction are gone.
    bool isConnectionLost() const;
    // Under "mysql": the server was not reached at all (no server at the address, the host
    // refused or did not answer, an unknown host name).
    bool isServerNotReached() const;
    // The connection was lost at the commit: the server may have kept the work.
    bool mayHaveCommitted() const;

private:
    QString m_message;
    QString m_statement;
    QString m_code;
};
