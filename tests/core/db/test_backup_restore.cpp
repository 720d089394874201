/*
 * Tests the backup and restore buttons against MariaDB. ScriptedDialogs answers the file and
 * yes/no questions the buttons ask, and records every message they show, which the tests read
 * through last() and shown(). The fixture fills tmember with texts a dump must carry unchanged,
 * keeps their listing as original, and points PcSettings at the test server. The tests back up,
 * spoil the data and restore it, restore into a missing database, check that failed restores and
 * backups change nothing and leave nothing behind, and check cancels, file names and the SQLite
 * case.
 */
#include "BackupCommands.h"
#include "BackupRestore.h"
#include "DbError.h"
#include "PcSettings.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each button's success message, with its kind prefix, as dialogs.last() reports it.
const QString Saved = u"info: Data Berhasil di Backup !!"_qs;
const QString Restored = u"info: Data Berhasil di Restore !!"_qs;

// A ready MariaDB database with members whose texts a dump must carry unchanged, and the
// settings the backup buttons read.
class MysqlBackup : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A single quote, double quotes and backslashes (the last one followed by n, which must
        // not turn into a newline).
        addMember(u"2"_qs, u"O'Brien \"Si Bos\""_qs, u"C:\\toko\\data\\n"_qs);
        // Multibyte UTF-8 text, including characters outside the Basic Multilingual Plane.
        addMember(u"3"_qs, u"Kopi Luwak ☕ Gayo — Ñañá"_qs, u"Jl. Merdeka №5 🍜"_qs);
        // A tab, a semicolon followed by "--" that a careless splitter would read as a comment, a
        // real newline, and a backslash before a quote.
        addMember(u"4"_qs, u"Tab\there; -- bukan komentar"_qs, u"baris1\nbaris2\\'"_qs);
        // Taken after the inserts; RestoreCreatesAMissingDatabase counts 4 members, these three
        // plus one already present.
        original = members();
        // Copied from the test settings so the buttons reach the same server and database as db().
        pc.Protocol = u"mysql"_qs;
        pc.DbHost = settings().host;
        pc.DbPort = settings().port;
        pc.DbUser = settings().user;
        pc.DbPassword = settings().password;
        pc.DbName = settings().database;
    }

    void addMember(const QString &id, const QString &name, const QString &address)
    {
        db().execute(u"insert into tmember (idmember, namamember, alamat) values (:i, :n, :a)"_qs,
                     {{u":i"_qs, id}, {u":n"_qs, name}, {u":a"_qs, address}});
    }

    // One line per member, as gtest prints it on a mismatch.
    std::string members()
    {
        QStringList rows;
        QSqlQuery q =
            db().exec(u"select idmember, namamember, alamat from tmember order by idmember"_qs);
        while (q.next())
            rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|'
                        + q.value(2).toString();
        return rows.join(u'\n').toStdString();
    }

    // One row deleted, one changed and one added, so a restore must put back, overwrite and remove
    // rows.
    void spoil()
    {
        db().execute(u"delete from tmember where idmember='2'"_qs);
        db().execute(u"update tmember set namamember='diubah' where idmember='3'"_qs);
        addMember(u"9"_qs, u"baru"_qs, u"-"_qs);
    }

    // A dump made by the backup button.
    QString backup()
    {
        // The name is given without .sql; the backup appends it (see
        // ANameTypedWithSqlGetsItTwice), so the file is base plus .sql.
        const QString base = folder.filePath(u"cadangan"_qs);
        dialogs.answerFile(base);
        backupToChosenFile(pc);
        EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
        // Cleared so later checks only see the messages of the step they test.
        dialogs.clear();
        return base + u".sql"_qs;
    }

    void restore(const QString &file)
    {
        dialogs.answerFile(file);
        // Restore asks for the file first, then for confirmation; the answers are queued in that
        // order.
        dialogs.answerYes();
        restoreFromChosenFile(pc);
    }

    QStringList leftoverDatabases()
    {
        // Lists every database named after the test database followed by two literal underscores;
        // the backslashes stop LIKE from reading _ as any character. Each restore test expects
        // this list to be empty.
        return column(db(),
                      u"select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA "
                      "where SCHEMA_NAME like :p"_qs,
                      {{u":p"_qs, settings().database + u"\\_\\_%"_qs}});
    }

    QString write(const QString &name, const QByteArray &content)
    {
        QFile f(folder.filePath(name));
        // A failed open counts as a test failure, but the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // Empty for a missing or unreadable file, so a comparison fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    PcSettings pc;
    std::string original;
};

