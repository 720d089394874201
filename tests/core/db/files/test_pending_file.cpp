#include "DbError.h"
#include "FileReadBack.h"
#include "PendingFile.h"
#include "WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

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

const QString PendingMarker = u".verdan-sementara"_qs;

// A file of the folder as a write left it, last changed `age` seconds ago.
void leaveFile(const QString &path, int age)
{
    writeFileBytes(path, "sisa");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                 QFileDevice::FileModificationTime));
}

// A write killed before it ended leaves its temporary file unlocked: the next write into that
// folder removes it, with what SQLite left beside it, whatever its target. What another write
// still holds (its lock, or a pending file of this program), what was made a moment ago, and
// every file of another pattern stay.
TEST(PendingFile, TheNextWriteRemovesTheLeftoversOfKilledWrites)
{
    const struct {
        const char *name;
        QString file;
        int age;
        bool lockedElsewhere;
        bool removed;
    } cases[] = {
        {"beside the target", u"jual.xlsx.AbCdEf"_qs + PendingMarker, 3600, false, true},
        {"of another target", u"toko_171226_090000.sql.x1Y2z3"_qs + PendingMarker, 60, false, true},
        {"a database's journal", u"toko.db.QwErTy"_qs + PendingMarker + u"-wal"_qs, 3600, false,
         true},
        {"still written by another program", u"beli.xlsx.GhIjKl"_qs + PendingMarker, 3600, true,
         false},
        {"made a moment ago", u"retur.xlsx.MnOpQr"_qs + PendingMarker, 0, false, false},
        {"the user's own copy", u"jual.xlsx.backup"_qs, 3600, false, false},
        {"another program's", u"jual.xlsx.AbCdEf.tmp"_qs, 3600, false, false},
    };
    QTemporaryDir dir;
    const QString target = dir.filePath(u"jual.xlsx"_qs);
    // The database whose journal is left, killed with it.
    leaveFile(dir.filePath(u"toko.db.QwErTy"_qs + PendingMarker), 3600);
    std::vector<std::unique_ptr<QFile>> held;
    for (const auto &c : cases) {
        leaveFile(dir.filePath(c.file), c.age);
        if (c.lockedElsewhere) {
            held.push_back(std::make_unique<QFile>(dir.filePath(c.file)));
            ASSERT_TRUE(held.back()->open(QIODevice::ReadOnly));
            ASSERT_EQ(flock(held.back()->handle(), LOCK_EX | LOCK_NB), 0);
        }
    }
    // Another write of this program, still under way.
    PendingFile other(dir.filePath(u"stok.xlsx"_qs));
    leaveFile(other.path(), 3600);

    PendingFile next(target);
    // Its own name is of the pattern looked for, should it be killed in turn.
    EXPECT_TRUE(
        QDir::match(u"jual.xlsx.??????"_qs + PendingMarker, QFileInfo(next.path()).fileName()))
        << next.path().toStdString();
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.file)), !c.removed) << c.name;
    EXPECT_FALSE(QFile::exists(dir.filePath(u"toko.db.QwErTy"_qs + PendingMarker)));
    EXPECT_TRUE(QFile::exists(other.path()));
    writeFileBytes(next.path(), "baru");
    EXPECT_EQ(next.commit(), QString());
    EXPECT_EQ(fileBytes(target), "baru");
}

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
