/*
 * Runs the stations benchmark: for each till count K it starts K till stations and one back office
 * against a freshly prepared shop database and prints a line of totals. runTills launches each
 * station with std::async on its own thread, sharing one TillSales. It then waits for every
 * station in turn and adds up the tallies. runStationFigures sets the save attempts first, prints
 * a header and then one row per K, followed by any error texts.
 */
#include "StationFigures.h"

#include "BenchSetup.h"
#include "DbError.h"
#include "SaveRun.h"
#include "StationWork.h"
#include "Timing.h"

#include <cstdio>
#include <future>
#include <vector>

namespace {

struct Totals {
    int saves = 0;
    int conflicts = 0;
    int failed = 0;
    int refused = 0;
    int sales = 0;
    Samples saleSave;
    QStringList errors;
};

Totals runTills(const ConnectionSettings &settings, int tills, int seconds)
{
    prepareStationShop(settings, {});
    TillSales sales;
    std::vector<std::future<StationTally>> running;
    // The loop runs tills + 1 times: with tills = 4, stations 0 to 3 are tills and station 4 is
    // the back office.
    for (int station = 0; station <= tills; ++station) {
        // The last one is the back office.
        const StationRun run{settings, {}, station, station == tills, seconds * 1000, &sales};
        // The run is captured by value, so each thread holds its own copy; only the sales pointer
        // is shared.
        running.push_back(std::async(std::launch::async, [run] { return runStation(run); }));
    }
    Totals totals;
    for (auto &station : running) {
        const StationTally t = station.get();
        totals.saves += t.saves;
        totals.conflicts += t.conflicts;
        totals.failed += t.failed;
        totals.refused += t.refused;
        totals.sales += t.sales;
        for (const double ms : t.saleSaveMs)
            totals.saleSave.add(ms * 1000);
        totals.errors << t.errors;
    }
    return totals;
}

} // namespace

int runStationFigures(Protocol protocol, const QList<int> &tills, int seconds, int attempts)
{
    setSaveAttempts(attempts);
    const ConnectionSettings settings = benchDatabase(protocol, u"verdan_bench_stations"_qs);
    std::printf("stations, %s: K tills and a back office, %d s each, %d tries a save\n",
                qPrintable(Dialect::name(protocol)), seconds, attempts);
    std::printf("%5s %7s %18s %16s %8s %14s %14s %9s\n", "tills", "saves", "first tries failed",
                "failed at last", "refused", "sale save p50", "sale save p99", "sales/s");
    int failed = 0;
    for (const int k : tills) {
        Totals t;
        try {
            t = runTills(settings, k, seconds);
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            // A database error ends the whole benchmark at once, and the till counts still to come
            // in the list are not run.
            return 1;
        }
        // The share of saves that met a conflict on their first try, for example 50 conflicts in
        // 1000 saves gives 5.0 %; with no saves it is 0.
        const double share = t.saves ? 100.0 * t.conflicts / t.saves : 0;
        std::printf("%5d %7d %10d (%4.1f %%) %16d %8d %11.1f ms %11.1f ms %9.1f\n", k, t.saves,
                    t.conflicts, share, t.failed, t.refused, t.saleSave.percentile(0.5) / 1000,
                    t.saleSave.percentile(0.99) / 1000, double(t.sales) / seconds);
        for (const QString &error : t.errors)
            std::printf("      failed: %s\n", qPrintable(error.simplified()));
        std::fflush(stdout);
        failed += t.failed;
    }
    // The exit code is 1 if any save failed after its last try for any K, and 0 only when none
    // did.
    return failed == 0 ? 0 : 1;
}
