/*
 * Checks the two helpers that finish a download. The first test is driven by a table, and each
 * case prepares a .part file and a target in a fresh temporary folder. It then calls
 * moveDownloadOver and compares the message it returns, the target's bytes and whether the part is
 * gone. The second test checks the message that downloadFailureText builds for several interrupt
 * reasons.
 */
#include "FileReadBack.h"
#include "DownloadedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A finished download goes over the target in one step: the older file stays as it was
// until the new one is in place, and a move that fails says why and leaves no part behind.
TEST(DownloadedFile, AMoveThatFailsKeepsTheOlderFileAndSaysWhy)
{
    // Each scene builds the files for its case, and kept holds the target bytes the case expects
    // once the move has run.
    struct Case {
        const char *name;
        std::function<void(const QString &part, const QString &target)> scene;
        QByteArray kept;    // the target's content afterwards
        const char *reason; // empty: moved
    };
    // The cases cover a plain replace, a missing source that keeps the older target, and a target
    // name already taken by a folder.
    const Case cases[] = {
        {"over an older file",
         [](const QString &part, const QString &target) {
             writeFileBytes(part, "baru");
             writeFileBytes(target, "lama");
         },
         "baru", ""},
        {"the download gone before its move",
         [](const QString &, const QString &target) { writeFileBytes(target, "lama"); }, "lama",
         "folder atau file tidak ada"},
        {"a folder of the target's name",
         [](const QString &part, const QString &target) {
             writeFileBytes(part, "baru");
             // The folder gets a file inside it, so the target is a directory that is not empty.
             QDir().mkpath(target + u"/isi"_qs);
         },
         "", "nama tersebut adalah folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, removed at the end of its iteration, so files from
        // earlier cases never get in the way.
        const QTemporaryDir folder;
        const QString target = folder.filePath(u"gambar.png"_qs);
        const QString part = target + u".part"_qs;
        c.scene(part, target);
        const QString failure = moveDownloadOver(part, target);
        // The test reads only the first character, so an empty reason means success is expected
        // and the message must be an empty QString.
        if (*c.reason)
            EXPECT_EQ(failure, u"File %1 tidak dapat disimpan: %2"_qs.arg(
                                   target, QString::fromUtf8(c.reason)));
        else
            EXPECT_EQ(failure, QString());
        EXPECT_EQ(fileBytes(target), c.kept);
        // Every case, failed moves included, must leave no part file behind.
        EXPECT_FALSE(QFile::exists(part));
    }
}

TEST(DownloadedFile, AnInterruptedDownloadSaysWhyInIndonesian)
{
    using R = QWebEngineDownloadRequest::DownloadInterruptReason;
    const struct {
        R reason;
        const char *text;
    } cases[] = {
        {R::FileNoSpace, "disk penuh"},
        {R::FileAccessDenied, "tidak ada izin"},
        {R::NetworkDisconnected, "koneksi terputus"},
        {R::ServerBadContent, "file tidak ada di server"},
        {R::FileHashMismatch, "unduhan gagal"},
    };
    // A failing check prints the enum as its number, for example so a mismatch on FileNoSpace can
    // be found.
    for (const auto &c : cases)
        EXPECT_EQ(downloadFailureText(u"/x/a.png"_qs, c.reason),
                  u"File /x/a.png tidak dapat disimpan: "_qs + QString::fromUtf8(c.text))
            << int(c.reason);
}

} // namespace
