#include "BackupCommands.h"
#include "BackupRestore.h"
#include "BesideReaders.h"
#include "CentralNumbers.h"
#include "CollectionWrites.h"
#include "DbError.h"
#include "MainState.h"
#include "NewDatabase.h"
#include "PcSettings.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "ReadBack.h"
#include "RestoreAccount.h"
#include "ReturnLine.h"
#include "SalesSummary.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"
#include "SourceId.h"
#include "StartupDb.h"
#include "SummarySales.h"
#include "SyncStation.h"
#include "Transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QString Saved = u"info: Data Berhasil di Backup !!"_qs;
const QString Restored = u"info: Data Berhasil di Restore !!\n"_qs;
const QString Refused = u"error: Restore Gagal!\n"_qs;

// A server that answers every connection as a MariaDB server with no room left does (error
// 1040 in place of its greeting), once the test lets it or a minute has passed.
class TooManyConnections {
public:
    TooManyConnections()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) == 0
            && listen(m_listener, 8) == 0
            && getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TooManyConnections()
    {
        released = true;
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    int port = 0;
    std::atomic<bool> waiting{false};  // a connection waits for its answer
    std::atomic<bool> released{false}; // set by the test: answer now
    std::atomic<bool> answeredUnreleased{false};

private:
    void serve()
    {
        QByteArray refusal("\x17\x00\x00\x00\xff\x10\x04", 7);
        refusal += "Too many connections";
        for (int client; (client = accept(m_listener, nullptr, nullptr)) >= 0; close(client)) {
            waiting = true;
            QElapsedTimer since;
            since.start();
            while (!released && since.elapsed() < BusyMachineMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!released)
                answeredUnreleased = true;
            send(client, refusal.constData(), size_t(refusal.size()), MSG_NOSIGNAL);
        }
    }

    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    std::thread m_thread;
};

