/*
 * Checks that writing a file whole, through WholeFile or writeWholeFile, either replaces it
 * completely or leaves the old one untouched. The failures tried are a lowered file size limit and
 * a folder standing where the file should be. The tests also check that the finished file gets the
 * permissions asked for, or keeps those it had. Each case runs in its own temporary folder, so
 * folder listings taken before and after show any file left beside the target.
 */
#include "FileReadBack.h"
#include "FileSizeLimit.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Whatever stops the new file, at a write or only at the end, the old one stays byte for
// byte, no half-written file is left beside it and the system's reason is said; writes after
// the failure take nothing.
TEST(WholeFile, AWriteTheSystemRefusesLeavesTheOldFileWholeAndSaysWhy)
{
    // Each piece is 40000 bytes. Under the 50000 limit the first piece fits and the second pushes
    // past it, so exactly one write is expected to take.
    const QByteArray piece(40000, 'x');
    struct Case {
        const char *name;
        rlim_t limit;
        bool folderInPlace;
        QList<QByteArray> pieces;
        int taken; // the writes that took their bytes
        const char *reason;
    } cases[] = {
        {"past the size limit, seen at the end",
         8,
         false,
         {"[Terkirim]\nA=8\n"},
         1,
         "file terlalu besar"},
        {"past the size limit part way, seen at a write",
         50000,
         false,
         {piece, piece, piece},
         1,
         "file terlalu besar"},
        {"a folder in the file's place",
         RLIM_INFINITY,
         true,
         {piece},
         0,
         "nama tersebut adalah folder"},
    };
    const QByteArray old = "[Terkirim]\nA=7\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Terkirim.ini"_qs);
        // With a folder at the path, nothing can be written under that name, hence no write takes
        // and the read back is empty.
        if (c.folderInPlace)
            ASSERT_TRUE(QDir().mkdir(path));
        else
            writeFileBytes(path, old);
        // Lists files and folders alike, so a temporary file left beside the target changes the
        // list.
        const auto entries = [&] {
            return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        };
        const QStringList before = entries();
        QString failure;
        {
            // The limit and the file live only in this scope, so whatever they do on destruction
            // has happened before the files are checked.
            const FileSizeLimit limit(c.limit);
            WholeFile file(path);
            int taken = 0;
            for (const QByteArray &bytes : c.pieces)
                taken += file.write(bytes) == bytes.size() ? 1 : 0;
            EXPECT_EQ(taken, c.taken);
            failure = file.finish();
        }
        EXPECT_EQ(failure,
                  u"File %1 tidak dapat ditulis: %2"_qs.arg(path, QString::fromUtf8(c.reason)));
        EXPECT_EQ(fileBytes(path), c.folderInPlace ? QByteArray() : old);
        EXPECT_EQ(entries(), before);
    }
}

// A file holding a password is readable by its owner only; one written without permissions
// keeps those it had.
TEST(WholeFile, PermissionsAreThoseAskedOrThoseTheFileHad)
{
    using P = QFileDevice::Permissions;
    // Owner read and write plus group read differs from OwnerOnly, so a kept mode can be told
    // apart from a narrowed one.
    const P shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    struct Case {
        const char *name;
        std::optional<P> existing;
        std::optional<P> asked;
        P expected;
    } cases[] = {
        {"a new file owner-only", std::nullopt, OwnerOnly, OwnerOnly},
        {"a shared file made owner-only", shared, OwnerOnly, OwnerOnly},
        {"a shared file kept shared", shared, std::nullopt, shared},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Jabber.key"_qs);
        if (c.existing) {
            writeFileBytes(path, "old");
            ASSERT_TRUE(QFile::setPermissions(path, *c.existing));
        }
        ASSERT_EQ(writeWholeFile(path, "new", c.asked), QString());
        EXPECT_EQ(fileBytes(path), "new");
        // Only the nine rwx bits are compared; the user bits that QFile::permissions also reports
        // are masked off.
        const P all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFile::permissions(path) & all, c.expected);
    }
}

} // namespace