TEST_P(MysqlBackup, BackupThenRestoreGivesBackEveryTextExactly)
{
    const QString dump = backup();
    ASSERT_TRUE(QFile::exists(dump));
    // The dump must hold the tuser table's definition, not only row data.
    EXPECT_TRUE(read(dump).contains("CREATE TABLE `tuser`"));
    spoil();
    ASSERT_NE(members(), original);

    restore(dump);
    EXPECT_EQ(dialogs.last().toStdString(), Restored.toStdString());
    EXPECT_EQ(members(), original);
    // The admin account must come back with the restore.
    EXPECT_EQ(db().scalar(u"select count(*) from tuser where userid='admin'"_qs).toInt(), 1);
    EXPECT_TRUE(leftoverDatabases().isEmpty());
}

TEST_P(MysqlBackup, RestoreCreatesAMissingDatabase)
{
    const QString dump = backup();
    // Points the restore at a database that does not exist yet; the test drops it by hand
    // afterwards.
    pc.DbName = settings().database + u"_baru"_qs;
    restore(dump);
    EXPECT_EQ(dialogs.last().toStdString(), Restored.toStdString());
    const QString count = u"select count(*) from %1.tmember"_qs.arg(pc.DbName);
    EXPECT_EQ(db().scalar(count).toInt(), 4);
    db().execDirect(u"DROP DATABASE "_qs + pc.DbName);
}

