/*
 * Measures how a till's sale save and the Pending Records read behave as the shop grows: each is
 * timed beside its bare statements on a newly made shop, then again after the shop is filled to
 * GrownSales sales. Every central copy is queued to a central that is never reached, so the queue
 * table grows along with the sales. GrowthTill holds the items and their rotation, which the
 * program saves and the bare saves share, and PendingRecordsTimers polls the queue from four extra
 * connections while one pass of saves is timed. measureAtSize records one size's figures and notes
 * the queue rows, the load and, on SQLite, the file size.
 */
#include "SaveGrowthFigures.h"

#include "BenchData.h"
#include "BenchSales.h"
#include "BenchSetup.h"
#include "Clock.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ItemRecord.h"
#include "RemoteQueue.h"
#include "SalePricing.h"
#include "StationWork.h"
#include "TillBeside.h"
#include "Timing.h"
#include "Transaction.h"

#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

constexpr int GrowthCalls = 300;
constexpr int GrownSales = 60000;
constexpr int GrowthSaleLines = 3;
constexpr int SalesPerFillCommit = 1000;
constexpr int OtherStations = 4;
constexpr int TimerMs = 1000; // the main window's Pending Records timer

// The till: the shop's items sold in turn, each central copy queued as a station with a
// branch code and no reachable central database queues it.
class GrowthTill {
public:
    // Reads the shop's items once, by index; readItem's result is dereferenced, so each code must
    // already exist in the prepared shop.
    explicit GrowthTill(Database &db) : m_db(db), m_bare(db)
    {
        for (int i = 0; i < StationShop().items; ++i)
            m_items << *readItem(db, itemCode(i));
    }

    // Both kinds of save draw from nextSale, so program and bare sales sell the same kind of lines
    // and move m_next alike.
    void sell() { saveSale(context(), nextSale()); }
    void sellBare() { m_bare.save(nextSale()); }

private:
    StockContext context()
    {
        Database &db = m_db;
        // Each central statement the save produces is queued locally rather than sent, which is
        // what makes tantrian grow.
        const CentralCopy copy = [&db](const QString &statement) {
            queueRemoteSql(db, u"http://pusat.invalid/sync.php"_qs, statement, u"growth"_qs);
        };
        return {m_db, copy, u"B1"_qs, u"kasir"_qs, u"till1"_qs, {}, Clock::now()};
    }
    SaleDocument nextSale()
    {
        QList<SaleLine> lines;
        for (int i = 0; i < GrowthSaleLines; ++i)
            lines << newSaleLine(m_items[m_next++ % m_items.size()], 1, u"Harga 1"_qs, {}, true,
                                 u'T');
        return walkInCashSale(lines);
    }

    Database &m_db;
    BareSale m_bare;
    QList<ItemRecord> m_items;
    int m_next = 0;
};

