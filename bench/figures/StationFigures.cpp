/*
 * Runs the station load test once for each till count: runTills prepares a fresh shop, starts
 * every station on an async task of its own and sums their tallies, and runStationFigures prints
 * one row per count. The tills share one TillSales, and the three stations after them are the back
 * office, the message intake and a station that restarts. Sale-save times are kept both overall
 * and by minute. The result is 1 if any save failed at last or any message was refused.
 */
#include "StationFigures.h"

#include "BenchSetup.h"
#include "DbError.h"
#include "SaveRun.h"
#include "StationWork.h"
#include "Timing.h"

#include <cstdio>
#include <future>
#include <map>
#include <vector>

namespace {

// The sums of every station's tally for one till count; the sale-save samples are in microseconds.
struct Totals {
    int saves = 0;
    int conflicts = 0;
    int failed = 0;
    int refused = 0;
    int sales = 0;
    int messages = 0;
    int messagesRefused = 0;
    int messagesLater = 0;
    int restarts = 0;
    Samples saleSave;
    std::map<int, Samples> saleSaveByMinute;
    QStringList errors;
};

Totals runTills(const ConnectionSettings &settings, int tills, int seconds, bool queueUnsent)
{
    // The shop is made anew for each till count, so one count's sales do not weigh on the next.
    prepareStationShop(settings, {});
    TillSales sales;
    std::vector<std::future<StationTally>> running;
    // After the tills the back office, the store messages' intake and a station restarting.
    for (int station = 0; station < tills + 3; ++station) {
        // With tills = 2, stations 0 and 1 are tills, 2 is the back office, 3 is the message
        // intake and 4 is the station that restarts.
        const StationRole role = station < tills        ? StationRole::Till
                                 : station == tills     ? StationRole::BackOffice
                                 : station == tills + 1 ? StationRole::Messages
                                                        : StationRole::Restarts;
        const StationRun run{settings, {}, station, role, seconds * 1000, &sales, queueUnsent};
        // run is captured by value, so each task keeps its own copy, while the TillSales pointer
        // in it is shared by every station.
        running.push_back(std::async(std::launch::async, [run] { return runStation(run); }));
    }
    Totals totals;
    for (auto &station : running) {
        // get waits for each station in start order, and an exception thrown inside a station is
        // rethrown here.
        const StationTally t = station.get();
        totals.saves += t.saves;
        totals.conflicts += t.conflicts;
        totals.failed += t.failed;
        totals.refused += t.refused;
        totals.sales += t.sales;
        totals.messages += t.messages;
        totals.messagesRefused += t.messagesRefused;
        totals.messagesLater += t.messagesLater;
        totals.restarts += t.restarts;
        for (const TimedSave &save : t.saleSaves) {
            // ms times 1000 stores microseconds, which is why the printing divides by 1000 again.
            totals.saleSave.add(save.ms * 1000);
            totals.saleSaveByMinute[save.minute].add(save.ms * 1000);
        }
        totals.errors << t.errors;
    }
    return totals;
}

// The sale save's p50 in each whole minute of the run, and the last one's against the second's
// (the first holds the run's start).
void printSaleSaveByMinute(const std::map<int, Samples> &byMinute, int seconds)
{
    // Only whole minutes count: a 150 s run gives two minutes, and a 90 s run prints nothing.
    const int minutes = seconds / 60;
    if (minutes < 2)
        return;
    std::printf("      sale save p50 by minute:");
    for (int minute = 0; minute < minutes; ++minute)
        std::printf(" %.1f",
                    byMinute.contains(minute) ? byMinute.at(minute).percentile(0.5) / 1000 : 0.0);
    const double second = byMinute.contains(1) ? byMinute.at(1).percentile(0.5) : 0;
    const double last =
        byMinute.contains(minutes - 1) ? byMinute.at(minutes - 1).percentile(0.5) : 0;
    // With a p50 of 4 ms in the second minute and 6 ms in the last, this prints ×1.50; with no
    // saves in the second minute it prints 0.
    std::printf(" ms; last against second ×%.2f\n", second > 0 ? last / second : 0.0);
}

} // namespace

int runStationFigures(Protocol protocol, const QList<int> &tills, int seconds, int attempts,
                      bool queueUnsent)
{
    // Set before any station starts, so every save in every till count is tried this many times.
    setSaveAttempts(attempts);
    const ConnectionSettings settings = benchDatabase(protocol, u"verdan_bench_stations"_qs);
    std::printf(
        "stations, %s: K tills, a back office, a store-message intake and a station "
        "starting every %d s, %d s each, %d tries a save%s\n",
        qPrintable(Dialect::name(protocol)), StationShop().restartEveryMs / 1000, seconds, attempts,
        queueUnsent ? ", central copies queued unsent and Pending Records read each second" : "");
    std::printf("%5s %7s %18s %16s %8s %9s %12s %10s %9s %14s %14s %9s\n", "tills", "saves",
                "first tries failed", "failed at last", "refused", "messages", "msg refused",
                "msg later", "restarts", "sale save p50", "sale save p99", "sales/s");
    int failed = 0;
    for (const int k : tills) {
        Totals t;
        try {
            t = runTills(settings, k, seconds, queueUnsent);
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            // A database error ends the whole run at once and skips the remaining till counts.
            return 1;
        }
        // The share of saves whose first try was rolled back: 12 conflicts in 400 saves shows 3.0
        // %, and no saves shows 0.
        const double share = t.saves ? 100.0 * t.conflicts / t.saves : 0;
        std::printf("%5d %7d %10d (%4.1f %%) %16d %8d %9d %12d %10d %9d %11.1f ms %11.1f ms "
                    "%9.1f\n",
                    k, t.saves, t.conflicts, share, t.failed, t.refused, t.messages,
                    t.messagesRefused, t.messagesLater, t.restarts,
                    t.saleSave.percentile(0.5) / 1000, t.saleSave.percentile(0.99) / 1000,
                    double(t.sales) / seconds);
        printSaleSaveByMinute(t.saleSaveByMinute, seconds);
        for (const QString &error : t.errors)
            std::printf("      %s\n", qPrintable(error.simplified()));
        // Flushed so each row appears as soon as its till count finishes.
        std::fflush(stdout);
        // Every message the bench sends is one the program takes.
        failed += t.failed + t.messagesRefused;
    }
    return failed == 0 ? 0 : 1;
}
