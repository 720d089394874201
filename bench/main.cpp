// The speed of a large catalogue: each figure of the program beside the bare statements it
// stands on, for one protocol per run. See README.md, "Benchmark".

#include "BenchSetup.h"
#include "BrowserFigures.h"
#include "CodelessStartFigures.h"
#include "DbError.h"
#include "DumpFigures.h"
#include "Figures.h"
#include "GridExportFigures.h"
#include "ImportFigures.h"
#include "ItemPrintFigures.h"
#include "MainState.h"
#include "NumberText.h"
#include "PurgeFigures.h"
#include "PurgedRows.h"
#include "ReportFigures.h"
#include "RestoreFigures.h"
#include "SaleFigures.h"
#include "SaleSaveFigures.h"
#include "SalesBrowserFigures.h"
#include "SaveGrowthFigures.h"
#include "ShopOptions.h"
#include "StartupDb.h"
#include "StartupFigures.h"
#include "StationFigures.h"
#include "StockCardFigures.h"
#include "SummaryCheckFigures.h"
#include "SummaryRebuildFigures.h"
#include "Timing.h"

#include <QApplication>
#include <QCommandLineParser>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    // Offscreen is set only when the variable is unset, so a platform chosen in the environment
    // still wins. It has to be set before the QApplication below is built, because that is when
    // the platform is picked.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark library reads its own --benchmark_* flags from argc/argv and takes them out.
    // This must come before QApplication and parser.process, which would otherwise see those flags
    // as unknown options.
    benchmark::Initialize(&argc, argv);
    // QApplication keeps argc by reference and is built after the benchmark library has trimmed
    // it, so Qt and the parser see only this program's own options.
    QApplication app(argc, argv);
    useCNumbersInTheCLibrary(); // as the program does
    QCommandLineParser parser;
    // Options with a value name take a value, and the fourth entry is its default. Those without
    // one, such as fresh, summary-check or purge, are plain flags tested with isSet.
    parser.addOptions({
        {u"protocol"_qs, u"sqlite-3 or mysql"_qs, u"name"_qs, u"sqlite-3"_qs},
        {u"items"_qs, u"items in the catalogue"_qs, u"n"_qs, u"100000"_qs},
        {u"barcodes"_qs, u"serial and barcode rows"_qs, u"n"_qs, u"1000000"_qs},
        {u"lines"_qs, u"sale lines"_qs, u"n"_qs, u"200000"_qs},
        {u"purchase-lines"_qs, u"purchase lines"_qs, u"n"_qs, u"100000"_qs},
        {u"fresh"_qs, u"make the catalogue anew"_qs},
        {u"startup"_qs, u"internal: measure one start-up"_qs, u"folder"_qs},
        {u"stock-card-first"_qs, u"internal: time one first opening of the stock card"_qs,
         u"folder"_qs},
        {u"stock-card-bare"_qs, u"internal: of it the bare statement alone"_qs},
        {u"stations"_qs, u"only the stations figure, each K for that many seconds"_qs,
         u"seconds"_qs},
        {u"tills"_qs, u"the stations figure's K, comma separated"_qs, u"list"_qs, u"1,2,4,8"_qs},
        {u"attempts"_qs, u"tries of a save in the stations figure"_qs, u"n"_qs, u"5"_qs},
        {u"queue-unsent"_qs, u"the stations queue central copies never sent and read Pending "
                             "Records each second"_qs},
        {u"grid-export"_qs, u"only the grid-export figure, reading the catalogue only"_qs},
        {u"item-print"_qs, u"only the item-print figure, reading the catalogue only"_qs},
        {u"summary-rebuild"_qs, u"only the summary rebuild figures, a till saving meanwhile"_qs},
        {u"summary-check"_qs, u"only the summary check after a central command; writes"_qs},
        {u"purge"_qs,
         u"only the purge of the oldest days, a till saving meanwhile; puts them back"_qs},
        {u"purge-spans"_qs, u"the purge's spans of the oldest days: days or m (a month)"_qs,
         u"list"_qs, u"15,m"_qs},
        {u"dump"_qs, u"only the program's MariaDB dump with and without table locks, a till "
                     "saving meanwhile"_qs},
        {u"restore"_qs, u"only Restore of the catalogue's dump, onto a new database and over it; "
                        "MariaDB"_qs},
        {u"save-growth"_qs, u"only the sale save and Pending Records on a new shop and after "
                            "60,000 sales; a shop of its own"_qs},
        {u"codeless-start"_qs,
         u"only the start-up after a day of saves without a branch code; writes"_qs},
    });
    // process() prints an error and ends the program on an option it does not know, so none of the
    // code below runs with a mistyped flag.
    parser.process(app);
    // The two internal modes are checked before the protocol is read. They get a folder and return
    // their own exit code, and they never touch the bench catalogue.
    if (parser.isSet(u"startup"_qs))
        return measureStartup(parser.value(u"startup"_qs));
    if (parser.isSet(u"stock-card-first"_qs))
        return timeStockCardFirstOpening(parser.value(u"stock-card-first"_qs),
                                         parser.isSet(u"stock-card-bare"_qs));

    // An unknown protocol name gives exit code 2, which keeps it apart from 1, the code every
    // database failure below returns.
    const auto protocol = Dialect::fromName(parser.value(u"protocol"_qs));
    if (!protocol) {
        std::fprintf(stderr, "unknown protocol\n");
        return 2;
    }
    // The tills value is split on commas and each part read as a number. The default "1,2,4,8"
    // becomes 1, 2, 4 and 8, and a part that is not a number reads as 0. The stations value is the
    // seconds each K runs.
    if (parser.isSet(u"stations"_qs)) {
        QList<int> tills;
        for (const QString &k : parser.value(u"tills"_qs).split(u','))
            tills << k.toInt();
        return runStationFigures(*protocol, tills, parser.value(u"stations"_qs).toInt(),
                                 parser.value(u"attempts"_qs).toInt(),
                                 parser.isSet(u"queue-unsent"_qs));
    }
    // Save-growth runs before the catalogue name is made, as it builds a shop of its own.
    if (parser.isSet(u"save-growth"_qs))
        return runSaveGrowthFigures(*protocol);
    // The fields go in the order items, barcodes, sale lines, purchase lines. With the defaults
    // the name below is verdan_bench_100000_1000000_200000_100000.
    const CatalogueSize size{
        parser.value(u"items"_qs).toInt(), parser.value(u"barcodes"_qs).toInt(),
        parser.value(u"lines"_qs).toInt(), parser.value(u"purchase-lines"_qs).toInt()};
    // One database per size, so runs of different sizes keep theirs.
    const QString name = u"verdan_bench_%1_%2_%3_%4"_qs.arg(size.items)
                             .arg(size.barcodes)
                             .arg(size.saleLines)
                             .arg(size.purchaseLines);
    const ConnectionSettings catalogue = benchDatabase(*protocol, name);
    // A figure run alone: a failing statement ends it.
    const auto alone = [](const std::function<int()> &figure) {
        try {
            return figure();
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    };
    if (parser.isSet(u"grid-export"_qs))
        return alone([&] { return runGridExportFigures(catalogue); });
    if (parser.isSet(u"item-print"_qs))
        return alone([&] { return runItemPrintFigures(catalogue); });
    // These six modes share one setup. When more than one flag is given, the if-chain below picks
    // the figure: summary-check first, then purge, dump, restore, codeless-start, and
    // summary-rebuild last.
    if (parser.isSet(u"summary-rebuild"_qs) || parser.isSet(u"codeless-start"_qs)
        || parser.isSet(u"summary-check"_qs) || parser.isSet(u"purge"_qs)
        || parser.isSet(u"dump"_qs) || parser.isSet(u"restore"_qs)) {
        // The bench's dialogs are installed before any figure code runs. They are removed after
        // alone returns by installing null, which also happens when a DbError ended the figure.
        BenchDialogs dialogs;
        DialogService::install(&dialogs);
        const int result = alone([&] {
            // Only the purge run without --fresh puts back first, and it does so before
            // prepareCatalogue. With --fresh the catalogue is made anew anyway.
            if (parser.isSet(u"purge"_qs) && !parser.isSet(u"fresh"_qs))
                putBackAfterAnEndedRun(catalogue);
            prepareCatalogue(catalogue, size, parser.isSet(u"fresh"_qs));
            FigureTable table;
            // Only the summary check sets a non-zero result, 1 when its summary differs from the
            // rebuild. The other figures return nothing, so their runs end 0 unless a statement
            // fails.
            int ended = 0;
            if (parser.isSet(u"summary-check"_qs))
                ended = summaryCheckFigures(catalogue, table) ? 0 : 1;
            else if (parser.isSet(u"purge"_qs))
                purgeFigures(catalogue, parser.value(u"purge-spans"_qs).split(u','), table);
            else if (parser.isSet(u"dump"_qs))
                dumpFigures(catalogue, table);
            else if (parser.isSet(u"restore"_qs))
                restoreFigures(catalogue, table);
            else if (parser.isSet(u"codeless-start"_qs))
                codelessStartFigures(catalogue, size, table);
            else
                summaryRebuildFigures(catalogue, table);
            // The heading gives only the sale and purchase line counts, the sizes these single
            // figures depend on.
            table.print(u"%1: %2 sale lines, %3 purchase lines"_qs.arg(
                Dialect::name(*protocol), QString::number(size.saleLines),
                QString::number(size.purchaseLines)));
            return ended;
        });
        DialogService::install(nullptr);
        return result;
    }
    // The full suite needs a second database as well, prepared with all four sizes zero, which
    // startupFigure measures beside the catalogue.
    const ConnectionSettings empty = benchDatabase(*protocol, u"verdan_bench_empty"_qs);
    BenchDialogs dialogs;
    DialogService::install(&dialogs);
    try {
        // Unlike the single figures, a failing preparation here ends the run before any figure is
        // timed.
        prepareCatalogue(catalogue, size, parser.isSet(u"fresh"_qs));
        prepareCatalogue(empty, {0, 0, 0, 0}, parser.isSet(u"fresh"_qs));
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    FigureTable table;
    startupFigure(catalogue, empty, table);

    // The state is set up as the main window would hold it. The central address uses the reserved
    // .invalid domain, which never resolves.
    MainState state;
    state.CN1.open(catalogue);
    ensureSaleLineColumns(state.CN1); // a catalogue kept from before the flag
    loadShopOptions(state.CN1, state);
    state.OnlineSync = true;
    state.BaseUrl = u"http://pusat.invalid/sync.php"_qs;
    state.BranchCode = u"B1"_qs;
    state.CanSeeCost = true;
    // One set of 5000 codes is read once and passed to both scan figures, so they scan the same
    // items.
    const ScanCodes codes = scanCodes(state.CN1, 5000);
    registerScanFigures(state.CN1, codes, table);
    registerSaleScanFigures(state.CN1, codes, table);
    registerItemsWindowFigures(state.CN1, table);
    registerPickerFigures(state.CN1, table);
    registerItemSaveFigures(state.CN1, table);
    registerReportFigures(state.CN1, table);
    registerStockCardFigures(state.CN1, catalogue, table);
    registerProfitFigures(state.CN1, table);
    registerBrowserFigures(state.CN1, table);
    registerImportFigures(state.CN1, table);
    registerSaleSaveFigures(state.CN1, table);
    registerSalesBrowserFigures(state.CN1, table);
    // RunSpecifiedBenchmarks runs what was registered with the benchmark library, filtered by any
    // --benchmark_* flags given. So state, codes and table must stay alive until it returns, which
    // they do as locals of main.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The cleanup comes after the library's Shutdown and before printing. removeSaleSaveRows works
    // on the same CN1 connection the figures wrote on.
    closeBenchWindows();
    closeSaleWindows();
    closeBrowserWindows();
    closeSalesBrowserFigures();
    removeSaleSaveRows(state.CN1);

    // The full suite's heading gives all four sizes of the catalogue.
    table.print(u"%1: %2 items, %3 serial/barcode rows, %4 sale lines, %5 purchase lines"_qs.arg(
        Dialect::name(*protocol), QString::number(size.items), QString::number(size.barcodes),
        QString::number(size.saleLines), QString::number(size.purchaseLines)));
    DialogService::install(nullptr);
    return 0;
}
