#pragma once

#include <QString>

#include <stdexcept>

// A failed statement: what ran and what the driver said. Caught where a handler
// shows it to the user.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, const QString &statement = {});

    const QString &message() const { return m_message; }
    const QString &statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};