// A ready MariaDB database with members whose texts a dump must carry unchanged, and the
// settings the backup buttons read, a level-1 user at the station.
class MysqlBackup : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addMember(u"2"_qs, u"O'Brien \"Si Bos\""_qs, u"C:\\toko\\data\\n"_qs);
        addMember(u"3"_qs, u"Kopi Luwak ☕ Gayo — Ñañá"_qs, u"Jl. Merdeka №5 🍜"_qs);
        addMember(u"4"_qs, u"Tab\there; -- bukan komentar"_qs, u"baris1\nbaris2\\'"_qs);
        original = members();
        pc.Protocol = u"mysql"_qs;
        pc.DbHost = settings().host;
        pc.DbPort = settings().port;
        pc.DbUser = settings().user;
        pc.DbPassword = settings().password;
        pc.DbName = settings().database;
        pc.BackupFolder = kept.path();
        pc.UserId = u"admin"_qs;
        pc.UserLevel = u"1"_qs;
        context.connection = &db();
        // The database holds tables: only a level-1 user may replace it.
        context.levelOne = true;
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

    void spoil()
    {
        db().execute(u"delete from tmember where idmember='2'"_qs);
        db().execute(u"update tmember set namamember='diubah' where idmember='3'"_qs);
        addMember(u"9"_qs, u"baru"_qs, u"-"_qs);
    }

    // A dump made by the backup button.
    QString backup()
    {
        const QString base = folder.filePath(u"cadangan"_qs);
        dialogs.answerFile(base);
        backupToChosenFile(pc);
        EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
        dialogs.clear();
        return base + u".sql"_qs;
    }

    bool restore(const QString &file)
    {
        dialogs.answerFile(file);
        dialogs.answerYes();
        return restoreFromChosenFile(pc, context);
    }

    bool restored() const { return dialogs.last().startsWith(Restored); }

    QStringList leftoverDatabases()
    {
        return column(db(),
                      u"select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA "
                      "where SCHEMA_NAME like :p"_qs,
                      {{u":p"_qs, settings().database + u"\\_\\_%"_qs}});
    }

    QString write(const QString &name, const QByteArray &content)
    {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    // Everything of the live database a restore could change: each table's definition
    // and checksum, and its routines.
    std::string fingerprint()
    {
        const Binds live{{u":d"_qs, settings().database}};
        QStringList parts = column(db(),
                                   u"select TABLE_NAME from INFORMATION_SCHEMA.TABLES "
                                   "where TABLE_SCHEMA=:d order by TABLE_NAME"_qs,
                                   live);
        for (const QString &table : QStringList(parts)) {
            for (const QString &sql :
                 {u"SHOW CREATE TABLE `%1`"_qs, u"CHECKSUM TABLE `%1` EXTENDED"_qs}) {
                QSqlQuery q(db().handle());
                EXPECT_TRUE(q.exec(sql.arg(table)) && q.next()) << table.toStdString();
                parts << q.value(1).toString();
            }
        }
        parts << column(db(),
                        u"select ROUTINE_NAME from INFORMATION_SCHEMA.ROUTINES "
                        "where ROUTINE_SCHEMA=:d"_qs,
                        live);
        return parts.join(u'\n').toStdString();
    }

    // Restore logins that can still reach this database's staging copy; other tests'
    // restores run on the same server at the same time.
    qsizetype restoreAccounts()
    {
        const QStringList granted =
            column(db(), u"select Db from mysql.db where User like 'vrestore\\_%'"_qs);
        return std::count_if(granted.begin(), granted.end(), [this](QString pattern) {
            return pattern.remove(u'\\') == settings().database + u"__vrestore"_qs;
        });
    }

    // A login with every right on the database and on the restore's own databases but none
    // to make logins, so the restore has to read the file itself.
    void useLimitedLogin() { useLogin(u"vbatas_"_qs, u"batas"_qs, false); }
    // What a restore cut off by a crash leaves: its login, reaching the staging database.
    void leaveARestoreLoginBehind()
    {
        QString staging = settings().database + u"__vrestore"_qs;
        const QString host =
            db().scalar(u"select substring_index(current_user(),'@',-1)"_qs).toString();
        const QString account =
            quoted(RestoreAccount::loginName(staging)) + u'@' + quoted(host);
        staging.replace(u'_', u"\\_"_qs);
        db().execDirect(u"CREATE USER "_qs + account + u" IDENTIFIED BY 'lama'"_qs);
        db().execDirect(u"GRANT SELECT ON `%1`.* TO "_qs.arg(staging) + account);
        ASSERT_EQ(restoreAccounts(), 1);
    }

    // A login with exactly the rights a shop's login is given: every right on the database
    // and its two restore databases, GRANT OPTION on the staging one, CREATE USER and PROCESS.
    void useShopLogin() { useLogin(u"vtoko_"_qs, u"toko"_qs, true); }

    // A login of this test process with every right on the database and its two restore
    // databases, and with shopRights the rights to make the restore's own login too.
    void useLogin(const QString &prefix, const QString &password, bool shopRights)
    {
        limitedUser = prefix + QString::number(QCoreApplication::applicationPid());
        const QString host =
            db().scalar(u"select substring_index(current_user(),'@',-1)"_qs).toString();
        limitedAccount = quoted(limitedUser) + u"@"_qs + quoted(host);
        db().execDirect(u"CREATE USER "_qs + limitedAccount + u" IDENTIFIED BY '"_qs + password
                        + u"'"_qs);
        const QString live = settings().database;
        for (const QString &name : {live, live + u"__vlama"_qs, live + u"__vrestore"_qs}) {
            QString pattern = name;
            pattern.replace(u'_', u"\\_"_qs);
            const bool grants = shopRights && name.endsWith(u"__vrestore"_qs);
            db().execDirect(u"GRANT ALL PRIVILEGES ON `%1`.* TO "_qs.arg(pattern) + limitedAccount
                            + (grants ? u" WITH GRANT OPTION"_qs : QString()));
        }
        if (shopRights)
            db().execDirect(u"GRANT CREATE USER, PROCESS ON *.* TO "_qs + limitedAccount);
        pc.DbUser = limitedUser;
        pc.DbPassword = password;
    }

    void useOwnLogin()
    {
        pc.DbUser = settings().user;
        pc.DbPassword = settings().password;
    }

    void TearDown() override
    {
        if (!limitedAccount.isEmpty())
            db().execDirect(u"DROP USER IF EXISTS "_qs + limitedAccount);
        SchemaDatabase::TearDown();
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QTemporaryDir kept; // the backup folder
    ScriptedDialogs dialogs;
    MainState pc;
    RestoreContext context;
    std::string original;
    QString limitedUser;
    QString limitedAccount;
};

// The two ways a restore loads a file: through a login made for it, or, where the
// program's login may not make one, letting through only what a dump consists of.
enum class Loading { OwnAccount, Filtered };
const Loading BothLoadings[] = {Loading::OwnAccount, Loading::Filtered};

const char *loadingName(Loading loading)
{
    return loading == Loading::OwnAccount ? "restore login" : "file filter";
}

// The part of a dump from a table's structure to the next table's.
QByteArray tableSection(const QByteArray &dump, const QByteArray &table)
{
    const QByteArray marker = "-- Table structure for table `";
    const qsizetype start = dump.indexOf(marker + table + '`');
    qsizetype end = dump.indexOf(marker, start + marker.size());
    if (end < 0)
        end = dump.indexOf("-- Dump completed");
    return dump.mid(start, end - start);
}

TEST_P(MysqlBackup, BackupThenRestoreGivesBackEveryTextExactly)
{
    const QString dump = backup();
    ASSERT_TRUE(QFile::exists(dump));
    EXPECT_TRUE(read(dump).contains("CREATE TABLE `tuser`"));
    spoil();
    ASSERT_NE(members(), original);

    EXPECT_TRUE(restore(dump));
    EXPECT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_EQ(members(), original);
    EXPECT_EQ(db().scalar(u"select count(*) from tuser where userid='admin'"_qs).toInt(), 1);
    EXPECT_TRUE(leftoverDatabases().isEmpty());
}

TEST_P(MysqlBackup, RestoreCreatesAMissingDatabase)
{
    const QString dump = backup();
    pc.DbName = settings().database + u"_baru"_qs;
    restore(dump);
    EXPECT_TRUE(restored()) << dialogs.last().toStdString();
    const QString count = u"select count(*) from %1.tmember"_qs.arg(pc.DbName);
    EXPECT_EQ(db().scalar(count).toInt(), 4);
    db().execDirect(u"DROP DATABASE "_qs + pc.DbName);
}

TEST_P(MysqlBackup, AFailedRestoreLeavesTheDatabaseAsItWas)
{
    const QByteArray dump = read(backup());
    const QByteArray end = "\n-- Dump completed on 2031-06-07 10:00:00\n";
    struct Case {
        const char *name;
        QString file;
        const char *message;
        bool wrongPassword = false;
    };
    const std::vector<Case> cases = {
        {"wrong password", write(u"ok.sql"_qs, dump), "Access denied", true},
        {"missing file", folder.filePath(u"tidak-ada.sql"_qs), "tidak dapat dibaca"},
        {"a folder", folder.path(), "tidak dapat dibaca"},
        {"not SQL", write(u"catatan.sql"_qs, "Beli gula 2 kg.\nBeli kopi 1 kg.\n" + end), "ERROR"},
        {"binary", write(u"foto.sql"_qs, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + end),
         "ERROR"},
        {"SQL of something else", write(u"lain.sql"_qs, "create table catatan (id int);" + end),
         "tidak ada: tabel tuser"},
        {"breaks part-way", write(u"rusak.sql"_qs, "ini bukan SQL;\n" + dump), "ERROR"},
        {"made with comments off", write(u"tanpa.sql"_qs, dump.left(dump.lastIndexOf("--"))),
         "-- Dump completed"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        pc.DbPassword = c.wrongPassword ? u"salah"_qs : settings().password;
        restore(c.file);
        const QString last = dialogs.last();
        EXPECT_TRUE(last.startsWith(Refused)) << c.name << ": " << last.toStdString();
        EXPECT_TRUE(last.contains(QString::fromLatin1(c.message)))
            << c.name << ": " << last.toStdString();
        EXPECT_EQ(members(), original) << c.name;
        EXPECT_EQ(db().scalar(u"select count(*) from tuser"_qs).toInt(), 1) << c.name;
        EXPECT_TRUE(leftoverDatabases().isEmpty()) << c.name;
    }
    EXPECT_TRUE(QDir(kept.path()).isEmpty());
}

// Files that try to reach past the staging database. Each is refused, whichever way the
// file is loaded, and leaves the live database exactly as it was.
TEST_P(MysqlBackup, HostileFilesNeverTouchTheLiveDatabase)
{
    const QByteArray dump = read(backup());
    const QByteArray live = settings().database.toUtf8();
    const QByteArray marker = QFile::encodeName(folder.filePath(u"dari-shell"_qs));
    const QByteArray end = "-- Dump completed on 2031-06-07 10:00:00\n";
    const qsizetype firstTable = dump.indexOf("--\n-- Table structure");
    ASSERT_GT(firstTable, 0);
    // A good dump with the statements slipped in before its first table.
    const auto inject = [&](const QByteArray &statements) {
        return dump.left(firstTable) + statements + '\n' + dump.mid(firstTable);
    };
    struct Case {
        const char *name;
        QByteArray content;
        const char *message = nullptr; // the same whichever way it is loaded
    };
    const std::vector<Case> cases = {
        {"qualified names", inject("INSERT INTO `" + live
                                   + "`.tmember (idmember,namamember) "
                                     "VALUES ('66','susup');\nDELETE FROM "
                                   + live + ".tuser;")},
        {"drop and create the database", inject("/*!40000 DROP DATABASE IF EXISTS `" + live
                                                + "`*/;\nCREATE DATABASE /*!32312 "
                                                  "IF NOT EXISTS*/ `"
                                                + live + "`;\nUSE `" + live + "`;")},
        {"shell command", inject("\\! touch " + marker)},
        {"system command", inject("system touch " + marker)},
        {"connect", inject("connect " + live + "\nDELETE FROM tmember;")},
        {"reconnect", inject("\\r " + live + "\nDELETE FROM tmember;")},
        {"executable comment", inject("/*M!100000 DROP DATABASE `" + live + "` */;")},
        {"prepared from a string", inject("SET @s = CONCAT('DELETE FROM `" + live
                                          + "`','.tmember');\nPREPARE st FROM @s;"
                                            "\nEXECUTE st;")},
        {"stored procedure", inject("DELIMITER ;;\nCREATE PROCEDURE hapus() BEGIN DELETE FROM `"
                                    + live + "`.tmember; END;;\nDELIMITER ;\nCALL hapus();")},
        {"into outfile", inject("SELECT 'x' INTO OUTFILE '" + marker + "';")},
        {"cut short", dump.left(dump.indexOf("INSERT INTO `tuser`")), "-- Dump completed"},
        {"users only", dump.left(firstTable) + tableSection(dump, "tuser") + end,
         "tidak ada: tabel takses"},
        {"one-line users table", "CREATE TABLE tuser(a int);\n" + end, "kolom tuser.userid"},
        {"one line without the end", "CREATE TABLE tuser(a int);\n", "-- Dump completed"},
    };
    const std::string before = fingerprint();
    for (const Loading loading : BothLoadings) {
        if (loading == Loading::Filtered)
            useLimitedLogin();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(loadingName(loading)) + ": " + c.name);
            dialogs.clear();
            EXPECT_FALSE(restore(write(u"jahat.sql"_qs, c.content)));
            const QString last = dialogs.last();
            EXPECT_TRUE(last.startsWith(Refused)) << last.toStdString();
            const char *message = c.message                      ? c.message
                                  : loading == Loading::Filtered ? "bukan bagian dari backup"
                                                                 : "ERROR";
            EXPECT_TRUE(last.contains(QString::fromUtf8(message))) << last.toStdString();
            EXPECT_EQ(fingerprint(), before);
            EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(marker)));
            EXPECT_TRUE(leftoverDatabases().isEmpty());
            EXPECT_EQ(restoreAccounts(), 0);
        }
    }
    EXPECT_TRUE(QDir(kept.path()).isEmpty());
}

