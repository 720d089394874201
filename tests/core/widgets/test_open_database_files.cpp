#include "Database.h"
#include "DialogService.h"
#include "TestDatabase.h"
#include "ToolOutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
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

} // namespace
