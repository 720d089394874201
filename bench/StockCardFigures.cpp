/*
 * Registers four timings of one stock card query: the busy item over the year up to today. Each
 * opening is timed once through the window's grid model and once as the bare statement. The first
 * opening is counted once by itself. The later openings are counted LaterOpenings times under a
 * separate figure.
 */
#include "StockCardFigures.h"

#include "BenchCalls.h"
#include "BenchData.h"
#include "KartuStokView.h"
#include "ReportWidgets.h"
#include "SqlGridModel.h"

#include <QTableView>

#include <memory>

namespace {

// A fresh connection's first reading of the item's year fills its caches (SQLite's pages,
// MariaDB's buffer pool): the first opening is timed apart, the later ones are the window's.
constexpr int LaterOpenings = 10;

} // namespace

void registerStockCardFigures(Database &db, FigureTable &table)
{
    const QDate today = QDate::currentDate();
    const StockCardQuery card =
        stockCardQuery(busyItemCode(), {today.addDays(-365), today}, db.dialect());
    // The model, grid and bare statement are held by shared pointers that the lambdas copy, so
    // they stay alive after this function returns, for as long as the figures hold the lambdas.
    auto model = std::make_shared<SqlGridModel>(stockCardColumns());
    auto grid = std::make_shared<QTableView>();
    grid->setModel(model.get());
    auto bare = std::make_shared<Bare>(db, card.sql);
    // Both lambdas copy the query, so its SQL and binds are fixed at registration time and are not
    // recomputed later.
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