// The file's unsent queue rows come back held, each under the source id it was queued with;
// rows queued after the restore go under the new one, with ids never given before.
TEST_P(MysqlBackup, AGoodDumpIsRestoredWithItsUnsentQueueHeld)
{
    for (const char *idtrx : {"501", "502"})
        db().execute(u"insert into tantrian (idtrx, teks) values (:i, 'http://pusat/x')"_qs,
                     {{u":i"_qs, QString::fromLatin1(idtrx)}});
    const QString dumpedSource = renewSourceId(db());
    const QString dump = backup();
    // Rows queued and sent after the backup: their ids are not to be given again.
    db().execute(u"insert into tantrian (idtrx, teks) values ('503', 'http://pusat/y')"_qs);
    const qint64 lastSent = db().scalar(u"select max(id) from tantrian"_qs).toLongLong();
    db().execute(u"delete from tantrian"_qs);
    QStringList logged;
    context.log = [&](const QString &line) { logged << line; };
    for (const Loading loading : BothLoadings) {
        SCOPED_TRACE(loadingName(loading));
        if (loading == Loading::Filtered)
            useLimitedLogin();
        else
            leaveARestoreLoginBehind();
        for (const QString &old : QDir(kept.path()).entryList(QDir::Files))
            QFile::remove(kept.filePath(old));
        spoil();
        logged.clear();
        dialogs.clear();
        EXPECT_TRUE(restore(dump));
        EXPECT_TRUE(restored()) << dialogs.last().toStdString();
        EXPECT_EQ(members(), original);
        EXPECT_EQ(column(db(),
                         u"select idtrx from tantrian where dipulihkan=1 and sumber=:s "
                         "order by id"_qs,
                         {{u":s"_qs, dumpedSource}}),
                  (QStringList{u"501"_qs, u"502"_qs}));
        EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 2);
        // The central side tells the restored database's requests from the ones sent before.
        EXPECT_FALSE(readSourceId(db()).isEmpty());
        EXPECT_NE(readSourceId(db()), dumpedSource);
        db().execute(u"insert into tantrian (idtrx, teks) values ('x', 'http://pusat/z')"_qs);
        EXPECT_GT(db().scalar(u"select max(id) from tantrian"_qs).toLongLong(), lastSent);
        db().execute(u"delete from tantrian"_qs);
        EXPECT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.value(0).contains(u"2 baris antrian"_qs))
            << logged.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.last().contains(logged.value(0)));
        EXPECT_TRUE(dialogs.last().endsWith(u"Program akan ditutup dan dijalankan ulang."_qs));
        // The replaced database went to the backup folder first.
        const QStringList saved = QDir(kept.path()).entryList(QDir::Files);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_TRUE(saved[0].startsWith(settings().database + u"_sebelum_restore_"_qs));
        EXPECT_TRUE(read(kept.filePath(saved[0])).contains("'9','baru'"));
        EXPECT_TRUE(dialogs.last().contains(kept.filePath(saved[0])));
        EXPECT_TRUE(leftoverDatabases().isEmpty());
        EXPECT_EQ(restoreAccounts(), 0);
        useOwnLogin();
    }
}

// A restore killed half-way leaves its login; the next one, under a login with only the
// rights a shop's login is given, drops it and makes its own, and leaves none behind.
TEST_P(MysqlBackup, ALoginLeftByACutRestoreGoesWithTheShopLoginsOwnRights)
{
    const QString dump = backup();
    useShopLogin();
    leaveARestoreLoginBehind();
    spoil();
    QStringList warned;
    context.log = [&](const QString &line) { warned << line; };
    EXPECT_TRUE(restore(dump));
    EXPECT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_EQ(members(), original);
    EXPECT_EQ(restoreAccounts(), 0);
    EXPECT_FALSE(warned.join(u'\n').contains(u"Login sementara"_qs)) << warned.join(u'\n').toStdString();
}

