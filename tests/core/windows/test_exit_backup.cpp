#include "BackupCommands.h"
#include "BackupRestore.h"
#include "BusyMachine.h"
#include "Clock.h"
#include "FileSizeLimit.h"
#include "MainState.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "ShownWindows.h"
#include "UUtama.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QDateTime ClosingTime(QDate(2031, 6, 7), QTime(14, 5, 3));

// A ready database of either protocol, a working folder whose Setting.ini points at it,
// and a backup folder.
class ExitBackup : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        Clock::setFixed(ClosingTime);
    }
    void TearDown() override
    {
        Clock::reset();
        SchemaDatabase::TearDown();
    }

    void writeSettings(const QString &backupFolder)
    {
        writeConnectionIni(work.path())->setValue(u"Koneksi"_qs, u"backup"_qs, backupFolder);
    }

    QString expectedName() const
    {
        return protocol() == Protocol::MySql ? settings().database + u"_070631_140503.sql"_qs
                                             : u"verdan_070631_140503.db"_qs;
    }

    QStringList backups() const { return QDir(backup.path()).entryList(QDir::Files); }

    QTemporaryDir work;
    QTemporaryDir backup;
    ScriptedDialogs dialogs;
};

TEST_P(ExitBackup, ClosingBacksUpIntoTheFolderWithTheTimeStamp)
{
    writeSettings(backup.path());
    TFutama window(work.path());
    ASSERT_TRUE(window.DbReady);
    dialogs.answerYes();
    EXPECT_TRUE(window.close());
    ASSERT_EQ(backups(), QStringList{expectedName()}) << dialogs.shown().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.shown(), QStringList{u"confirmYesCancel: Yakin Keluar Dari Aplikasi?"_qs});

    const QString file = QDir(backup.path()).filePath(expectedName());
    if (protocol() == Protocol::MySql) {
        QFile dump(file);
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
        EXPECT_TRUE(dump.readAll().contains("CREATE TABLE `tuser`"));
    } else {
        Database copy(u"copy"_qs);
        copy.open({Protocol::Sqlite, {}, 0, {}, {}, file});
        EXPECT_EQ(copy.scalar(u"select userid from tuser"_qs).toString(), u"admin"_qs);
    }
}

TEST_P(ExitBackup, NoBackupWithoutAFolderOrWhenStaying)
{
    struct Case {
        const char *name;
        QString folder;
        bool leave;
    } cases[] = {
        {"empty folder setting", QString(), true},
        {"missing folder", backup.filePath(u"tidak-ada"_qs), true},
        {"Cancel", backup.path(), false},
    };
    for (const Case &c : cases) {
        writeSettings(c.folder);
        TFutama window(work.path());
        c.leave ? dialogs.answerYes() : dialogs.answerNo();
        EXPECT_EQ(window.close(), c.leave) << c.name;
        EXPECT_TRUE(backups().isEmpty()) << c.name;
        EXPECT_FALSE(QDir(backup.filePath(u"tidak-ada"_qs)).exists()) << c.name;
    }
}

// A backup started while no window of the program is active (the shop works in another
// program meanwhile) belongs to the main window: its progress shows over it, and the main window
// does not close under the dump or the copy, nor ask whether to.
TEST_P(ExitBackup, WithNoWindowActiveTheMainWindowHoldsTheBackup)
{
    writeSettings(backup.path());
    TFutama window(work.path());
    ASSERT_TRUE(window.DbReady);
    window.Timer2->stop();
    window.UserId = u"admin"_qs;
    window.UserLevel = u"1"_qs;
    window.show();
    ASSERT_TRUE(leaveNoWindowActive());
    const QString chosen = backup.filePath(u"sebelum-potong"_qs);
    dialogs.answerFile(chosen);
    QWidget *over = nullptr;
    bool closed = true;
    QStringList meanwhile;
    QTimer::singleShot(0, [&] {
        if (auto *progress = window.findChild<QProgressDialog *>())
            over = progress->parentWidget();
        closed = window.close();
        meanwhile = dialogs.shown();
    });
    backupBeforePurge(window);
    EXPECT_EQ(over, &window);
    EXPECT_FALSE(closed);
    EXPECT_EQ(meanwhile, QStringList{u"save: Simpan Backup Database"_qs});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialogs.last().startsWith(u"info: Data Berhasil di Backup !!"_qs))
        << dialogs.last().toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ExitBackup);

