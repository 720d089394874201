#include "StockCardFigures.h"

#include "BenchCalls.h"
#include "BenchData.h"
#include "BenchSetup.h"
#include "KartuStokView.h"
#include "MainState.h"
#include "ReportWidgets.h"
#include "SqlGridModel.h"
#include "Startup.h"

#include <QScopeGuard>
#include <QTableView>

#include <cstdio>
#include <memory>

namespace {

// A fresh connection's first reading of the item's year fills its caches (SQLite's pages
// and the file's mapping, MariaDB's buffer pool): the first opening is timed apart, the
// later ones are the window's.
constexpr int LaterOpenings = 10;
constexpr int NewPrograms = 5; // a process each

StockCardQuery busyYearCard(const Dialect &dialect)
{
    const QDate today = QDate::currentDate();
    return stockCardQuery(busyItemCode(), {today.addDays(-365), today}, dialect);
}

void registerNewProgramFigure(const ConnectionSettings &catalogue, FigureTable &table)
{
    Figure &figure = table[u"stock card, busy item, a year: first opening by a new program"_qs];
    figure.goal = u"< 300 ms"_qs;
    const auto opening = [catalogue](bool bare, Samples &samples) {
        const QStringList printed =
            runNewProcess(bare ? QStringList{u"--stock-card-bare"_qs} : QStringList{},
                          u"--stock-card-first"_qs, catalogue);
        if (!printed.isEmpty())
            samples.add(printed.first().toDouble());
    };
    // The program's processes and the bare ones take turns: the first after a server's start
    // finds its pool cold, and neither side should pay that alone.
    auto call = std::make_shared<int>(0);
    addFigure(u"report-stock-card-new-program"_qs, NewPrograms, [&figure, opening, call] {
        inTurns((*call)++, [&] { opening(false, figure.program); },
                [&] { opening(true, figure.bare); });
    });
}

} // namespace

void registerStockCardFigures(Database &db, const ConnectionSettings &catalogue,
                              FigureTable &table)
{
    registerNewProgramFigure(catalogue, table);
    const StockCardQuery card = busyYearCard(db.dialect());
    auto model = std::make_shared<SqlGridModel>(stockCardColumns());
    auto grid = std::make_shared<QTableView>();
    grid->setModel(model.get());
    auto bare = std::make_shared<Bare>(db, card.sql);
    const auto open = [card, model, grid] {
        openView(model.get(), grid.get(), card.sql, card.binds);
    };
    const auto read = [card, bare] { bare->run(card.binds); };

    Figure &first = table[u"stock card, busy item, a year: first opening"_qs];
    first.goal = u"reported"_qs;
    Figure &later = table[u"stock card, busy item, a year: Tampil"_qs];
    later.goal = u"< 300 ms"_qs;
    addFigure(u"report-stock-card-first/program"_qs, 1,
              [&first, open] { first.program.time(open); });
    addFigure(u"report-stock-card-first/bare"_qs, 1, [&first, read] { first.bare.time(read); });
    addFigure(u"report-stock-card/program"_qs, LaterOpenings,
              [&later, open] { later.program.time(open); });
    addFigure(u"report-stock-card/bare"_qs, LaterOpenings,
              [&later, read] { later.bare.time(read); });
}

int timeStockCardFirstOpening(const QString &folder, bool bare)
{
    BenchDialogs dialogs;
    DialogService::install(&dialogs);
    const auto uninstall = qScopeGuard([] { DialogService::install(nullptr); });
    MainState state;
    startUp(state, folder);
    if (!state.DbReady)
        return 1;
    const StockCardQuery card = busyYearCard(state.CN1.dialect());
    Samples once;
    bool shown = true;
    if (bare) {
        // A connection of its own, as the window's reader opens one.
        Database own(u"stock-card-bare"_qs);
        own.open(state.CN1.settings());
        Bare statement(own, card.sql);
        once.time([&] { statement.run(card.binds); });
    } else {
        SqlGridModel model(stockCardColumns());
        QTableView grid;
        grid.setModel(&model);
        once.time([&] { shown = openView(&model, &grid, card.sql, card.binds); });
    }
    if (!shown)
        return 1;
    std::printf("%.0f\n", once.percentile(0.5));
    return 0;
}
