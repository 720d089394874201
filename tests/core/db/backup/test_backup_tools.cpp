#include "BackupCommands.h"
#include "BackupRestore.h"
#include "BusyMachine.h"
#include "DbError.h"
#include "MainState.h"
#include "MariaDbTools.h"
#include "ScriptedDialogs.h"
#include "ShownWindows.h"
#include "StopBeside.h"
#include "UUtama.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Stand-in database tools on a PATH of their own: each records how it was started and
// then behaves as the case says. A level-1 user is at the station; the server's port is
// closed, so the tables' engines cannot be read.
class FakeTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        pc.Protocol = u"mysql"_qs;
        pc.DbHost = u"127.0.0.1"_qs;
        pc.DbPort = 9;
        pc.DbUser = u"kasir"_qs;
        pc.DbPassword = u"rahasia \"toko\" \\ #1"_qs;
        pc.DbName = u"toko"_qs;
        pc.UserId = u"admin"_qs;
        pc.UserLevel = u"1"_qs;
    }
    void TearDown() override { qputenv("PATH", oldPath); }

    void installDump(const QByteArray &behaviour)
    {
        const QString path = bin.filePath(u"mariadb-dump"_qs);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QByteArray log = QFile::encodeName(logs.path());
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                     "printf '%s\\n' \"$@\" > "
                     + log
                     + "/args\n"
                       "options=${1#--defaults-extra-file=}\n"
                       "cp \"$options\" "
                     + log
                     + "/options\n"
                       "stat -L -c %a \"$options\" > "
                     + log + "/mode\n" + behaviour + "\n");
        script.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString logged(const char *name) const
    {
        QFile f(QDir(logs.path()).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::string backupMessage()
    {
        dialogs.clear();
        dialogs.answerFile(out.filePath(u"cadangan"_qs));
        backupToChosenFile(pc);
        return dialogs.last().toStdString();
    }

    // The file the tool was told to write, under its temporary name.
    QString resultFile() const
    {
        for (const QString &arg : logged("args").split(u'\n')) {
            if (arg.startsWith(u"--result-file="_qs))
                return arg.mid(arg.indexOf(u'=') + 1);
        }
        return {};
    }

    QByteArray oldPath;
    QTemporaryDir bin;
    QTemporaryDir logs;
    QTemporaryDir out;
    ScriptedDialogs dialogs;
    MainState pc;
};

TEST_F(FakeTools, ThePasswordTravelsInAPrivateOptionFileOnly)
{
    installDump("echo 'mariadb-dump: Got error: 2005: Unknown server host' >&2\nexit 2");
    EXPECT_EQ(backupMessage(),
              "error: Backup Gagal!\nmariadb-dump: Got error: 2005: Unknown server host");

    const QStringList args = logged("args").split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());
    EXPECT_TRUE(args[0].startsWith(u"--defaults-extra-file="_qs));
    // Read through a descriptor only the tool inherits: the password is in no folder, so
    // nothing of it outlives the run, however the program ends.
    EXPECT_TRUE(args[0].startsWith(u"--defaults-extra-file=/dev/fd/"_qs)) << args[0].toStdString();
    // The engines unread, table locks: they hold whatever the tables are.
    EXPECT_EQ(args.mid(1), QStringList({u"--user=kasir"_qs, u"--host=127.0.0.1"_qs, u"--port=9"_qs,
                                        u"--default-character-set=utf8mb4"_qs, u"--lock-tables"_qs,
                                        u"--routines"_qs, args.value(7), u"toko"_qs}));
    EXPECT_TRUE(args.value(7).startsWith(u"--result-file="_qs + out.filePath(u"cadangan.sql."_qs)));
    EXPECT_FALSE(logged("args").contains(u"rahasia"_qs));
    EXPECT_EQ(logged("mode").trimmed(), u"600"_qs);
    EXPECT_EQ(logged("options"), u"[client]\npassword=\"rahasia \\\"toko\\\" \\\\ #1\"\n"_qs);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(FakeTools, OnlyACleanExitCountsAsABackup)
{
    struct Case {
        const char *behaviour;
        const char *message;
    } cases[] = {
        {"exit 1", "error: Backup Gagal!\n"},
        {"kill -KILL $$", "error: Backup Gagal!\n"},
        {"exit 0", "info: Data Berhasil di Backup !!"},
    };
    for (const Case &c : cases) {
        installDump(c.behaviour);
        const std::string message = backupMessage();
        EXPECT_TRUE(message.starts_with(c.message)) << c.behaviour << ": " << message;
    }
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{u"cadangan.sql"_qs});
    // It holds the users' password hashes.
    struct stat made {};
    ASSERT_EQ(stat(QFile::encodeName(out.filePath(u"cadangan.sql"_qs)).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u);
}

// While the dump runs the window's thread goes on with its events (it paints), and a second
// backup asked for meanwhile is refused before any question; the first one still ends well.
TEST_F(FakeTools, TheWindowGoesOnWhileTheDumpRunsAndASecondOneIsRefused)
{
    const QByteArray go = QFile::encodeName(logs.filePath(u"lanjut"_qs));
    // The stand-in waits for the test's word, a minute at most.
    installDump("i=0\nwhile [ ! -e '" + go
                + "' ] && [ $i -lt 600 ]; do sleep 0.1; "
                  "i=$((i+1)); done\nexit 0");
    QStringList duringDump;
    QTimer::singleShot(0, [&] {
        backupToChosenFile(pc);
        duringDump = dialogs.shown();
        QFile(QFile::decodeName(go)).open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(backupMessage(), "info: Data Berhasil di Backup !!");
    EXPECT_EQ(duringDump.mid(1), QStringList{u"info: Backup atau restore database sedang berjalan. "
                                             "Tunggu sampai selesai."_qs});
}

// A backup started while no window of the program is active (the shop works in another
// program meanwhile) belongs to the main window: its progress shows over it, and the main window
// does not close under the dump, nor ask whether to.
TEST_F(FakeTools, WithNoWindowActiveTheMainWindowHoldsTheDump)
{
    const QByteArray go = QFile::encodeName(logs.filePath(u"lanjut"_qs));
    installDump("i=0\nwhile [ ! -e '" + go
                + "' ] && [ $i -lt 600 ]; do sleep 0.1; "
                  "i=$((i+1)); done\nexit 0");
    QTemporaryDir work;
    TFutama main(work.path());
    main.Timer2->stop();
    main.show();
    ASSERT_TRUE(leaveNoWindowActive());
    QWidget *over = nullptr;
    bool closed = true;
    QStringList meanwhile;
    QTimer::singleShot(0, [&] {
        if (auto *progress = main.findChild<QProgressDialog *>())
            over = progress->parentWidget();
        closed = main.close();
        meanwhile = dialogs.shown();
        QFile(QFile::decodeName(go)).open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(backupMessage(), "info: Data Berhasil di Backup !!");
    EXPECT_EQ(over, &main);
    EXPECT_FALSE(closed);
    EXPECT_EQ(meanwhile, QStringList{u"save: Simpan Backup Database"_qs});
    EXPECT_TRUE(main.isVisible());
}

// The backup holds every user's password hash: it is made for a level-1 user only, whichever
// button asked for it; nobody else starts the tool.
TEST_F(FakeTools, OnlyALevelOneUserGetsABackup)
{
    installDump("exit 0");
    const QString refused = u"warning: Maaf, Anda tidak mempunyai hak akses \"Level 1\"! Backup "
                            "berisi seluruh data toko, termasuk password semua pengguna."_qs;
    struct Case {
        const char *name;
        QString user;
        QString level;
        bool made;
    } cases[] = {
        {"nobody logged in", QString(), QString(), false},
        {"level 2", u"gudang"_qs, u"2"_qs, false},
        {"level 1", u"admin"_qs, u"1"_qs, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pc.UserId = c.user;
        pc.UserLevel = c.level;
        dialogs.clear();
        // A refused backup asks for no file.
        if (c.made)
            dialogs.answerFile(out.filePath(u"cadangan"_qs));
        backupToChosenFile(pc);
        const QStringList made{u"save: Simpan Backup Database"_qs,
                               u"info: Data Berhasil di Backup !!"_qs};
        EXPECT_EQ(dialogs.shown(), c.made ? made : QStringList{refused});
        EXPECT_EQ(logged("args").isEmpty(), !c.made);
    }
}

// "Batal" or Esc end the dump's tool at once, and the backup says it was stopped; how far the
// dump is is not known, so its progress shows that it works without a figure. No file is left.
TEST_F(FakeTools, AStoppedBackupSaysSoAndItsProgressShowsNoFigure)
{
    installDump("exec sleep 600");
    for (const auto &[name, by] : everyStop()) {
        SCOPED_TRACE(name);
        int widest = -1;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::allWidgets()) {
                if (qobject_cast<QProgressDialog *>(w))
                    widest = std::max(widest, w->findChild<QProgressBar *>()->maximum());
            }
        });
        look.start(10);
        const StopWhenShown stop(by);
        EXPECT_EQ(backupMessage(), "info: Backup dibatalkan. Tidak ada file yang ditulis.");
        EXPECT_EQ(widest, 0) << "a figure was shown";
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
}

// "Batal" ends the tool at once; the dump leaves no file.
TEST_F(FakeTools, AStoppedDumpEndsTheToolAndLeavesNoFile)
{
    installDump("exec sleep 600");
    int asked = 0;
    try {
        EXPECT_EQ(dumpDatabase(connectionSettingsOf(pc, out.path()),
                               out.filePath(u"cadangan.sql"_qs), [&] { return ++asked < 3; }),
                  QString());
        ADD_FAILURE() << "not stopped";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(u"dihentikan (Batal)"_qs)) << e.message().toStdString();
    }
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(FakeTools, AMissingToolIsNamed)
{
    const std::string message = backupMessage();
    EXPECT_TRUE(message.starts_with("error: Backup Gagal!\nProgram mysqldump tidak ditemukan"))
        << message;
}

// A client without --sandbox would run the shell commands a file holds.
TEST_F(FakeTools, ARestoreNeedsAClientWithASandbox)
{
    const QString path = bin.filePath(u"mariadb"_qs);
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$*\" >> "
                 + QFile::encodeName(logs.filePath(u"client"_qs))
                 + "\necho '  --safe-updates      Only allow UPDATE and DELETE that uses keys.'\n");
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile dump(out.filePath(u"cadangan.sql"_qs));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write("SET NAMES utf8mb4;\n-- Dump completed on 2031-06-07 10:00:00\n");
    dump.close();

    dialogs.answerFile(dump.fileName());
    dialogs.answerYes();
    EXPECT_FALSE(restoreFromChosenFile(pc));
    const std::string message = dialogs.last().toStdString();
    EXPECT_TRUE(message.starts_with("error: Restore Gagal!\n")) << message;
    EXPECT_NE(message.find("--sandbox"), std::string::npos) << message;
    EXPECT_EQ(logged("client"), u"--no-defaults --help\n"_qs);
}

// A dump the system stopped names the reason in Indonesian, the tool's words kept below: the
// file's where the tool's own write failed, the server's where the server's did (its
// temporary folder full, the backup's disk fine). A failure of another kind is the tool's
// words alone. No file is left.
TEST_F(FakeTools, AFailedDumpSaysWhoseTheReasonIs)
{
    enum Whose { File, Server, Tool };
    struct Case {
        const char *said; // @FILE@: the file the tool writes
        Whose whose;
        const char *reason;
    } cases[] = {
        {"mariadb-dump: Got errno 28 on write", File, "disk penuh"},
        {"mysqldump: Got errno 27 on write", File, "file terlalu besar"},
        {"mariadb-dump: Can't create/write to file '@FILE@' (Errcode: 13 \"Permission denied\")",
         File, "tidak ada izin"},
        {"mariadb-dump: Error on close of '@FILE@' (Errcode: 122 \"Disk quota exceeded\")", File,
         "jatah disk habis"},
        {"mariadb-dump: Couldn't execute 'SELECT /*!40001 SQL_NO_CACHE */ `kodebarang` FROM "
         "`tbarang`': Error writing file '/tmp/MYfd=41' (Errcode: 28 \"No space left on "
         "device\") (3)",
         Server, "disk penuh"},
        {"mariadb-dump: Error 1030: Got error 28 \"No space left on device\" from storage engine "
         "Aria when dumping table `tjual_d` at row: 0",
         Server, "disk penuh"},
        {"mariadb-dump: Got error: 2005: Unknown server host 'db' (-2)", Tool, ""},
    };
    const QString saidFile = QDir(logs.path()).filePath(u"said"_qs);
    installDump("for a; do case \"$a\" in --result-file=*) f=\"${a#--result-file=}\";; esac; "
                "done\nsed \"s|@FILE@|$f|\" '"
                + QFile::encodeName(saidFile) + "' >&2\nexit 2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        QFile text(saidFile);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(c.said);
        text.close();
        const std::string message = backupMessage();
        const QString said = QString::fromUtf8(c.said).replace(u"@FILE@"_qs, resultFile());
        const QString reason = QString::fromUtf8(c.reason);
        const QString expected[] = {
            u"File %1 tidak dapat ditulis: %2\n%3"_qs.arg(out.filePath(u"cadangan.sql"_qs), reason,
                                                          said),
            u"Server database tidak dapat menyelesaikan dump: %1 di server database, bukan di "
            "komputer ini.\n%2"_qs.arg(reason, said),
            said,
        };
        EXPECT_EQ(message, (u"error: Backup Gagal!\n"_qs + expected[c.whose]).toStdString());
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
}

// Qt reports a tool that could not start with the system's English words.
TEST_F(FakeTools, AToolThatCannotStartSaysWhyInIndonesian)
{
    installDump("exit 0");
    const QString missing = out.filePath(u"hilang.sql"_qs);
    try {
        runClientTool(ClientTool::Dump, connectionSettingsOf(pc, out.path()), {}, missing);
        ADD_FAILURE() << "started";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().endsWith(u"tidak dapat dijalankan: folder atau file tidak ada"_qs))
            << e.message().toStdString();
    }
}

TEST_F(FakeTools, ABadDatabaseNameNeverReachesTheTool)
{
    installDump("exit 0");
    pc.DbName = u"--all-databases"_qs;
    const std::string message = backupMessage();
    EXPECT_TRUE(message.starts_with("error: Backup Gagal!\nNama database")) << message;
    EXPECT_TRUE(logged("args").isEmpty());
}

} // namespace