// Only a level-1 user replaces a database that holds tables; without a login a restore is
// let through onto an empty database (a shop loading its first backup) or when the server
// cannot be reached, where it then fails on its own.
TEST_P(MysqlBackup, WithoutALevelOneLoginOnlyAnEmptyOrUnreachableDatabaseIsRestored)
{
    const QString dump = backup();
    spoil();
    const std::string spoiled = members();
    context.levelOne = false;
    // A port nobody listens on: taken, then given up.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int unreached = closed.serverPort();
    closed.close();
    struct Case {
        const char *name;
        bool empty;
        int port; // 0: the server's own
        bool replaced;
        const char *message;
        bool tablesComeWhileAsked = false;
    } cases[] = {
        {"tables present", false, 0, false, "hanya pengguna level 1"},
        {"no tables yet", true, 0, true, "Data Berhasil di Restore"},
        {"server not reached, no login", false, unreached, false,
         "Server database tidak dapat dihubungi"},
        {"tables made while the question stands", true, 0, false, "hanya pengguna level 1",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        PcSettings station = pc;
        if (c.port) {
            // By address: under "localhost" the client takes the socket and never the port.
            station.DbHost = u"127.0.0.1"_qs;
            station.DbPort = c.port;
        }
        if (c.empty) {
            station.DbName = settings().database + u"_kosong"_qs;
            db().execDirect(u"DROP DATABASE IF EXISTS "_qs + station.DbName);
            db().execDirect(u"CREATE DATABASE "_qs + station.DbName);
        }
        // Refused before any question where the tables are counted.
        if (c.port || c.empty) {
            dialogs.answerFile(dump);
            dialogs.answerYes();
        }
        if (c.tablesComeWhileAsked)
            dialogs.whileAsked([&] {
                db().execDirect(u"CREATE TABLE "_qs + station.DbName + u".tuser (id int)"_qs);
            });
        EXPECT_EQ(restoreFromChosenFile(station, context), c.replaced);
        EXPECT_TRUE(dialogs.last().contains(QString::fromLatin1(c.message)))
            << dialogs.last().toStdString();
        if (c.empty)
            db().execDirect(u"DROP DATABASE IF EXISTS "_qs + station.DbName);
        EXPECT_EQ(members(), spoiled);
    }
}

// Documents, collections, returns and lines made after the backup went to the central
// database under their numbers: the restored database goes on above every one of them,
// counters and highest + 1 alike, so no new document takes a number central holds.
TEST_P(MysqlBackup, TheRestoredDatabaseGoesOnAboveTheNumbersGivenSinceTheBackup)
{
    const auto document = [&](int number) {
        db().execute(u"insert into tjual_m(nojual) values(:n)"_qs, {{u":n"_qs, number}});
        db().execute(u"insert into tjual_d(nojual,kodebrg) values(:n,'A')"_qs,
                     {{u":n"_qs, number}});
        db().execute(u"insert into tbayarjual(id,nojual) values(:n,:n)"_qs, {{u":n"_qs, number}});
        db().execute(u"insert into treturn_jual_m(noreturn) values(:n)"_qs, {{u":n"_qs, number}});
        db().execute(u"update tnomor set nojual=:n,nogaji=:g"_qs,
                     {{u":n"_qs, number}, {u":g"_qs, number * 10}});
    };
    db().execute(u"delete from tnomor"_qs);
    db().execute(u"insert into tnomor(nobeli) values(0)"_qs);
    for (int n = 1; n <= 2; ++n)
        document(n);
    const QString dump = backup();
    for (int n = 3; n <= 5; ++n)
        document(n);
    const qint64 lastLine = db().scalar(u"select max(id) from tjual_d"_qs).toLongLong();

    ASSERT_TRUE(restore(dump));
    ASSERT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_FALSE(dialogs.last().contains(u"bertabrakan"_qs));
    EXPECT_EQ(db().scalar(u"select max(nojual) from tjual_m"_qs).toInt(), 2) << "not restored";
    renumberCounters(db()); // the start after the restore
    EXPECT_EQ(db().scalar(u"select nojual from tnomor"_qs).toInt(), 5);
    EXPECT_EQ(db().scalar(u"select nogaji from tnomor"_qs).toInt(), 50);
    EXPECT_EQ(nextPaymentId(db()), 6);
    EXPECT_EQ(nextReturnNumber(db(), SalesReturnKind), 6);
    db().execute(u"insert into tjual_d(nojual,kodebrg) values(6,'A')"_qs);
    EXPECT_GT(db().scalar(u"select max(id) from tjual_d"_qs).toLongLong(), lastLine);

    // Onto a server without the database the central database's numbers are the floors;
    // when it cannot be read either, the message says what follows.
    const struct {
        const char *name;
        std::optional<QHash<QString, qint64>> central;
        bool collide;
    } cases[] = {
        {"central read",
         QHash<QString, qint64>{{u"tjual_m.nojual"_qs, 5}, {u"tbayarjual.id"_qs, 5}}, false},
        {"central unreachable", std::nullopt, true},
    };
    for (const auto &c : cases) {
        pc.DbName = settings().database + u"_baru"_qs;
        context.centralNumbers = [&] { return c.central; };
        ASSERT_TRUE(restore(dump)) << c.name;
        EXPECT_EQ(dialogs.last().contains(u"bertabrakan"_qs), c.collide)
            << c.name << ": " << dialogs.last().toStdString();
        {
            ConnectionSettings fresh = settings();
            fresh.database = pc.DbName;
            Database onEmptyServer(u"restored-onto-empty"_qs);
            onEmptyServer.open(fresh);
            renumberCounters(onEmptyServer);
            EXPECT_EQ(onEmptyServer.scalar(u"select nojual from tnomor"_qs).toInt(),
                      c.collide ? 2 : 5)
                << c.name;
            EXPECT_EQ(nextPaymentId(onEmptyServer), c.collide ? 3 : 6) << c.name;
        }
        db().execDirect(u"DROP DATABASE "_qs + pc.DbName);
    }
}

// A database just made holds no documents: the restore onto it takes the central
// database's numbers, or says it could read none. A second restore of the same backup
// reads the floors the first one carried. The start after either never sets a counter
// back below them, and the next sale reaches central beside the ones it holds.
TEST_P(MysqlBackup, ARestoreOntoANewOrARestoredDatabaseGoesOnAboveCentral)
{
    db().execute(u"insert into tjual_m(nojual) values(1),(2)"_qs);
    const QString dump = backup();
    ConnectionSettings fresh = settings();
    fresh.database = settings().database + u"_baru"_qs;
    pc.DbName = fresh.database;
    const auto nextSale = [&] {
        Database restoredDb(u"restored"_qs);
        restoredDb.open(fresh);
        renumberCounters(restoredDb);
        return restoredDb.scalar(u"select nojual from tnomor"_qs).toInt() + 1;
    };
    CentralEndpoint endpoint({u"tjual_m"_qs});
    endpoint.central().execute(u"insert into tjual_m(nojual,kodecabang) values('B01-23','B01')"_qs);
    // The sale's central copy under the number the restored database gives, sent by the
    // Server's sender; true when the queue emptied.
    const auto sendSale = [&](int number) {
        MainState s;
        s.CN1.open(fresh);
        s.OnlineSync = s.InternetOnline = s.DbReady = true;
        s.StationRole = u"Server"_qs;
        s.BranchCode = u"B01"_qs;
        s.SourceId = readSourceId(s.CN1);
        s.WebUrl = endpoint.webUrl();
        s.BaseUrl = endpoint.baseUrl();
        queueRemoteSql(s.CN1, s.BaseUrl,
                       u"insert into tjual_m(nojual,kodecabang) values('B01-%1','B01')"_qs.arg(
                           number));
        BranchSync sync(s, SyncTimings{.sendMs = 1,
                                       .progressMs = 5,
                                       .resendMs = 60,
                                       .transferTimeoutMs = BusyMachineMs,
                                       .retryCapMs = 240});
        sync.start();
        return waitUntil(
            [&] { return s.CN1.scalar(u"select count(*) from tantrian"_qs).toInt() == 0; });
    };
    const struct {
        const char *name;
        bool newDatabase; // made as `--create-database` makes it; else the one restored before
        std::optional<QHash<QString, qint64>> central;
        bool centralAsked;
        bool collide;
        int nextSale;
    } cases[] = {
        {"new, central read", true, QHash<QString, qint64>{{u"tjual_m.nojual"_qs, 23}}, true,
         false, 24},
        {"restored again", false, std::nullopt, false, false, 24},
        {"new, central unreachable", true, std::nullopt, true, true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.newDatabase)
            createDatabase(fresh, u"admin"_qs, true);
        bool asked = false;
        context.centralNumbers = [&] {
            asked = true;
            return c.central;
        };
        ASSERT_TRUE(restore(dump));
        ASSERT_TRUE(restored()) << dialogs.last().toStdString();
        EXPECT_EQ(asked, c.centralAsked);
        EXPECT_EQ(dialogs.last().contains(u"bertabrakan"_qs), c.collide)
            << dialogs.last().toStdString();
        EXPECT_EQ(nextSale(), c.nextSale);
        EXPECT_EQ(nextSale(), c.nextSale) << "a second start";
        // Made new, then restored again: the first sale after the restores.
        if (!c.newDatabase) {
            EXPECT_TRUE(sendSale(c.nextSale)) << "the queue stopped";
            EXPECT_EQ(column(endpoint.central(), u"select nojual from tjual_m order by nojual"_qs),
                      (QStringList{u"B01-23"_qs, u"B01-24"_qs}));
        }
    }
    db().execDirect(u"DROP DATABASE "_qs + fresh.database);
}

// Onto a server without the replaced database, the numbers read from central's endpoint
// carry the transfers made after the backup: the next transfer goes on above them.
TEST_P(MysqlBackup, ARestoreWithoutTheReplacedDatabaseGivesTheNextTransferAboveCentrals)
{
    db().execute(u"insert into tpindah_m(nojual) values(5)"_qs);
    const QString dump = backup();
    CentralEndpoint endpoint; // every central table, as the numbers are read from all
    endpoint.central().execute(
        u"insert into tpindah_m(nojual,kodecabang) values('B01-23','B01')"_qs);
    context.centralNumbers = [&] {
        return askCentralNumbers(endpoint.webUrl(), u"B01"_qs, 60000);
    };
    ConnectionSettings fresh = settings();
    fresh.database = settings().database + u"_baru"_qs;
    pc.DbName = fresh.database;
    ASSERT_TRUE(restore(dump));
    ASSERT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_FALSE(dialogs.last().contains(u"bertabrakan"_qs)) << dialogs.last().toStdString();
    {
        Database restoredDb(u"restored"_qs);
        restoredDb.open(fresh);
        renumberCounters(restoredDb); // the start after the restore
        EXPECT_EQ(lastTransferNumber(restoredDb), 23);
    }
    db().execDirect(u"DROP DATABASE "_qs + fresh.database);
}

TEST_P(MysqlBackup, AnotherSessionHoldsTheRestoreUnlessALevelOneUserGoesOn)
{
    const QString dump = backup();
    spoil();
    const std::string spoiled = members();
    Database till(u"another-till"_qs);
    till.open(settings());
    const QString tillSession = till.scalar(u"select connection_id()"_qs).toString();
    QStringList link;
    context.stopLink = [&] { link << u"stop"_qs; };
    context.resumeLink = [&] { link << u"resume"_qs; };
    struct Case {
        const char *name;
        bool levelOne;
        std::optional<bool> goOn; // the level-1 user's answer
        bool replaced;
        QStringList link;
        QString refusal;
    } cases[] = {
        // Refused before anything is asked or stopped: the database holds tables.
        {"not level 1", false, std::nullopt, false, {}, u"hanya pengguna level 1"_qs},
        {"level 1 says No", true, false, false, {u"stop"_qs, u"resume"_qs}, u"masih dipakai"_qs},
        {"level 1 says Yes", true, true, true, {u"stop"_qs}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        link.clear();
        context.levelOne = c.levelOne;
        if (c.levelOne) {
            dialogs.answerFile(dump);
            dialogs.answerYes();
        }
        if (c.goOn)
            *c.goOn ? dialogs.answerYes() : dialogs.answerNo();
        EXPECT_EQ(restoreFromChosenFile(pc, context), c.replaced);
        if (c.goOn) {
            const QString naming = u"sesi "_qs + tillSession + u": "_qs;
            EXPECT_TRUE(dialogs.shown().value(2).startsWith(u"confirm: Database "_qs));
            EXPECT_TRUE(dialogs.shown().value(2).contains(naming));
        }
        EXPECT_EQ(members(), c.replaced ? original : spoiled);
        EXPECT_EQ(link, c.link);
        if (!c.replaced) {
            EXPECT_TRUE(dialogs.last().startsWith(Refused)) << dialogs.last().toStdString();
            EXPECT_TRUE(dialogs.last().contains(c.refusal)) << dialogs.last().toStdString();
        }
    }
}

// The client tool first on this process's PATH: it notes how each run began, then runs as the
// real one.
class NotedClient {
public:
    NotedClient()
    {
        QString client = QStandardPaths::findExecutable(u"mariadb"_qs);
        if (client.isEmpty())
            client = QStandardPaths::findExecutable(u"mysql"_qs);
        const QString script = m_bin.filePath(u"mariadb"_qs);
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(log()) + "'\nexec '"
                + QFile::encodeName(client) + "' \"$@\"\n");
        f.close();
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    ~NotedClient() { qputenv("PATH", m_path); }
    NotedClient(const NotedClient &) = delete;
    NotedClient &operator=(const NotedClient &) = delete;

    // Whether the client loaded a file: it runs in its sandbox then.
    bool loaded() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("--sandbox");
    }

private:
    QString log() const { return m_bin.filePath(u"runs"_qs); }

    QByteArray m_path = qgetenv("PATH");
    QTemporaryDir m_bin;
};

// The database holds tables, which a restore keeps in the backup folder before it replaces
// them: without the folder, the button refuses before a file is picked, and the restore itself
// before it loads anything or looks for other sessions. Onto a server without the database
// no folder is needed.
TEST_P(MysqlBackup, WithoutTheBackupFolderARestoreIsRefusedBeforeTheLoad)
{
    const QString dump = backup();
    spoil();
    const std::string spoiled = members();
    Database till(u"another-till"_qs);
    till.open(settings());
    const NotedClient client;
    const QString refusal = u"Folder Backup belum diatur atau tidak ada"_qs;
    for (const QString &folder : {QString(), kept.filePath(u"tidak-ada"_qs)}) {
        SCOPED_TRACE(folder.toStdString());
        pc.BackupFolder = folder;
        dialogs.clear();
        EXPECT_FALSE(restoreFromChosenFile(pc, context));
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.shown().join(u'\n').toStdString();
        EXPECT_TRUE(dialogs.last().startsWith(Refused + refusal)) << dialogs.last().toStdString();

        RestoreSteps steps;
        steps.backupFolder = folder;
        bool asked = false;
        steps.allowOtherSessions = [&](const QStringList &) { return asked = true; };
        try {
            restoreDatabase(settings(), dump, steps);
            ADD_FAILURE() << "restored";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(refusal)) << e.message().toStdString();
        }
        EXPECT_FALSE(asked) << "the other session was asked about";
        EXPECT_FALSE(client.loaded());
        EXPECT_EQ(members(), spoiled);
        EXPECT_TRUE(leftoverDatabases().isEmpty());
    }

    dialogs.clear();
    pc.DbName = settings().database + u"_baru"_qs;
    EXPECT_TRUE(restore(dump));
    EXPECT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_TRUE(client.loaded());
    db().execDirect(u"DROP DATABASE "_qs + pc.DbName);
}

