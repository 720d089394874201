#include "FileProblem.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace {

struct Problem {
    int errorNumber;
    const char *text;
};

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
    static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
    return QString::fromLocal8Bit(strerror_l(errorNumber, english));
}

QString localText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace

QString fileProblemText(int errorNumber)
{
    for (const Problem &problem : problems) {
        if (problem.errorNumber == errorNumber)
            return QString::fromUtf8(problem.text);
    }
    return QStringLiteral("kesalahan sistem nomor %1").arg(errorNumber);
}

QString fileProblemText(const QString &systemReason)
{
    const QString reason = systemReason.trimmed();
    for (const Problem &problem : problems) {
        if (reason == englishText(problem.errorNumber) || reason == localText(problem.errorNumber))
            return QString::fromUtf8(problem.text);
    }
    return systemReason;
}
