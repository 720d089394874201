#include "DbError.h"

#include <QSqlError>

namespace {

QString driverText(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // SQLite's file busy or locked by another connection: Qt's own text would call it a row
    // that cannot be read.
    if (code == u"5" || code == u"6")
        return QStringLiteral("Database sedang dipakai pekerjaan lain dan terkunci; coba lagi "
                              "sebentar lagi.\n")
               + error.databaseText().trimmed();
    // MariaDB gave the work up for another station's (deadlock, lock wait timeout): its English
    // text alone would not tell the user that nothing was kept.
    if (code == u"1213" || code == u"1205")
        return QStringLiteral("Data yang sama sedang diubah di komputer lain; perubahan ini "
                              "dibatalkan dan tidak ada yang tersimpan. Coba lagi sebentar "
                              "lagi.\n")
               + error.text().trimmed();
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

bool DbError::isConnectionLost() const
{
    // The client's 2006 gone away, 2013 and 2055 lost during a statement; the server's 1053
    // shutting down, 1927 killed (MariaDB), 4031 dropped when idle too long (MySQL).
    for (const char16_t *lost : {u"2006", u"2013", u"2055", u"1053", u"1927", u"4031"}) {
        if (m_code == lost)
            return true;
    }
    return false;
}

bool DbError::isServerNotReached() const
{
    // 2002 no server on the socket or port, 2003 the host refused or did not answer, 2005 an
    // unknown host name.
    return m_code == u"2002" || m_code == u"2003" || m_code == u"2005";
}

bool DbError::mayHaveCommitted() const
{
    return isConnectionLost() && m_statement == u"COMMIT";
}