// The readers the program keeps beside the window, idle or still reading, are its own: the
// restore asks about other programs' sessions alone.
TEST_P(MysqlBackup, ReadersBesideTheWindowAreNotAskedAbout)
{
    const QString dump = backup();
    context.levelOne = true;
    struct Case {
        const char *name;
        bool stillReading; // when the restore looks for other sessions
        bool anotherProgram;
    } cases[] = {
        {"after a read", false, false},
        {"while a read goes on", true, false},
        {"beside another program", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        std::promise<void> quiesced;
        std::shared_future<void> reached = quiesced.get_future().share();
        std::promise<qint64> session;
        std::promise<void> ended;
        std::future<void> read = ended.get_future();
        context.stopLink = [&] { quiesced.set_value(); };
        runBeside(
            db(),
            [&session, reached, still = c.stillReading](Database &own) {
                session.set_value(own.scalar(u"select connection_id()"_qs).toLongLong());
                if (still)
                    reached.wait();
                own.scalar(u"select count(*) from tmember"_qs);
            },
            [&ended](std::exception_ptr) { ended.set_value(); });
        const QString reader = QString::number(session.get_future().get());
        if (!c.stillReading)
            read.wait();
        std::optional<Database> other;
        if (c.anotherProgram) {
            other.emplace(u"another-program"_qs);
            other->open(settings());
        }

        spoil();
        dialogs.answerFile(dump);
        dialogs.answerYes();
        if (c.anotherProgram)
            dialogs.answerYes();
        EXPECT_TRUE(restoreFromChosenFile(pc, context));
        EXPECT_TRUE(restored()) << dialogs.last().toStdString();
        EXPECT_EQ(members(), original);
        const QString shown = dialogs.shown().join(u'\n');
        EXPECT_FALSE(shown.contains(u"sesi "_qs + reader + u": "_qs)) << shown.toStdString();
        EXPECT_EQ(shown.contains(u"masih dipakai"_qs), c.anotherProgram) << shown.toStdString();
        if (other) {
            const QString otherSession = other->scalar(u"select connection_id()"_qs).toString();
            EXPECT_TRUE(shown.contains(u"sesi "_qs + otherSession + u": "_qs))
                << shown.toStdString();
        }
        read.wait(); // the work holds this case's locals
    }
}

TEST_P(MysqlBackup, MissingOptionalTablesAndColumnsAreAddedAndExtraOnesKept)
{
    db().execDirect(u"DROP TABLE tppnkategori"_qs);
    db().execDirect(u"ALTER TABLE tmember DROP COLUMN email"_qs);
    db().execDirect(u"CREATE TABLE catatan_toko (id int primary key, isi varchar(20))"_qs);
    db().execute(u"insert into catatan_toko values (1, 'tetap')"_qs);
    db().execDirect(u"ALTER TABLE tmember ADD COLUMN warna varchar(10)"_qs);
    const QString dump = backup();

    EXPECT_TRUE(restore(dump));
    EXPECT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_EQ(db().scalar(u"select count(*) from tppnkategori"_qs).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select isi from catatan_toko"_qs).toString(), u"tetap"_qs);
    const QStringList columns =
        column(db(),
               u"select COLUMN_NAME from INFORMATION_SCHEMA.COLUMNS where TABLE_SCHEMA=:d and "
               "TABLE_NAME='tmember' order by ORDINAL_POSITION"_qs,
               {{u":d"_qs, settings().database}});
    const qsizetype email = columns.indexOf(u"email"_qs);
    ASSERT_GT(email, 0);
    EXPECT_EQ(columns.value(email - 1), u"kodepos"_qs);
    EXPECT_EQ(columns.value(email + 1), u"telp"_qs);
    EXPECT_TRUE(columns.contains(u"warna"_qs));
    EXPECT_EQ(db().scalar(u"select email from tmember where idmember='2'"_qs).toInt(), 0);
}

// A backup of the layout before the central line keys, the transfers' serial column and
// the summary's newer sums: the start after the restore fills them as it would have when
// it added them, and the summary is the one its rebuild makes.
TEST_P(MysqlBackup, ARestoredOlderLayoutGetsTheStartUpFillsOnce)
{
    db().execute(u"insert into tjual_m(nojual,tgljual,sts) values(5,'2026-12-01',''),"
                 "(6,'2026-12-02','')"_qs);
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,hargajual,total) values"
                 "(5,'A',1,10,10),(6,'B',1,10,10),(5,'C',2,10,20)"_qs);
    db().execute(u"insert into tbeli_d(nobeli,kodebrg,jumlah) values(9,'A',1)"_qs);
    db().execute(u"insert into tpindah_d(nojual,kodebrg,jumlah) values(7,'S',1)"_qs);
    db().execute(u"insert into tbarcode(kodebrg,barcode,nojual) values('S','SN-1',7),"
                 "('A','SN-2',5)"_qs);
    ensureSalesSummary(db());
    for (const char *drop :
         {"ALTER TABLE tjual_d DROP COLUMN idpusat", "ALTER TABLE tbeli_d DROP COLUMN idpusat",
          "ALTER TABLE tbarcode DROP COLUMN nopindah", "ALTER TABLE tringkasjual DROP COLUMN baris",
          "DELETE FROM tringkasharian", "DELETE FROM tringkasbulan"})
        db().execDirect(QString::fromLatin1(drop));
    const QString dump = backup();

    ASSERT_TRUE(restore(dump));
    ASSERT_TRUE(restored()) << dialogs.last().toStdString();
    // The forced restart: two starts, the second finding nothing more to do.
    for (int start = 0; start < 2; ++start) {
        ensureCentralLineKeys(db(), u"B01"_qs);
        ensureSerialHolderColumn(db());
        ensureSummaryTable(db());
        ensureSalesSummary(db());
        EXPECT_EQ(column(db(), u"select concat(nojual,' ',idpusat) from tjual_d order by id"_qs),
                  (QStringList{u"5 B01-5-1"_qs, u"6 B01-6-1"_qs, u"5 B01-5-2"_qs}));
        EXPECT_EQ(column(db(), u"select idpusat from tbeli_d"_qs), QStringList{u"B01-9-1"_qs});
        EXPECT_EQ(column(db(), u"select concat(barcode,' ',coalesce(nojual,'-'),' ',"
                               "coalesce(nopindah,'-')) from tbarcode order by barcode"_qs),
                  (QStringList{u"SN-1 - 7"_qs, u"SN-2 5 -"_qs}));
        EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
    }
    EXPECT_FALSE(salesSummaryRows(db()).isEmpty());
}

