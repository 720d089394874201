#include "BackupRestore.h"
#include "NumberFloors.h"
#include "ReadBack.h"
#include "RestoredQueue.h"
#include "ScriptedDialogs.h"
#include "SentBeside.h"
#include "ShopDay.h"
#include "SourceId.h"
#include "Startup.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// An SQLite shop whose Server and Client stations open one database file, each from its own
// folder; a copy of the file put back over it by hand, found by whichever starts first.
class CopyPutBack : public ShopDayTest {
protected:
    void SetUp() override
    {
        ShopDayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state().WorkFolder = m_serverFolder.path();
        // As the Server's start sets them.
        state().SourceId = ensureSourceId(serverDb());
        state().RunSource = newSourceId();
    }

    Database &serverDb() { return state().CN1; }
    const QString &file() const { return settings().database; }
    // A cash sale of soap on the station, its central copies in the station's own queue.
    static qint64 sell(MainState &station)
    {
        StockContext ctx = StockContext::of(station);
        ctx.copy = [&station](const QString &sql) { station.QueueRemoteSql(sql); };
        return sellForCash(ctx, shop::Soap, 1);
    }
    // The program's start of a station of the role from its own folder.
    StartupOutcome start(MainState &station, const QString &folder, const QString &role)
    {
        const auto ini = writeConnectionIni(folder);
        ini->setValue(u"Binding"_qs, u"sts"_qs, role);
        ini->setValue(u"Koneksi"_qs, u"KDCabang"_qs, state().BranchCode);
        ini->setValue(u"Koneksi"_qs, u"Urlweb"_qs, endpoint().webUrl());
        ini->setValue(u"Koneksi"_qs, u"KonekDBweb"_qs, u"Yes"_qs);
        return startUp(station, folder);
    }
    StartupOutcome startServer() { return start(state(), m_serverFolder.path(), u"Server"_qs); }
    StartupOutcome startClient(MainState &client)
    {
        return start(client, m_clientFolder.path(), u"Client"_qs);
    }
    // The file copied now, to be put back later; the Server stops meanwhile.
    QString copyFile()
    {
        const QString copy = m_copies.filePath(QString::number(++m_copied) + u".db"_qs);
        EXPECT_EQ(copySqliteDatabase(serverDb(), copy), QString());
        return copy;
    }
    void putBack(const QString &copy)
    {
        // Every station has stopped: no connection keeps the live file's log beside it.
        serverDb().close();
        SchemaDatabase::db().close();
        ASSERT_FALSE(QFile::exists(file() + u"-wal"_qs));
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QFile::copy(copy, file()));
        SchemaDatabase::db().open(settings());
    }
    qint64 centralHighestSale()
    {
        return endpoint()
            .central()
            .scalar(u"select max(cast(substring(nojual,4) as signed)) from tjual_m"_qs)
            .toLongLong();
    }
    static bool tookOver(const StartupOutcome &outcome)
    {
        return outcome.log.join(u'\n').contains(u"dikembalikan dari salinan"_qs);
    }

    QTemporaryDir m_serverFolder;
    QTemporaryDir m_clientFolder;
    QTemporaryDir m_copies;
    int m_copied = 0;
};

