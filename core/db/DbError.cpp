/*
 * Keeps message and statement apart, while what() joins them with a newline.
 */
#include "DbError.h"

DbError::DbError(const QString &message, const QString &statement)
    : std::runtime_error(
        (statement.isEmpty() ? message : message + QLatin1Char('\n') + statement).toStdString()),
      m_message(message), m_statement(statement)
{
}