// A backup of the layout before the summary's ids: the restore keeps the summary's rows, each
// given an id of its own, and the start after it has nothing to make again.
TEST_P(MysqlBackup, ARestoredSummaryWithoutIdsKeepsItsRows)
{
    insertSummarySales(db(), QDate(2026, 3, 10), 40);
    const QStringList rows = salesSummaryRows(db());
    for (const QString &table : {SalesSummaryTable, MonthRowsTable})
        db().execDirect(u"ALTER TABLE %1 DROP COLUMN id"_qs.arg(table));
    const QString dump = backup();

    ASSERT_TRUE(restore(dump));
    ASSERT_TRUE(restored()) << dialogs.last().toStdString();
    EXPECT_EQ(salesSummaryRows(db()), rows);
    for (const QString &table : {SalesSummaryTable, MonthRowsTable})
        EXPECT_EQ(column(db(), u"select concat(count(*),' ',count(distinct id)) from "_qs + table),
                  QStringList{u"%1 %1"_qs.arg(db().scalar(u"select count(*) from "_qs + table)
                                                  .toLongLong())})
            << table.toStdString();
    ensureSummaryTable(db());
    ensureIndexes(db());
    QList<qint64> told;
    makeSalesSummaryOnStart(db(), [&told](qint64 done, qint64) { told << done; });
    EXPECT_TRUE(told.isEmpty()) << "the summary was made again";
    EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
}

TEST_P(MysqlBackup, AFailedBackupSaysSoAndLeavesNoFile)
{
    // An older backup of the same name must survive a failed one.
    const QString older = write(u"lama.sql"_qs, "backup kemarin");
    struct Case {
        const char *name;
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
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"lama.sql"_qs});
}

