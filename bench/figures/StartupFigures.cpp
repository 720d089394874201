/*
 * Measures start-up in child processes: each child runs measureStartup and prints its time and its
 * growth in resident memory, while the parent runs five rounds that alternate the full catalogue
 * and an empty database. The catalogue's times fill the program column and the empty database's
 * times fill the bare column; the memory medians go into a note.
 */
#include "StartupFigures.h"

#include "BenchSetup.h"
#include "MainState.h"
#include "Startup.h"

#include <cstdio>

namespace {

constexpr int StartupRuns = 5;

} // namespace

int measureStartup(const QString &folder)
{
    BenchDialogs dialogs;
    DialogService::install(&dialogs);
    MainState state;
    const long before = residentKb();
    Samples once;
    once.time([&] { startUp(state, folder); });
    // The two numbers on one line are what startupInChild parses; any other output from the child
    // is dropped.
    std::printf("%.0f %ld\n", once.percentile(0.5), residentKb() - before);
    DialogService::install(nullptr);
    return state.DbReady ? 0 : 1;
}

std::optional<StartupRun> startupInChild(const ConnectionSettings &settings,
                                         const QString &branchCode)
{
    const QStringList parts = runNewProcess({}, u"--startup"_qs, settings, branchCode);
    if (parts.size() != 2)
        return std::nullopt;
    return StartupRun{parts[0].toDouble(), parts[1].toDouble()};
}

void startupFigure(const ConnectionSettings &catalogue,
                   const ConnectionSettings &empty, FigureTable &table)
{
    Figure &time = table[u"start-up (connect … options)"_qs];
    time.goal = u"within 0.5 s of an empty catalogue"_qs;
    Figure &memory = table[u"start-up memory growth"_qs];
    memory.goal = u"within 50 MB of an empty catalogue"_qs;
    Samples catalogueKb;
    Samples emptyKb;
    for (int run = 0; run < StartupRuns; ++run) {
        for (const bool full : {true, false}) {
            const std::optional<StartupRun> start =
                startupInChild(full ? catalogue : empty);
            // A child that failed leaves that round's samples out of both figures.
            if (!start)
                continue;
            (full ? time.program : time.bare).add(start->us);
            (full ? catalogueKb : emptyKb).add(start->kb);
        }
    }
    // kB divided by 1024 gives MB with one decimal: 51200 kB prints as 50.0 MB.
    memory.note = QString::number(catalogueKb.percentile(0.5) / 1024, 'f', 1) + u" MB vs "_qs
                  + QString::number(emptyKb.percentile(0.5) / 1024, 'f', 1) + u" MB empty"_qs;
}
