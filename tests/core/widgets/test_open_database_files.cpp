#include "Database.h"
#include "DialogService.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "ToolOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The POSIX locks this process holds on a file, as the kernel lists them.
int locksHeldOn(const QString &path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString inode = u':' + QString::number(file.st_ino);
    int held = 0;
    // "1: POSIX  ADVISORY  READ 1234 fd:01:5678 128 128"; a waiter's line has "->" after its id.
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6 && fields[1] == u"POSIX" && fields[4] == pid
            && fields[5].endsWith(inode))
            ++held;
    }
    return held;
}

QString rowCount(const QString &database)
{
    return QString::fromUtf8(toolOutput(QStringLiteral("sqlite3"),
                                        {database, QStringLiteral("select count(*) from t")}))
        .trimmed();
}

// Listing a folder must not cost the open database its locks: another station that closes
// would then take the log from under the connection, and what it saves next is lost.
TEST(FileDialogLocks, TheDatabaseKeepsItsLocksAndItsLogThroughAFileDialogOnItsFolder)
{
    TestDatabase database(Protocol::Sqlite);
    Database &db = database.db();
    const QString path = database.settings().database;
    db.execDirect(QStringLiteral("create table t (x integer)"));
    db.execute(QStringLiteral("insert into t values (1)"));
    for (const QString &file : {path, path + QStringLiteral("-shm")})
        ASSERT_GT(locksHeldOn(file), 0) << file.toStdString() << " before the dialog";

    // Cancelled once its model has typed the database file.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
        if (model && !model->type(model->index(path)).isEmpty())
            dialog->reject();
    });
    watch.start();
    EXPECT_EQ(dialogs().saveFileName(QStringLiteral("Export To Excel"),
                                     QFileInfo(path).absolutePath(), {}),
              QString());
    watch.stop();

    for (const QString &file : {path, path + QStringLiteral("-shm")})
        EXPECT_GT(locksHeldOn(file), 0) << file.toStdString() << " after the dialog";
    EXPECT_EQ(rowCount(path), u"1"_qs) << "another station reads and closes";
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    db.execute(QStringLiteral("insert into t values (2)"));
    EXPECT_EQ(rowCount(path), u"2"_qs) << "the save after the dialog reaches other readers";
}

// Whatever way a chosen name reaches the open database or its companions, it is refused with
// a message, to read as to write; other names pass as chosen.
TEST(OpenDatabaseTargets, ANameReachingTheOpenDatabaseIsRefused)
{
    TestDatabase database(Protocol::Sqlite);
    const QString path = database.settings().database;
    const QFileInfo file(path);
    QTemporaryDir elsewhere;
    const QString linkedFile = elsewhere.filePath(u"salin.db"_qs);
    const QString linkedFolder = elsewhere.filePath(u"toko"_qs);
    ASSERT_TRUE(QFile::link(path, linkedFile));
    ASSERT_TRUE(QFile::link(file.absolutePath(), linkedFolder));
    const QString otherCase = file.absoluteDir().filePath(file.fileName().toUpper());

    struct Case {
        const char *label;
        QString chosen;
        QString suffix; // the save dialog's default
        bool refused;
    };
    const Case cases[] = {
        {"the file", path, {}, true},
        {"its log", path + u"-wal"_qs, {}, true},
        {"its shared memory", path + u"-shm"_qs, {}, true},
        {"a relative name", QDir::current().relativeFilePath(path), {}, true},
        {"a link to it", linkedFile, {}, true},
        {"its log through a linked folder", linkedFolder + u"/verdan.db-wal"_qs, {}, true},
        {"its name without the suffix the dialog adds", file.absoluteDir().filePath(u"verdan"_qs),
         u"db"_qs, true},
        // The same file only where the file system ignores case.
        {"another case", otherCase, {}, QFileInfo::exists(otherCase)},
        {"a file beside it", path + u".xlsx"_qs, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString target = c.suffix.isEmpty() ? c.chosen : c.chosen + u'.' + c.suffix;
        const QString refusal = u"error: File %1 adalah database yang sedang dipakai program "
                                u"ini.\nPilih file lain."_qs.arg(target);
        ScriptedDialogs script;
        QStringList expected{u"save: Simpan"_qs};
        script.answerFile(c.chosen);
        EXPECT_EQ(dialogs().saveFileName(u"Simpan"_qs, {}, {}, c.suffix),
                  c.refused ? QString() : target);
        if (c.refused)
            expected << refusal;
        if (c.suffix.isEmpty()) {
            expected << u"open: Buka"_qs;
            script.answerFile(c.chosen);
            EXPECT_EQ(dialogs().openFileName(u"Buka"_qs, {}, {}), c.refused ? QString() : target);
            if (c.refused)
                expected << refusal;
        }
        EXPECT_EQ(script.shown(), expected);
    }

    // Once the connection is closed the file is a file like any other.
    database.db().close();
    ScriptedDialogs script;
    script.answerFile(path);
    EXPECT_EQ(dialogs().saveFileName(u"Simpan"_qs, {}, {}), path);
}

} // namespace