TEST_P(MysqlBackup, AFailedRestoreLeavesTheDatabaseAsItWas)
{
    const QByteArray dump = read(backup());
    struct Case {
        const char *name;
        QString file;
        const char *message;
        // Only the wrong-password case changes the password; the loop resets it for every other
        // case.
        bool wrongPassword = false;
    };
    // Unreadable paths, content the server rejects, SQL that is not a backup, a dump with a broken
    // tail and a dump that switches to the live database must each end in an error message naming
    // the cause.
    const std::vector<Case> cases = {
        {"wrong password", write(u"ok.sql"_qs, dump), "Access denied", true},
        {"missing file", folder.filePath(u"tidak-ada.sql"_qs), "tidak dapat dibaca"},
        {"a folder", folder.path(), "tidak dapat dibaca"},
        {"not SQL", write(u"catatan.sql"_qs, "Beli gula 2 kg.\nBeli kopi 1 kg.\n"), "ERROR"},
        {"binary", write(u"foto.sql"_qs, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "ERROR"},
        {"SQL of something else", write(u"lain.sql"_qs, "create table catatan (id int);\n"),
         "bukan backup database"},
        {"breaks part-way", write(u"rusak.sql"_qs, dump + "\nini bukan SQL;\n"), "ERROR"},
        // Statements that switch to the live database must not reach it.
        {"writes into the live database",
         write(u"pindah.sql"_qs, "USE `" + settings().database.toUtf8()
                                     + "`;\nDELETE FROM tmember;\nDROP TABLE tuser;\n"),
         "bukan backup database"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        pc.DbPassword = c.wrongPassword ? u"salah"_qs : settings().password;
        restore(c.file);
        const QString last = dialogs.last();
        EXPECT_TRUE(last.startsWith(u"error: Restore Gagal!\n"_qs))
            << c.name << ": " << last.toStdString();
        EXPECT_TRUE(last.contains(QString::fromLatin1(c.message)))
            << c.name << ": " << last.toStdString();
        // No success message may appear, even after an error, and the live data, tuser and the
        // leftover-database list must stay as they were.
        EXPECT_FALSE(dialogs.shown().contains(Restored)) << c.name;
        EXPECT_EQ(members(), original) << c.name;
        EXPECT_EQ(db().scalar(u"select count(*) from tuser"_qs).toInt(), 1) << c.name;
        EXPECT_TRUE(leftoverDatabases().isEmpty()) << c.name;
    }
}

TEST_P(MysqlBackup, AFailedBackupSaysSoAndLeavesNoFile)
{
    // An older backup of the same name must survive a failed one.
    const QString older = write(u"lama.sql"_qs, "backup kemarin");
    struct Case {
        const char *name;
        // The wrong-password case picks lama, so its backup would write over lama.sql.
        QString chosen;
        QString password;
        const char *message;
    } cases[] = {
        {"wrong password", folder.filePath(u"lama"_qs), u"salah"_qs, "Access denied"},
        {"missing folder", folder.filePath(u"tidak-ada/cadangan"_qs), settings().password,
         "tidak dapat dibuat"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        pc.DbPassword = c.password;
        dialogs.answerFile(c.chosen);
        backupToChosenFile(pc);
        const QString last = dialogs.last();
        EXPECT_TRUE(last.startsWith(u"error: Backup Gagal!\n"_qs))
            << c.name << ": " << last.toStdString();
        EXPECT_TRUE(last.contains(QString::fromLatin1(c.message)))
            << c.name << ": " << last.toStdString();
        EXPECT_FALSE(dialogs.shown().contains(Saved)) << c.name;
    }
    EXPECT_EQ(read(older), "backup kemarin");
    // Only the older file remains: neither failed backup left a partial file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"lama.sql"_qs});
}

TEST_P(MysqlBackup, QuestionsAndCancelsStartNothing)
{
    // An empty file answer means a cancelled picker; neither button may do more after it.
    dialogs.answerFile(QString());
    backupToChosenFile(pc);
    dialogs.answerFile(QString());
    restoreFromChosenFile(pc);
    const QString dump = backup();
    spoil();
    const std::string spoiled = members();
    dialogs.answerFile(dump);
    // Answering no to the confirmation must leave the spoiled data in place.
    dialogs.answerNo();
    restoreFromChosenFile(pc);
    EXPECT_EQ(members(), spoiled);
    // backup() cleared the earlier messages, so only the restore's picker title and its
    // confirmation with the dump path remain.
    EXPECT_EQ(
        dialogs.shown(),
        QStringList(
            {u"open: Open SQL File"_qs,
             u"confirm: Yakin Anda akan me-Restore (menimpa) database dengan : "_qs + dump
                 + u"?\nData Baru anda akan Hilang! Saran: Backup dulu sebelum Restore."_qs}));
}

TEST_P(MysqlBackup, ANameTypedWithSqlGetsItTwice)
{
    dialogs.answerFile(folder.filePath(u"harian.sql"_qs));
    backupToChosenFile(pc);
    EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
    // A name that already ends in .sql still gets .sql appended.
    EXPECT_TRUE(QFile::exists(folder.filePath(u"harian.sql.sql"_qs)));
}

TEST_P(MysqlBackup, APasswordWithQuotesBackslashesAndHashesReachesTheTool)
{
    // The process id keeps the account name apart from other test runs on the same server.
    const QString user = u"vbak_"_qs + QString::number(QCoreApplication::applicationPid());
    // Leading space, both quote kinds, backslashes, a hash, an equals sign and a trailing tab:
    // characters that a command line or option file could split, strip or read as a comment.
    const QString password = u" a\"b'c\\new\\\\ #e=f\t"_qs;
    const QString account = quoted(user) + u"@"_qs + quoted(settings().host);
    db().execDirect(u"CREATE USER "_qs + account + u" IDENTIFIED BY "_qs + quoted(password));
    db().execDirect(u"GRANT ALL PRIVILEGES ON "_qs + settings().database + u".* TO "_qs + account);
    pc.DbUser = user;
    pc.DbPassword = password;
    dialogs.answerFile(folder.filePath(u"rahasia"_qs));
    backupToChosenFile(pc);
    // The account is dropped before the check, so it does not outlive the test.
    db().execDirect(u"DROP USER "_qs + account);
    EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
}

// Only the MySql protocol, since the SQLite buttons do nothing.
INSTANTIATE_TEST_SUITE_P(, MysqlBackup, ::testing::Values(Protocol::MySql), protocolName);

TEST(BackupNames, ProposalAndExitFileNames)
{
    // The name joins Database_, the database name, and day, month and year without zero padding: 7
    // June 2031 gives 762031, 25 December gives 25122031.
    EXPECT_EQ(proposedBackupName(u"toko"_qs, QDate(2031, 6, 7)), u"Database_toko_762031"_qs);
    EXPECT_EQ(proposedBackupName(u"toko"_qs, QDate(2031, 12, 25)), u"Database_toko_25122031"_qs);
    const QDateTime afternoon(QDate(2031, 6, 7), QTime(14, 5, 3));
    // ddMMyy_HHmmss: 7 June 2031 at 14:05:03 gives 070631_140503, with .sql under MySql.
    EXPECT_EQ(exitBackupPath(u"/cadangan"_qs, u"toko"_qs, Protocol::MySql, afternoon),
              u"/cadangan/toko_070631_140503.sql"_qs);
    // Under SQLite only the file's base name is kept, without its folder or extension, and the
    // copy keeps the .db extension.
    EXPECT_EQ(exitBackupPath(u"/cadangan"_qs, u"data/verdan.db"_qs, Protocol::Sqlite, afternoon),
              u"/cadangan/verdan_070631_140503.db"_qs);
}

TEST(BackupButtons, DoNothingUnderSqlite)
{
    ScriptedDialogs dialogs;
    PcSettings pc;
    pc.Protocol = u"sqlite-3"_qs;
    backupToChosenFile(pc);
    restoreFromChosenFile(pc);
    // Neither button shows a single dialog under SQLite.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
