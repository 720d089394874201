/*
 * Makes an SQLite database a test holds open and checks whether its locks and log survive what the
 * test does. locksHeldOn counts this process's POSIX lock lines in /proc/locks for a file's inode.
 * HeldDatabase checks at construction that the database and shared memory are locked; expectKept
 * checks that again, has the sqlite3 tool read the table as another process, and checks a later
 * insert reaches it. CancelOnceTyped polls the modal dialog with a zero-interval timer until its
 * file models know every file, then shows it to the callback and rejects it.
 */
#include "HeldDatabase.h"

#include "ToolOutput.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>

#include <sys/stat.h>

namespace {

QString rowCount(const QString &database)
{
    // The sqlite3 tool opens and closes the file as a separate process, as another station does.
    return QString::fromUtf8(toolOutput(QStringLiteral("sqlite3"),
                                        {database, QStringLiteral("select count(*) from t")}))
        .trimmed();
}

} // namespace

int locksHeldOn(const QString &path)
{
    struct stat file {};
    // A file that cannot be stat'ed counts as holding no locks.
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        return 0;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // /proc/locks ends its device field with ":inode", so a line matches by that suffix.
    const QString inode = u':' + QString::number(file.st_ino);
    int held = 0;
    // "1: POSIX  ADVISORY  READ 1234 fd:01:5678 128 128"; a waiter's line has "->" after its id.
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        // The "->" of a waiter shifts its fields, so its second field is not POSIX and it is not
        // counted.
        if (fields.size() >= 6 && fields[1] == u"POSIX" && fields[4] == pid
            && fields[5].endsWith(inode))
            ++held;
    }
    return held;
}

HeldDatabase::HeldDatabase() : m_database(Protocol::Sqlite)
{
    Database &db = m_database.db();
    db.execDirect(QStringLiteral("create table t (x integer)"));
    db.execute(QStringLiteral("insert into t values (1)"));
    for (const QString &file : {path(), path() + QStringLiteral("-shm")})
        EXPECT_GT(locksHeldOn(file), 0) << file.toStdString() << " before";
}

QString HeldDatabase::folder() const
{
    return QFileInfo(path()).absolutePath();
}

QStringList HeldDatabase::files() const
{
    return {path(), path() + QStringLiteral("-wal"), path() + QStringLiteral("-shm")};
}

void HeldDatabase::expectKept()
{
    for (const QString &file : {path(), path() + QStringLiteral("-shm")})
        EXPECT_GT(locksHeldOn(file), 0) << file.toStdString() << " after";
    // The reader must still see the constructor's single row.
    EXPECT_EQ(rowCount(path()), QStringLiteral("1")) << "another station reads and closes";
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral("-wal")));
    // This row must reach the next sqlite3 reader, which it would not if that reader's close had
    // taken the log.
    m_database.db().execute(QStringLiteral("insert into t values (2)"));
    EXPECT_EQ(rowCount(path()), QStringLiteral("2"))
        << "the save after the dialog reaches other readers";
}

CancelOnceTyped::CancelOnceTyped(const QStringList &files, std::function<void(QDialog *)> seen)
{
    // Interval 0 runs the check whenever the event loop is idle, including inside the dialog's own
    // exec loop.
    m_watch.setInterval(0);
    QObject::connect(&m_watch, &QTimer::timeout, [this, files, seen = std::move(seen)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const QList<QFileSystemModel *> models =
            dialog ? dialog->findChildren<QFileSystemModel *>() : QList<QFileSystemModel *>();
        // Until a modal dialog with file models is up, the timer keeps polling.
        if (models.isEmpty())
            return;
        for (QFileSystemModel *model : models) {
            for (const QString &file : files) {
                // An empty type means the model has no entry for the file yet; one such file ends
                // this round.
                if (model->type(model->index(file)).isEmpty())
                    return;
            }
        }
        // Stopping first keeps the timer from firing again while the dialog closes.
        m_watch.stop();
        m_cancelled = true;
        seen(dialog);
        dialog->reject();
    });
    m_watch.start();
}
