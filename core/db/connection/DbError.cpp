#include "DbError.h"

#include <QSqlError>

namespace {

QString driverText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Kesalahan database") : text;
}

} // namespace

DbError::DbError(const QString &message, const QString &statement, const QString &code)
    : std::runtime_error(
        (statement.isEmpty() ? message : message + QLatin1Char('\n') + statement).toStdString()),
      m_message(message), m_statement(statement), m_code(code)
{
}

DbError::DbError(const QSqlError &error, const QString &statement)
    : DbError(driverText(error), statement, error.nativeErrorCode())
{
}

bool DbError::isConflict() const
{
    // MariaDB: 1213 deadlock, 1205 lock wait timeout; SQLite: 5 SQLITE_BUSY.
    return m_code == u"1213" || m_code == u"1205" || m_code == u"5";
}
