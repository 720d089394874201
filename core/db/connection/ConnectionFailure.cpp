/*
 * Turns a failed connection's QSqlError into text for the user. For MySQL the server's native
 * error number selects the cause; for any other protocol the text says the database file could not
 * be opened. The library's own error text, when not blank, is always added below the cause on a
 * new line. reopenFailureText uses DbError's classification to choose between the lost-connection
 * text and the connection-failure text.
 */
#include "ConnectionFailure.h"

#include "DbError.h"

#include <QSqlError>
#include <QStringList>

namespace {

QString mysqlCause(int errorNumber, const QString &database)
{
    // A native code that is not a number converts to 0 and falls to the default text.
    switch (errorNumber) {
    case 2002: // no server on the socket or port
    case 2003: // the host refused or did not answer
    case 2005: // unknown host name
        return QStringLiteral("Server database tidak dapat dihubungi: server mati, alamat atau "
                              "port salah, atau jaringan terputus.");
    case 1045:
        return QStringLiteral("Login ke server database ditolak: nama user atau password salah.");
    case 1049:
        return QStringLiteral("Database %1 tidak ada di server.").arg(database);
    case 1044: // a login granted other databases only: a mistyped name meets this
        return QStringLiteral(
                   "Database %1 tidak ada di server, atau login ini tidak berhak memakainya.")
            .arg(database);
    default:
        return QStringLiteral("Koneksi ke server database gagal: server mati atau tidak "
                              "terjangkau, login ditolak, atau database tidak ada.");
    }
}

QString withLibraryText(const QString &cause, const QSqlError &error)
{
    const QString library = error.text().trimmed();
    // Library text that is blank after trimming is dropped, leaving only the cause.
    return library.isEmpty() ? cause : cause + QLatin1Char('\n') + library;
}

} // namespace

QString connectionFailureText(Protocol protocol, const QString &database, const QSqlError &error)
{
    const QString cause =
        protocol == Protocol::MySql
            ? mysqlCause(error.nativeErrorCode().toInt(), database)
            : QStringLiteral("File database %1 tidak dapat dibuka.").arg(database);
    return withLibraryText(cause, error);
}

QString reopenFailureText(Protocol protocol, const QString &database, const QSqlError &error)
{
    // Built with no statement, only to ask its classification of the error.
    const DbError failed(error, {});
    return failed.isServerNotReached() || failed.isConnectionLost()
               ? lostConnectionText(error)
               : connectionFailureText(protocol, database, error);
}

QString lostConnectionText(const QSqlError &error, bool atCommit)
{
    // atCommit picks the text warning that the data may already be saved, so the user checks
    // before saving again.
    return withLibraryText(
        atCommit ? QStringLiteral("Koneksi ke server database terputus saat menyimpan: server "
                                  "mati atau dijalankan ulang, atau jaringan terputus. Data ini "
                                  "mungkin sudah tersimpan: periksa dulu sebelum menyimpan lagi.")
                 : QStringLiteral("Koneksi ke server database terputus: server mati atau "
                                  "dijalankan ulang, jaringan terputus, atau koneksi dihentikan di "
                                  "server. Langkah ini dibatalkan; ulangi setelah server berjalan "
                                  "lagi."),
        error);
}

bool serverOrDatabaseMissing(const QString &errorCode)
{
    // 2002 no server on the socket or port, 2003 the host refused or did not answer, 2005
    // unknown host name, 1049 unknown database.
    static const QStringList missing{QStringLiteral("2002"), QStringLiteral("2003"),
                                     QStringLiteral("2005"), QStringLiteral("1049")};
    // Codes are matched as exact strings, so " 2002" or "02002" would not count.
    return missing.contains(errorCode);
}
