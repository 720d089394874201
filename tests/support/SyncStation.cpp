/*
 * A branch station for synchronisation tests: the branch database of the test's protocol, a
 * MainState set up as an online server station, and a central endpoint made on first use. Syncs
 * made through makeSync feed their log into m_log, which replies() counts. The wait helpers spin
 * Qt's event loop, so the sync's queued work keeps running while the test waits.
 */
#include "SyncStation.h"

#include "Money.h"
#include "NumberFloors.h"
#include "Quoted.h"
#include "RemoteQueue.h"
#include "SchemaDatabase.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

const QString SyncStation::Branch = QStringLiteral("B01");
const QString SyncStation::Source = QStringLiteral("5a1e0000000000000000000000000001");

void SyncStation::SetUp()
{
    // The central database is MariaDB whatever the branch's protocol.
    VERDAN_SKIP_WITHOUT_MARIADB();
    m_local = std::make_unique<TestDatabase>(GetParam());
    // The station's own connection opens on the test database's settings, so the test database
    // must outlive the station.
    m_station = std::make_unique<MainState>();
    m_station->CN1.open(m_local->settings());
    m_station->DbReady = true;
    m_station->InternetOnline = true;
    m_station->OnlineSync = true;
    m_station->StationRole = QStringLiteral("Server");
    m_station->BranchCode = Branch;
    // Only a first address; endpoint() points both URLs at the local endpoint once it is made.
    m_station->WebUrl = QStringLiteral("http://pusat.example/sinkron.php");
    m_station->BaseUrl = syncBaseUrl(m_station->WebUrl);
    m_station->SourceId = Source;
    m_station->WorkFolder = m_workFolder.path();
    // The counter row too, as every database holds it: a queued row locks it under MariaDB.
    createLocalTables({QStringLiteral("tantrian"), QStringLiteral("tantriangagal"),
                       QStringLiteral("topsi"), QStringLiteral("tnomor")});
    // One counter row with nobeli 0; the other counters keep their column defaults.
    m_station->CN1.execute(QStringLiteral("insert into tnomor(nobeli) values(0)"));
    // Under SQLite a send is recorded beside the file with the highest numbers the database
    // gave, read from their tables: without them no row goes.
    if (GetParam() == Protocol::Sqlite) {
        QStringList numbered;
        for (const NumberedKey &key : selfNumberedKeys())
            numbered << QString::fromLatin1(key.table);
        createLocalTables(numbered);
    }
}

void SyncStation::TearDown()
{
    // Torn down in reverse: the endpoint, then the station with its open connection, then the
    // database that connection uses.
    m_endpoint.reset();
    m_station.reset();
    m_local.reset();
}

CentralEndpoint &SyncStation::endpoint()
{
    // Made once per test; from then on the station sends to it instead of the address SetUp gave.
    if (!m_endpoint) {
        m_endpoint = std::make_unique<CentralEndpoint>(m_centralTables, m_centralStart);
        m_station->WebUrl = m_endpoint->webUrl();
        m_station->BaseUrl = m_endpoint->baseUrl();
    }
    return *m_endpoint;
}

std::unique_ptr<BranchSync> SyncStation::makeSync(SyncTimings timings)
{
    auto sync = std::make_unique<BranchSync>(station(), timings);
    QObject::connect(sync.get(), &BranchSync::logLine,
                     [this](const QString &line) { m_log << line; });
    return sync;
}

void SyncStation::createLocalTables(const QStringList &names)
{
    // The numbered tables are there from the start under SQLite.
    QStringList missing = names;
    // The list is read once, when the lambda is made; a name already present is left alone, so
    // asking twice or naming a table SQLite already has is harmless.
    missing.removeIf([existing = db().handle().tables()](const QString &name) {
        return existing.contains(name);
    });
    if (!missing.isEmpty())
        createSchemaTables(db(), localTarget(GetParam()), missing);
}

int SyncStation::replies() const
{
    // Counts the log lines that start with "=> ", the lines replies() takes as replies.
    return int(std::count_if(m_log.begin(), m_log.end(),
                             [](const QString &line) { return line.startsWith(u"=> "); }));
}

bool SyncStation::waitForReplies(int total, int timeoutMs)
{
    return waitFor([&] { return replies() >= total; }, timeoutMs);
}

// No overall deadline: it gives up only when the tantrian row count stays unchanged for stallMs.
// The timer restarts at each change, so with stallMs 5000 a queue that keeps shrinking is waited
// out, while one stuck for five seconds returns false.
bool SyncStation::waitWhileQueueMoves(const std::function<bool()> &condition, int stallMs)
{
    const QString length = QStringLiteral("select count(*) from tantrian");
    qlonglong last = count(length);
    QDeadlineTimer stalled(stallMs);
    while (!waitFor(condition, 1000)) {
        const qlonglong now = count(length);
        if (now != last) {
            last = now;
            stalled.setRemainingTime(stallMs);
        } else if (stalled.hasExpired()) {
            return false;
        }
    }
    return true;
}

// Queues a cash insert for the central database, with the user prefixed by the branch ("B01-" +
// user). It returns the idtrx of the tantrian row with the highest id.
QString SyncStation::queueCash(const QString &user, int amount)
{
    station().QueueRemoteSql(
        QStringLiteral("insert into tsawal(tgl,tgledit,userid,sawal,kodecabang) "
                       "values(curdate(),now(),")
        + quoted(Branch + u'-' + user) + u',' + quoted(QString::number(amount)) + u','
        + quoted(Branch) + u')');
    return db()
        .scalar(QStringLiteral("select idtrx from tantrian order by id desc limit 1"))
        .toString();
}

qlonglong SyncStation::count(const QString &sql)
{
    return Money::fromVariant(db().scalar(sql)).toWhole();
}

qlonglong SyncStation::centralCount(const QString &sql)
{
    return endpoint().central().scalar(sql).toLongLong();
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // A plain event loop: the request's round trip takes several hops between threads,
    // and a wait that sleeps between rounds would stretch each of them.
    const QDeadlineTimer deadline(timeoutMs);
    // The timer fires every millisecond and ends the loop once the condition holds or the deadline
    // passes.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    check.start(1);
    // When the condition already holds, the loop is never entered.
    if (!condition())
        loop.exec();
    // The result is evaluated again here, so a condition met just as time ran out still counts as
    // met.
    return condition();
}

void SyncStation::settle(int ms)
{
    // Lets events run for the given time, not just sleep, so timers and queued replies are handled
    // meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void CashStation::SetUp()
{
    SyncStation::SetUp();
    // A skipped or fatally failed base setup has no station to build on.
    if (IsSkipped() || HasFatalFailure())
        return;
    createLocalTables({QStringLiteral("tsawal")});
    // Called for its side effect: the endpoint exists and the station's URLs point at it before
    // the test queues anything.
    endpoint();
}