// Other stations' main windows, each reading Pending Records once a second on a connection of
// its own while they run.
class PendingRecordsTimers {
public:
    explicit PendingRecordsTimers(const ConnectionSettings &settings)
    {
        // The threads start in the constructor; each lambda holds its own copy of settings, and
        // tick reads that copy by reference.
        for (int station = 0; station < OtherStations; ++station)
            m_threads.emplace_back([this, settings, station] { tick(settings, station); });
    }
    ~PendingRecordsTimers()
    {
        {
            // The flag is set under the lock, so a thread between its check and its wait cannot
            // miss the notify.
            const std::lock_guard hold(m_lock);
            m_stop = true;
        }
        m_stopped.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }
    PendingRecordsTimers(const PendingRecordsTimers &) = delete;
    PendingRecordsTimers &operator=(const PendingRecordsTimers &) = delete;

private:
    void tick(const ConnectionSettings &settings, int station)
    {
        // Each thread opens a named connection of its own, so its polls reach the database as
        // another station's would.
        Database db(u"growth-timer%1"_qs.arg(station));
        db.open(settings);
        // The stations started at different moments: their ticks are spread over the second.
        std::unique_lock hold(m_lock);
        // Station s first ticks s quarters of a second in: 0, 250, 500 and 750 ms for the four
        // stations.
        auto next = std::chrono::steady_clock::now()
                    + std::chrono::milliseconds(TimerMs * station / OtherStations);
        // wait_until returns true only once m_stop is set, which ends the loop; on a timeout a
        // tick runs, with the lock dropped around the query so the destructor can set the flag
        // meanwhile.
        while (!m_stopped.wait_until(hold, next, [this] { return m_stop; })) {
            hold.unlock();
            try {
                queueState(db);
            } catch (const DbError &) {
                // As the window's timer: the next tick tries again.
            }
            hold.lock();
            // Each deadline moves on from the previous one, not from now, so a slow tick does not
            // shift later ticks; after an overrun the next wait returns at once.
            next += std::chrono::milliseconds(TimerMs);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

void timeSaves(GrowthTill &till, Figure &f)
{
    // One of each first, untimed: the statements are prepared on it.
    till.sell();
    till.sellBare();
    // The program save and the bare save take turns through inTurns, keyed by the call number,
    // over GrowthCalls rounds.
    for (int call = 0; call < GrowthCalls; ++call)
        inTurns(
            call, [&] { f.program.time([&] { till.sell(); }); },
            [&] { f.bare.time([&] { till.sellBare(); }); });
}

void measureAtSize(const ConnectionSettings &settings, Database &db, GrowthTill &till,
                   const QString &size, FigureTable &table)
{
    // The load average is read here and again at the end, and both readings go into the shop's
    // note.
    const QString load = loadAverage();
    timeSaves(till, table[u"sale save, %1 lines, sync on: %2"_qs.arg(GrowthSaleLines).arg(size)]);
    {
        // The timers live only for this block; their destructor stops and joins the four threads
        // before Pending Records is timed alone.
        const PendingRecordsTimers timers(settings);
        timeSaves(till, table[u"the same, %1 stations' Pending Records each second beside: %2"_qs
                                  .arg(OtherStations)
                                  .arg(size)]);
    }
    Figure &pending = table[u"Pending Records (queueState) beside a count: %1"_qs.arg(size)];
    // The bare version of Pending Records is a plain count of the queue table.
    Bare count(db, u"select count(*) from tantrian"_qs);
    for (int call = 0; call < GrowthCalls; ++call)
        inTurns(
            call, [&] { pending.program.time([&] { queueState(db); }); },
            [&] { pending.bare.time([&] { count.first({}); }); });
    const qint64 rows = db.scalar(u"select count(*) from tantrian"_qs).toLongLong();
    QString shape = u"%1 queue rows, load %2 to %3"_qs.arg(rows).arg(load, loadAverage());
    if (settings.protocol == Protocol::Sqlite)
        shape += u", file %1 MB"_qs.arg(QFileInfo(settings.database).size() >> 20);
    table[u"the shop: %1"_qs.arg(size)].note = shape;
}

qint64 salesHeld(Database &db)
{
    return db.scalar(u"select count(*) from tjual_m"_qs).toLongLong();
}

} // namespace

int runSaveGrowthFigures(Protocol protocol)
{
    const ConnectionSettings settings = benchDatabase(protocol, u"verdan_bench_growth"_qs);
    FigureTable table;
    try {
        // The shop is made anew on every run, so each run starts from the same catalogue.
        prepareStationShop(settings, {});
        Database db(u"growth-till"_qs);
        db.open(settings);
        GrowthTill till(db);
        measureAtSize(settings, db, till, u"new shop"_qs, table);
        std::fprintf(stderr, "selling up to %d sales...\n", GrownSales);
        // Many sales a commit: the size is what counts here, not the time it takes to make.
        while (salesHeld(db) < GrownSales) {
            Transaction transaction(db);
            for (int i = 0; i < SalesPerFillCommit; ++i)
                till.sell();
            transaction.commit();
        }
        measureAtSize(settings, db, till, u"%1 sales"_qs.arg(GrownSales), table);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    table.print(u"%1: a shop of %2 items, sales of %3 lines, their central copies queued"_qs.arg(
        Dialect::name(protocol), QString::number(StationShop().items),
        QString::number(GrowthSaleLines)));
    return 0;
}
