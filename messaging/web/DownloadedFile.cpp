/*
 * Turns the end of a download into the message the user sees. moveDownloadOver passes the finished
 * part file to renameOver and returns empty when that succeeds; otherwise it removes the part and
 * wraps renameOver's reason. downloadFailureText looks up an interrupt reason in a fixed table and
 * wraps either the system wording for an errno or a fixed phrase in the same "File ... tidak dapat
 * disimpan" sentence.
 */
#include "DownloadedFile.h"

#include "FileProblem.h"
#include "RenameOver.h"

#include <QFile>

#include <cerrno>

namespace {

using Reason = QWebEngineDownloadRequest::DownloadInterruptReason;

QString failed(const QString &target, const QString &reason)
{
    return QStringLiteral("File %1 tidak dapat disimpan: %2").arg(target, reason);
}

struct ReasonText {
    Reason reason;
    int errorNumber; // the file's own reason; 0: the text below
    const char *text;
};

// Searched from the top by reason, and any reason not listed gets the general "unduhan gagal".
// File reasons carry an errno, so fileProblemText words them the same way as other file errors.
constexpr ReasonText reasons[] = {
    {Reason::FileAccessDenied, EACCES, nullptr},
    {Reason::FileNoSpace, ENOSPC, nullptr},
    {Reason::FileNameTooLong, ENAMETOOLONG, nullptr},
    {Reason::FileTooLarge, EFBIG, nullptr},
    {Reason::NetworkFailed, 0, "koneksi terputus"},
    {Reason::NetworkTimeout, 0, "koneksi terputus"},
    {Reason::NetworkDisconnected, 0, "koneksi terputus"},
    {Reason::NetworkServerDown, 0, "server tidak dapat dihubungi"},
    {Reason::ServerBadContent, 0, "file tidak ada di server"},
    {Reason::ServerForbidden, 0, "ditolak oleh server"},
    {Reason::ServerUnauthorized, 0, "ditolak oleh server"},
    {Reason::UserCanceled, 0, "dibatalkan"},
};

} // namespace

QString moveDownloadOver(const QString &part, const QString &target)
{
    const QString reason = renameOver(part, target);
    if (reason.isEmpty())
        return {};
    // Only a failed move leaves a part behind, so it is removed here and the target keeps its
    // older file.
    QFile::remove(part);
    return failed(target, reason);
}

QString downloadFailureText(const QString &target, Reason reason)
{
    for (const ReasonText &r : reasons) {
        if (r.reason == reason)
            return failed(target, r.errorNumber != 0 ? fileProblemText(r.errorNumber)
                                                     : QString::fromUtf8(r.text));
    }
    return failed(target, QStringLiteral("unduhan gagal"));
}