// The main window of a Server station with online sync, logged in at level 1, and a dump
// of its database. The test's own connection stays on the database as another session.
class RestoreWindow : public ExitBackup {
protected:
    void SetUp() override
    {
        ExitBackup::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(dumpDatabase(settings(), dump), QString());
        {
            auto ini = writeConnectionIni(work.path());
            ini->setValue(u"Koneksi"_qs, u"backup"_qs, backup.path());
            ini->setValue(u"Koneksi"_qs, u"KonekDBweb"_qs, u"Yes"_qs);
            ini->setValue(u"Koneksi"_qs, u"Urlweb"_qs, u"http://127.0.0.1:9/sinkron.php"_qs);
            ini->setValue(u"Binding"_qs, u"sts"_qs, u"Server"_qs);
        }
        window = std::make_unique<TFutama>(work.path());
        ASSERT_TRUE(window->DbReady);
        ASSERT_TRUE(window->Sync);
        window->LoggedIn = true;
        window->UserId = u"admin"_qs;
        window->UserLevel = u"1"_qs;
    }

    // Restores the dump; the level-1 user answers the question about the other session.
    void restore(bool goOn)
    {
        dialogs.clear();
        dialogs.answerFile(dump);
        dialogs.answerYes();
        goOn ? dialogs.answerYes() : dialogs.answerNo();
        window->BtnRestoreClick();
    }

    QString dump = work.filePath(u"cadangan.sql"_qs);
    std::unique_ptr<TFutama> window;
};

// After a restore nothing may run on what was read from the replaced database: the window
// logs out, closes without the exit backup and asks main() to start the program again.
TEST_P(RestoreWindow, ARestoreLogsOutAndClosesForARestart)
{
    restore(true);
    ASSERT_TRUE(window->RestartRequested) << dialogs.last().toStdString();
    EXPECT_TRUE(dialogs.last().endsWith(u"Program akan ditutup dan dijalankan ulang."_qs));
    EXPECT_FALSE(dialogs.shown().join(u'\n').contains(u"Yakin Keluar"_qs));
    EXPECT_FALSE(window->LoggedIn);
    EXPECT_TRUE(window->UserLevel.isEmpty());
    EXPECT_FALSE(window->CN1.isOpen());
    EXPECT_FALSE(window->Sync);
    EXPECT_FALSE(window->Timer1->isActive());
    // No row of the queue was held: nothing is said of it.
    EXPECT_FALSE(window->Memo1->toPlainText().contains(u"baris antrian"_qs));
    // Only the copy taken before the swap: no exit backup.
    const QStringList files = backups();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains(u"_sebelum_restore_"_qs));
}

// A restore that does not go ahead starts the branch link again and keeps the session.
TEST_P(RestoreWindow, ARefusedRestoreKeepsTheBranchLinkRunning)
{
    restore(false);
    EXPECT_TRUE(dialogs.last().contains(u"masih dipakai"_qs)) << dialogs.last().toStdString();
    EXPECT_FALSE(window->RestartRequested);
    EXPECT_TRUE(window->Sync->Timer3->isActive());
    EXPECT_TRUE(window->Sync->Timer6->isActive());
    EXPECT_TRUE(window->CN1.isOpen());
    EXPECT_TRUE(window->LoggedIn);
    EXPECT_TRUE(backups().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RestoreWindow, ::testing::Values(Protocol::MySql), protocolName);

// A station on an SQLite file at closing time, its backup folder made.
class SqliteCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(ClosingTime);
        state.DbName = u"toko.db"_qs;
        state.BackupFolder = folder.filePath(u"cadangan"_qs);
        ASSERT_TRUE(QDir().mkpath(state.BackupFolder));
        state.CN1.open(file);
        state.CN1.execDirect(u"create table t (id integer primary key, note text)"_qs);
    }
    void TearDown() override { Clock::reset(); }

    QTemporaryDir folder;
    MainState state;
    const ConnectionSettings file{Protocol::Sqlite, {}, 0, {}, {}, folder.filePath(u"toko.db"_qs)};
    const QString copied = folder.filePath(u"cadangan/toko_070631_140503.db"_qs);
};