// The copy is put back while central holds sales made after it; a Client starts first and
// sells, then the Server starts. The Client finds the copy by the record beside the file,
// without a word to central: its sale goes on above every number central holds, and central
// ends with every sale once, whole (one line, one payment), also when the copy held sales
// that had not gone yet and the level-1 user sends them.
TEST_P(CopyPutBack, AClientStartingFirstGivesNoNumberCentralHolds)
{
    ScriptedDialogs dialogs;
    QList<qint64> sold;
    for (const bool unsentInCopy : {false, true}) {
        SCOPED_TRACE(unsentInCopy ? "the copy holds unsent sales" : "the copy's sales were sent");
        sold << sell(state()) << sell(state());
        ASSERT_TRUE(drain());
        if (unsentInCopy)
            sold << sell(state()) << sell(state());
        const qlonglong unsent =
            serverDb().scalar(u"select count(*) from tantrian"_qs).toLongLong();
        const QString copy = copyFile();
        sold << sell(state()) << sell(state()) << sell(state());
        ASSERT_TRUE(drain());
        const qint64 centralHighest = centralHighestSale();
        putBack(copy);
        ASSERT_FALSE(HasFatalFailure());

        {
            MainState client;
            const qsizetype requests = endpoint().received().size();
            const StartupOutcome outcome = startClient(client);
            ASSERT_TRUE(client.DbReady);
            EXPECT_TRUE(tookOver(outcome)) << outcome.log.join(u'\n').toStdString();
            EXPECT_FALSE(outcome.log.join(u'\n').contains(u"bertabrakan"_qs));
            EXPECT_EQ(endpoint().received().size(), requests) << "the Client asked central";
            EXPECT_EQ(restoredQueueRows(client.CN1), unsent);
            const qint64 number = sell(client);
            EXPECT_GT(number, centralHighest);
            sold << number;
        }
        EXPECT_FALSE(tookOver(startServer())) << "taken over twice";
        ASSERT_TRUE(state().DbReady);
        sendRestoredQueue(serverDb());
        ASSERT_TRUE(drain());
        EXPECT_EQ(serverDb().scalar(u"select count(*) from tantriangagal"_qs).toInt(), 0);

        QStringList central;
        for (const qint64 number : sold)
            central << QStringLiteral("%1|1|1|1").arg(number);
        EXPECT_EQ(figures(endpoint().central(),
                          u"select cast(substring(m.nojual,4) as signed),count(*),"
                          "(select count(*) from tjual_d d where d.nojual=m.nojual),"
                          "(select count(*) from tjualbayar b where b.nojual=m.nojual) "
                          "from tjual_m m group by m.nojual order by 1"_qs),
                  central);
    }
}

// A Client starts on the live file, or on a copy put back whose record beside the file is
// missing or damaged: it finds nothing, holds nothing, raises no floor and starts. The
// Server's start then finds a copy put back by its own folder's record, as it always did,
// and reads central's numbers.
TEST_P(CopyPutBack, AClientFindsNothingWithoutAWholeRecord)
{
    ScriptedDialogs dialogs;
    const struct {
        const char *name;
        bool putBack;
        std::function<void(QFile &)> damage;
    } cases[] = {
        {"nothing put back", false, [](QFile &) {}},
        {"record missing", true, [](QFile &record) { ASSERT_TRUE(record.remove()); }},
        {"record cut short", true,
         [](QFile &record) { ASSERT_TRUE(record.resize(record.size() / 2)); }},
        {"record of garbage", true,
         [](QFile &record) {
             ASSERT_TRUE(record.open(QIODevice::WriteOnly));
             record.write("\x01\xff{\"antrian\":[]}");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sell(state());
        ASSERT_TRUE(drain());
        const QString copy = copyFile();
        sell(state());
        ASSERT_TRUE(drain());
        sell(state()); // not sent
        const qint64 centralHighest = centralHighestSale();
        if (c.putBack)
            putBack(copy);
        else
            serverDb().close();
        ASSERT_FALSE(HasFatalFailure());
        QFile record(sentBesidePath(file()));
        c.damage(record);
        record.close();
        ASSERT_FALSE(HasFatalFailure());

        QString source;
        {
            MainState client;
            const StartupOutcome outcome = startClient(client);
            ASSERT_TRUE(client.DbReady) << "start refused";
            EXPECT_FALSE(tookOver(outcome)) << outcome.log.join(u'\n').toStdString();
            EXPECT_EQ(restoredQueueRows(client.CN1), 0);
            EXPECT_LT(aboveFloor(client.CN1, u"tjual_m"_qs, u"nojual"_qs, 0), centralHighest);
            source = readSourceId(client.CN1);
        }
        const StartupOutcome server = startServer();
        ASSERT_TRUE(state().DbReady);
        EXPECT_EQ(tookOver(server), c.putBack);
        EXPECT_EQ(readSourceId(serverDb()) != source, c.putBack);
        if (c.putBack) {
            EXPECT_EQ(aboveFloor(serverDb(), u"tjual_m"_qs, u"nojual"_qs, 0), centralHighest);
        }
        ASSERT_TRUE(drain());
    }
}

INSTANTIATE_TEST_SUITE_P(, CopyPutBack, ::testing::Values(Protocol::Sqlite), protocolName);

} // namespace
