/*
 * Turns a file failure into a short Indonesian phrase, starting from a C error number, from the C
 * library's text for one, or from a Qt file object's state. A reason text is matched back to a
 * number by comparing it with strerror's text for each listed number, in both the C locale and the
 * current one. A QFileDevice whose reason matches nothing is next checked for being a folder and
 * then looked up by its error() kind. Whatever matches nothing comes back unchanged.
 */
#include "FileProblem.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace {

struct Problem {
    int errorNumber;
    const char *text;
};

// Searched in order, so the first entry with a matching number wins; EBUSY and ETXTBSY share one
// phrase, as do EMFILE and ENFILE.
constexpr Problem problems[] = {
    {ENOENT, "folder atau file tidak ada"},
    {ENOTDIR, "sebagian dari jalurnya bukan folder"},
    {EISDIR, "nama tersebut adalah folder"},
    {EACCES, "tidak ada izin"},
    {EPERM, "tidak diizinkan"},
    {EROFS, "disk hanya dapat dibaca"},
    {ENOSPC, "disk penuh"},
    {EDQUOT, "jatah disk habis"},
    {EFBIG, "file terlalu besar"},
    {ENAMETOOLONG, "nama terlalu panjang"},
    {EEXIST, "file sudah ada"},
    {EBUSY, "sedang dipakai"},
    {ETXTBSY, "sedang dipakai"},
    {EMFILE, "terlalu banyak file terbuka"},
    {ENFILE, "terlalu banyak file terbuka"},
    {EIO, "kesalahan baca/tulis pada disk"},
    {EXDEV, "tidak dapat dipindah ke disk lain"},
    {ELOOP, "terlalu banyak tautan"},
    {EINVAL, "nama tidak sah"},
};

// The C library's text for an error number in English, as Qt writes the commonest ones
// whatever the PC's language.
QString englishText(int errorNumber)
{
    // Made once and kept for the program's life; strerror_l reads this locale, not the thread's or
    // the process's current one.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
    return QString::fromLocal8Bit(strerror_l(errorNumber, english));
}

QString localText(int errorNumber)
{
    // strerror follows the process's current message locale, which is the PC's language once the
    // program has set its locale from the environment.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

struct QtFailure {
    QFileDevice::FileError error;
    const char *text;
};

// What Qt's kind of failure says where its text is not the system's.
constexpr QtFailure qtFailures[] = {
    {QFileDevice::ReadError, "kesalahan baca"},
    {QFileDevice::WriteError, "kesalahan tulis"},
    {QFileDevice::ResourceError, "sumber daya sistem habis"},
    {QFileDevice::OpenError, "tidak dapat dibuka"},
    {QFileDevice::PermissionsError, "izin file tidak dapat diubah"},
    {QFileDevice::RenameError, "tidak dapat diganti namanya"},
    {QFileDevice::RemoveError, "tidak dapat dihapus"},
    {QFileDevice::CopyError, "tidak dapat disalin"},
    {QFileDevice::PositionError, "posisi di dalam file tidak dapat diubah"},
    {QFileDevice::ResizeError, "ukurannya tidak dapat diubah"},
    {QFileDevice::AbortError, "dibatalkan"},
    {QFileDevice::TimeOutError, "waktu habis"},
    {QFileDevice::FatalError, "kesalahan fatal"},
};

const Problem *problemOf(const QString &systemReason)
{
    // Trimmed so that whitespace or a line break around the reason does not defeat the exact
    // comparison.
    const QString reason = systemReason.trimmed();
    for (const Problem &problem : problems) {
        if (reason == englishText(problem.errorNumber) || reason == localText(problem.errorNumber))
            return &problem;
    }
    return nullptr;
}

} // namespace

QString fileProblemText(int errorNumber)
{
    for (const Problem &problem : problems) {
        if (problem.errorNumber == errorNumber)
            return QString::fromUtf8(problem.text);
    }
    // An unknown number still names itself: error 5000 gives "kesalahan sistem nomor 5000".
    return QStringLiteral("kesalahan sistem nomor %1").arg(errorNumber);
}

QString fileProblemText(const QString &systemReason)
{
    const Problem *problem = problemOf(systemReason);
    return problem ? QString::fromUtf8(problem->text) : systemReason;
}

QString fileProblemText(const QFileDevice &file)
{
    if (const Problem *problem = problemOf(file.errorString()))
        return QString::fromUtf8(problem->text);
    // Qt refuses a folder in words of its own.
    if (QFileInfo(file.fileName()).isDir())
        return fileProblemText(EISDIR);
    // Reached only when errorString() is no known system text and the name is not a folder.
    for (const QtFailure &kind : qtFailures) {
        if (kind.error == file.error())
            return QString::fromUtf8(kind.text);
    }
    return file.errorString();
}