// The program keeps its connection open while the copy is taken, with committed rows
// still in the write-ahead log and another connection half-way through a write.
TEST_F(SqliteCopy, IsConsistentWhileTheConnectionIsInUse)
{
    state.CN1.execDirect(u"PRAGMA wal_autocheckpoint=0"_qs);
    for (int i = 1; i <= 300; ++i)
        state.CN1.execute(u"insert into t (id, note) values (:i, 'tercatat')"_qs, {{u":i"_qs, i}});

    Database writer(u"writer"_qs);
    writer.open(file);
    writer.execDirect(u"begin immediate"_qs);
    writer.execute(u"insert into t (id, note) values (1000, 'belum selesai')"_qs);

    ScriptedDialogs dialogs;
    backupOnExit(state);
    writer.execDirect(u"rollback"_qs);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().join(u'\n').toStdString();

    Database copy(u"copy"_qs);
    copy.open({Protocol::Sqlite, {}, 0, {}, {}, copied});
    EXPECT_EQ(copy.scalar(u"pragma integrity_check"_qs).toString(), u"ok"_qs);
    EXPECT_EQ(copy.scalar(u"select count(*) from t"_qs).toInt(), 300);
    EXPECT_EQ(copy.scalar(u"select count(*) from t where id=1000"_qs).toInt(), 0);
    // It holds every member and the users' password hashes.
    struct stat made {};
    ASSERT_EQ(stat(QFile::encodeName(copied).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u);
}

// The copy runs beside the window as the dump does: its timers go on, the progress says what
// it waits for without a figure, and a second backup asked for meanwhile is refused.
TEST_F(SqliteCopy, RunsBesideTheWindowSayingSo)
{
    state.UserId = u"admin"_qs;
    state.UserLevel = u"1"_qs;
    ScriptedDialogs dialogs;
    const QString chosen = folder.filePath(u"sebelum-potong"_qs);
    struct Case {
        const char *name;
        std::function<void()> backUp;
        QString file;
    } cases[] = {
        {"closing", [&] { backupOnExit(state); }, copied},
        {"purge window's Back Up",
         [&] {
             dialogs.answerFile(chosen);
             backupBeforePurge(state);
         },
         chosen + u".db"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        QString caption;
        int widest = -1;
        QStringList meanwhile;
        QTimer soon;
        soon.setSingleShot(true);
        QObject::connect(&soon, &QTimer::timeout, [&] {
            for (auto *shown : QApplication::topLevelWidgets()) {
                if (auto *progress = qobject_cast<QProgressDialog *>(shown)) {
                    caption = progress->labelText();
                    widest = progress->findChild<QProgressBar *>()->maximum();
                }
            }
            backupBeforePurge(state);
            meanwhile = dialogs.shown();
        });
        soon.start(0);
        c.backUp();
        EXPECT_EQ(caption, u"Sedang membackup database, mohon tunggu..."_qs);
        EXPECT_EQ(widest, 0) << "a figure was shown";
        EXPECT_EQ(meanwhile.mid(meanwhile.size() - 1),
                  QStringList{u"info: Backup atau restore database sedang berjalan. Tunggu "
                              "sampai selesai."_qs});
        Database copy(u"copy"_qs);
        copy.open({Protocol::Sqlite, {}, 0, {}, {}, c.file});
        EXPECT_EQ(copy.scalar(u"pragma integrity_check"_qs).toString(), u"ok"_qs);
    }
}

// A copy that does not fit names the file and the reason in Indonesian, not SQLite's English
// words, and leaves no file.
TEST_F(SqliteCopy, ACopyThatDoesNotFitNamesTheFileAndTheReason)
{
    state.CN1.execute(u"insert into t (note) values (:n)"_qs, {{u":n"_qs, QString(200'000, u'x')}});
    ScriptedDialogs dialogs;
    {
        const FileSizeLimit full(64 * 1024);
        backupOnExit(state);
    }
    const QString said = dialogs.last();
    EXPECT_TRUE(said.startsWith(u"warning: Backup otomatis gagal!\nFile "_qs + copied
                                + u" tidak dapat ditulis: "_qs))
        << said.toStdString();
    for (const char *english : {"disk is full", "I/O", "Baris", "error"})
        EXPECT_FALSE(said.contains(QLatin1StringView(english))) << said.toStdString();
    EXPECT_TRUE(QDir(state.BackupFolder).isEmpty());
}

} // namespace
