#include "DbError.h"
#include "FileReadBack.h"
#include "PendingFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// While set, the disk refuses every change of a file's permissions, as a FAT stick does.
std::atomic<bool> permissionsRefused{false};

template <typename Real> Real realCall(const char *name)
{
    return reinterpret_cast<Real>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    if (permissionsRefused) {
        errno = EPERM;
        return -1;
    }
    static const auto real = realCall<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

extern "C" int chmod(const char *path, mode_t mode) noexcept
{
    if (permissionsRefused) {
        errno = EPERM;
        return -1;
    }
    static const auto real = realCall<int (*)(const char *, mode_t)>("chmod");
    return real(path, mode);
}

namespace {

// A disk that cannot change a file's permissions still takes the file whole: one that was to
// be its owner's alone (a backup) is told as such, an ordinary one (an export) needs no word.
TEST(PendingFile, ADiskWithoutPermissionsTakesTheFileAndSaysWhatItCouldNotKeep)
{
    const struct {
        const char *name;
        QFileDevice::Permissions finished;
        bool warned;
    } cases[] = {
        {"a backup", OwnerOnly, true},
        {"an export", PendingFile::OrdinaryFile, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(u"toko.sql"_qs);
        writeFileBytes(target, "lama");
        PendingFile pending(target, c.finished);
        writeFileBytes(pending.path(), "baru");
        permissionsRefused = true;
        QString warning;
        try {
            warning = pending.commit();
        } catch (const DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        permissionsRefused = false;
        EXPECT_EQ(fileBytes(target), "baru");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"toko.sql"_qs});
        EXPECT_EQ(warning,
                  c.warned ? u"File %1 tersimpan, tetapi disk itu tidak dapat membatasinya hanya "
                             "untuk pemiliknya (tidak diizinkan): siapa pun yang memegang disk "
                             "itu dapat membacanya. Simpan disk itu di tempat aman."_qs.arg(target)
                           : QString());
    }
}

} // namespace