TEST_P(MysqlBackup, QuestionsAndCancelsStartNothing)
{
    dialogs.answerFile(QString());
    backupToChosenFile(pc);
    dialogs.answerFile(QString());
    restoreFromChosenFile(pc, context);
    const QString dump = backup();
    spoil();
    const std::string spoiled = members();
    dialogs.answerFile(dump);
    dialogs.answerNo();
    restoreFromChosenFile(pc, context);
    EXPECT_EQ(members(), spoiled);
    EXPECT_EQ(
        dialogs.shown(),
        QStringList(
            {u"open: Open SQL File"_qs,
             u"confirm: Yakin Anda akan me-Restore (menimpa) database dengan : "_qs + dump
                 + u"?\nData Baru anda akan Hilang! Saran: Backup dulu sebelum Restore."_qs}));
}

// Only InnoDB tables take the dump's snapshot: with a table of another engine (a restored
// dump's MyISAM table, say) the tool locks the tables for the dump instead, and the dump still
// completes. A view reads its tables.
TEST_P(MysqlBackup, ATableWithoutASnapshotIsDumpedUnderTableLocks)
{
    QString tool = QStandardPaths::findExecutable(u"mariadb-dump"_qs);
    if (tool.isEmpty())
        tool = QStandardPaths::findExecutable(u"mysqldump"_qs);
    ASSERT_FALSE(tool.isEmpty());
    // The real tool, its arguments recorded on the way.
    QTemporaryDir bin;
    const QString args = bin.filePath(u"args"_qs);
    QFile script(bin.filePath(u"mariadb-dump"_qs));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(args) + "'\nexec '"
                 + QFile::encodeName(tool) + "' \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const auto pathBack = qScopeGuard([&] { qputenv("PATH", path); });

    struct Case {
        const char *added;
        const char *reads;
    } cases[] = {
        {"", "--single-transaction"},
        {"create view vanggota as select idmember, namamember from tmember",
         "--single-transaction"},
        {"create table catatan_lama (id int primary key, isi varchar(20)) engine=MyISAM",
         "--lock-tables"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.added);
        if (*c.added)
            db().execDirect(QString::fromUtf8(c.added));
        backup();
        const QStringList used = QString::fromUtf8(read(args)).split(u'\n');
        for (const char *reads : {"--single-transaction", "--lock-tables"})
            EXPECT_EQ(used.contains(QString::fromLatin1(reads)), qstrcmp(reads, c.reads) == 0)
                << reads;
    }
    db().execDirect(u"insert into catatan_lama values (1, 'arsip')"_qs);
    EXPECT_TRUE(read(backup()).contains("INSERT INTO `catatan_lama` VALUES\n(1,'arsip');"));
}

// ".sql" is added to a name without a suffix only, as the dialog asked about replacing it.
TEST_P(MysqlBackup, TheFileWrittenIsTheOneTheDialogNamed)
{
    for (const QString &name : {u"harian"_qs, u"harian.sql"_qs}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(folder.filePath(u"harian.sql"_qs));
        dialogs.answerFile(folder.filePath(name));
        backupToChosenFile(pc);
        EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"harian.sql"_qs});
    }
}

TEST_P(MysqlBackup, APasswordWithQuotesBackslashesAndHashesReachesTheTool)
{
    const QString user = u"vbak_"_qs + QString::number(QCoreApplication::applicationPid());
    const QString password = u" a\"b'c\\new\\\\ #e=f\t"_qs;
    const QString account = quoted(user) + u"@"_qs + quoted(settings().host);
    db().execDirect(u"CREATE USER "_qs + account + u" IDENTIFIED BY "_qs + quoted(password));
    db().execDirect(u"GRANT ALL PRIVILEGES ON "_qs + settings().database + u".* TO "_qs + account);
    pc.DbUser = user;
    pc.DbPassword = password;
    dialogs.answerFile(folder.filePath(u"rahasia"_qs));
    backupToChosenFile(pc);
    db().execDirect(u"DROP USER "_qs + account);
    EXPECT_EQ(dialogs.last().toStdString(), Saved.toStdString());
}

// A server that answered the check but refused it (too many connections) is no sign that the
// database is missing: without a level-1 login the restore is refused before any question.
// The window goes on while the check waits for the server.
TEST_P(MysqlBackup, AServerThatRefusesTheCheckKeepsALoggedOutRestoreOut)
{
    TooManyConnections server;
    ASSERT_GT(server.port, 0);
    PcSettings station = pc;
    station.DbHost = u"127.0.0.1"_qs;
    station.DbPort = server.port;
    context.levelOne = false;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] {
        if (server.waiting)
            server.released = true;
    });
    window.start(10);
    EXPECT_FALSE(restoreFromChosenFile(station, context));
    EXPECT_FALSE(server.answeredUnreleased) << "the window waited for the server";
    const QString shown = dialogs.shown().join(u'\n');
    EXPECT_EQ(dialogs.shown().size(), 1) << shown.toStdString();
    EXPECT_TRUE(dialogs.last().startsWith(Refused)) << shown.toStdString();
    EXPECT_TRUE(dialogs.last().contains(u"tidak dapat diperiksa"_qs)) << shown.toStdString();
    EXPECT_TRUE(dialogs.last().contains(u"Too many connections"_qs)) << shown.toStdString();
}

// The state of a process: gone or dead ('Z', not yet reaped by whoever took it over) once
// it ended.
bool processEnded(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_qs.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > BusyMachineMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The program killed while its client loads the file: the client goes with it and the
// password it was handed was in no folder; the next restore clears what the killed one left.
TEST_P(MysqlBackup, AKilledRestoreLeavesNoClientNorPasswordAndTheNextOneGoesOn)
{
    const QString dump = backup();
    QString client = QStandardPaths::findExecutable(u"mariadb"_qs);
    if (client.isEmpty())
        client = QStandardPaths::findExecutable(u"mysql"_qs);
    QTemporaryDir bin;
    QTemporaryDir temp;
    const QString started = bin.filePath(u"client.pid"_qs);
    // The client answers the sandbox question, then stays loading until it is killed.
    const QString script = bin.filePath(u"mariadb"_qs);
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ncase \"$1\" in --no-defaults) exec '" + QFile::encodeName(client)
                + "' \"$@\";; esac\necho $$ > '" + QFile::encodeName(started) + ".new'\nmv '"
                + QFile::encodeName(started) + ".new' '" + QFile::encodeName(started)
                + "'\nexec sleep 600\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PATH"_qs, bin.path() + u':' + environment.value(u"PATH"_qs));
    environment.insert(u"TMPDIR"_qs, temp.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VERDAN_RESTORE_PROCESS), {settings().database, dump, kept.path()});
    ASSERT_TRUE(program.waitForStarted(-1));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(started); })) << "the client never ran";
    QFile pidFile(started);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const qint64 clientPid = pidFile.readAll().trimmed().toLongLong();
    ASSERT_GT(clientPid, 0);
    kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished(-1);

    const bool clientEnded = waitFor([&] { return processEnded(clientPid); });
    EXPECT_TRUE(clientEnded) << "the client went on after the program was killed";
    if (!clientEnded)
        kill(pid_t(clientPid), SIGKILL);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());

    spoil();
    const std::string spoiled = members();
    // The first restore after it drops what it left and says so, whatever its own outcome.
    const QString cleared =
        u"Restore sebelumnya terhenti di tengah jalan; database sementara "
        "yang ditinggalkannya (%1__vrestore) sudah dihapus."_qs.arg(settings().database);
    const QByteArray broken = "ini bukan SQL;\n-- Dump completed on 2031-06-07 10:00:00\n";
    struct Case {
        const char *name;
        QString file;
        bool replaced;
        bool saysCleared;
    } cases[] = {
        {"a file that does not load", write(u"rusak.sql"_qs, broken), false, true},
        {"the next restore", dump, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_EQ(restore(c.file), c.replaced);
        const QString said = dialogs.shown().join(u'\n');
        EXPECT_TRUE(dialogs.last().startsWith(c.replaced ? Restored : Refused))
            << said.toStdString();
        EXPECT_EQ(said.contains(cleared), c.saysCleared) << said.toStdString();
        EXPECT_EQ(members(), c.replaced ? original : spoiled);
        EXPECT_TRUE(leftoverDatabases().isEmpty());
        EXPECT_EQ(restoreAccounts(), 0);
    }
}

