#include "BackupCommands.h"
#include "BackupRestore.h"
#include "DbError.h"
#include "MariaDbTools.h"
#include "PcSettings.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Stand-in database tools on a PATH of their own: each records how it was started and
// then behaves as the case says.
class FakeTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        pc.Protocol = u"mysql"_qs;
        pc.DbHost = u"db.toko.lan"_qs;
        pc.DbPort = 3307;
        pc.DbUser = u"kasir"_qs;
        pc.DbPassword = u"rahasia \"toko\" \\ #1"_qs;
        pc.DbName = u"toko"_qs;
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
                       "stat -c %a \"$options\" > "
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

    QByteArray oldPath;
    QTemporaryDir bin;
    QTemporaryDir logs;
    QTemporaryDir out;
    ScriptedDialogs dialogs;
    PcSettings pc;
};

TEST_F(FakeTools, ThePasswordTravelsInAPrivateOptionFileOnly)
{
    installDump("echo 'mariadb-dump: Got error: 2005: Unknown server host' >&2\nexit 2");
    EXPECT_EQ(backupMessage(),
              "error: Backup Gagal!\nmariadb-dump: Got error: 2005: Unknown server host");

    const QStringList args = logged("args").split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());
    EXPECT_TRUE(args[0].startsWith(u"--defaults-extra-file="_qs));
    const QString options = args[0].mid(args[0].indexOf(u'=') + 1);
    EXPECT_FALSE(QFileInfo::exists(options)) << "the option file outlived the tool";
    // One snapshot without table locks: the tills' saves do not wait for the dump.
    EXPECT_EQ(args.mid(1),
              QStringList({u"--user=kasir"_qs, u"--host=db.toko.lan"_qs, u"--port=3307"_qs,
                           u"--default-character-set=utf8mb4"_qs, u"--single-transaction"_qs,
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

// "Batal" ends the tool at once; the dump leaves no file.
TEST_F(FakeTools, AStoppedDumpEndsTheToolAndLeavesNoFile)
{
    installDump("exec sleep 600");
    int asked = 0;
    try {
        dumpDatabase(connectionSettingsOf(pc, out.path()), out.filePath(u"cadangan.sql"_qs),
                     [&] { return ++asked < 3; });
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

// A dump the system stopped names the file and the reason in Indonesian, the tool's words
// kept below; a failure of another kind is the tool's words alone. No file is left.
TEST_F(FakeTools, ADumpTheSystemStoppedNamesTheFileAndTheReason)
{
    struct Case {
        const char *said;
        const char *reason; // empty: the tool's words alone
    } cases[] = {
        {"mariadb-dump: Got errno 28 on write", "disk penuh"},
        {"mysqldump: Got errno 27 on write", "file terlalu besar"},
        {"mariadb-dump: Error writing file '/x' (Errcode: 122 \"Disk quota exceeded\")",
         "jatah disk habis"},
        {"mariadb-dump: Can't create/write to file '/x' (Errcode: 13 \"Permission denied\")",
         "tidak ada izin"},
        {"mariadb-dump: Got error: 2005: Unknown server host 'db' (-2)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        const QString said = QString::fromUtf8(c.said);
        QString quoted = said;
        quoted.replace(u"'"_qs, u"'\\''"_qs);
        installDump("echo '" + quoted.toUtf8() + "' >&2\nexit 2");
        const QString file = out.filePath(u"cadangan.sql"_qs);
        const QString expected = *c.reason ? u"File %1 tidak dapat ditulis: %2\n%3"_qs.arg(
                                     file, QString::fromUtf8(c.reason), said)
                                           : said;
        EXPECT_EQ(backupMessage(), (u"error: Backup Gagal!\n"_qs + expected).toStdString());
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