// Another session holding what a restore needs (a staging database a killed restore left, a
// live table a till's open transaction read): the restore waits for it beside the window, a
// bounded while, and goes on once it is free or says why it cannot.
TEST_P(MysqlBackup, ASessionHoldingWhatARestoreNeedsIsWaitedForBesideTheWindow)
{
    const QString dump = backup();
    const QString live = settings().database;
    const QString staging = live + u"__vrestore"_qs;
    struct Case {
        const char *name;
        bool leftStaging;      // a restore cut short left its staging database
        const char *held;      // the table the session's open transaction read
        const char *statement; // the restore's statement that waits for it
        bool released;         // the session ends while the restore waits
        const char *message;
    } cases[] = {
        {"a staging database left, then freed", true, "%1__vrestore.tuser", "DROP DATABASE", true,
         "Data Berhasil di Restore"},
        {"a staging database left and kept", true, "%1__vrestore.tuser", "DROP DATABASE", false,
         "sisa restore sebelumnya tidak dapat dihapus: masih dipakai sesi lain"},
        {"a till's transaction on a live table", false, "%1.tmember", "RENAME TABLE", true,
         "Data Berhasil di Restore"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.leftStaging) {
            db().execDirect(u"CREATE DATABASE "_qs + staging);
            db().execDirect(u"CREATE TABLE "_qs + staging + u".tuser (id int)"_qs);
        }
        // Without a database of its own, so the restore does not ask about it.
        ConnectionSettings server = settings();
        server.database.clear();
        Database holder(u"holder"_qs);
        holder.open(server);
        holder.execDirect(u"START TRANSACTION"_qs);
        holder.scalar(u"select count(*) from "_qs + QString::fromLatin1(c.held).arg(live));
        bool seenWaiting = false;
        QTimer window;
        QObject::connect(&window, &QTimer::timeout, [&] {
            if (seenWaiting)
                return;
            seenWaiting =
                db().scalar(u"select count(*) from INFORMATION_SCHEMA.PROCESSLIST "
                            "where INFO like :s and STATE like 'Waiting for%lock'"_qs,
                            {{u":s"_qs, QString::fromLatin1(c.statement) + u'%' + live + u'%'}})
                    .toInt()
                > 0;
            if (seenWaiting && c.released)
                holder.execDirect(u"COMMIT"_qs);
        });
        window.start(20);
        if (members() == original)
            spoil();
        const std::string spoiled = members();
        dialogs.clear();
        const bool replaced = restore(dump);
        window.stop();
        EXPECT_TRUE(seenWaiting) << "the window stood still while the restore waited";
        EXPECT_EQ(replaced, c.released);
        EXPECT_TRUE(dialogs.last().contains(QString::fromLatin1(c.message)))
            << dialogs.last().toStdString();
        holder.close();
        db().execDirect(u"DROP DATABASE IF EXISTS "_qs + staging);
        EXPECT_EQ(members(), c.released ? original : spoiled);
    }
}

// A restore login left on the server that the program may not drop is said once the
// restore's own outcome was, never while the restore still runs or unwinds.
TEST_P(MysqlBackup, ALoginLeftOnTheServerIsSaidAfterTheRestoresOutcome)
{
    const QByteArray dump = read(backup());
    // May make logins (INSERT on mysql) but not drop them (neither DELETE nor CREATE USER).
    useLimitedLogin();
    db().execDirect(u"GRANT INSERT ON mysql.* TO "_qs + limitedAccount);
    leaveARestoreLoginBehind();
    struct Case {
        const char *name;
        QByteArray content;
        bool replaced;
    } cases[] = {
        {"a restore that went", dump, true},
        {"a restore that failed",
         "CREATE TABLE tuser(a int);\n" + dump.mid(dump.indexOf("\n-- Dump completed")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_EQ(restore(write(u"cadangan.sql"_qs, c.content)), c.replaced);
        const QStringList shown = dialogs.shown();
        const std::string all = shown.join(u'\n').toStdString();
        // The file's question and the confirmation, then the outcome.
        ASSERT_GE(shown.size(), 3) << all;
        EXPECT_TRUE(shown[2].startsWith(c.replaced ? Restored : Refused)) << all;
        const QString said = c.replaced ? shown.value(3) : shown[2];
        EXPECT_TRUE(said.contains(u"Login sementara restore"_qs)) << all;
        EXPECT_EQ(shown.size(), c.replaced ? 4 : 3) << all;
    }
    db().execDirect(
        u"DROP USER IF EXISTS "_qs
        + quoted(RestoreAccount::loginName(settings().database + u"__vrestore"_qs)) + u'@'
        + quoted(db().scalar(u"select substring_index(current_user(),'@',-1)"_qs).toString()));
}

// What the end of a restore says applies to the shop: no word of a queue when no row was
// held, nor of central's numbers on a station with no central link.
TEST_P(MysqlBackup, TheEndOfARestoreSaysOnlyWhatApplies)
{
    const QString dump = backup();
    ConnectionSettings fresh = settings();
    fresh.database = settings().database + u"_baru"_qs;
    pc.DbName = fresh.database;
    QStringList logged;
    context.log = [&](const QString &line) { logged << line; };
    // Onto a server without the database: no number could be carried from it.
    ASSERT_TRUE(restore(dump));
    EXPECT_EQ(dialogs.last().toStdString(),
              "info: Data Berhasil di Restore !!\nProgram akan ditutup dan dijalankan ulang.");
    EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
    db().execDirect(u"DROP DATABASE "_qs + fresh.database);
}

INSTANTIATE_TEST_SUITE_P(, MysqlBackup, ::testing::Values(Protocol::MySql), protocolName);

TEST(BackupNames, ProposalAndExitFileNames)
{
    EXPECT_EQ(proposedBackupName(u"toko"_qs, QDate(2031, 6, 7)), u"Database_toko_762031"_qs);
    EXPECT_EQ(proposedBackupName(u"toko"_qs, QDate(2031, 12, 25)), u"Database_toko_25122031"_qs);
    const QDateTime afternoon(QDate(2031, 6, 7), QTime(14, 5, 3));
    EXPECT_EQ(exitBackupPath(u"/cadangan"_qs, u"toko"_qs, Protocol::MySql, afternoon),
              u"/cadangan/toko_070631_140503.sql"_qs);
    EXPECT_EQ(exitBackupPath(u"/cadangan"_qs, u"data/verdan.db"_qs, Protocol::Sqlite, afternoon),
              u"/cadangan/verdan_070631_140503.db"_qs);
}

TEST(BackupButtons, DoNothingUnderSqlite)
{
    ScriptedDialogs dialogs;
    MainState pc;
    pc.Protocol = u"sqlite-3"_qs;
    backupToChosenFile(pc);
    EXPECT_FALSE(restoreFromChosenFile(pc));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
