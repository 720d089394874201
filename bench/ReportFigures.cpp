/*
 * Registers two benchmarks per report page: the program side opens the page through SqlGridModel
 * and runs its footer total, and the bare side runs the same list and total statements on prepared
 * queries, reading every row. Both record into one Figure named after the page, whose goal is the
 * program side taking at most twice the bare time. detailPage and globalPage build a Page from a
 * view plan and a period; the per-nota page is built by hand. Line lists cover the last 30 days,
 * sums the last 365.
 */
#include "ReportFigures.h"

#include "DbError.h"
#include "LapBeliViews.h"
#include "LapJualViews.h"
#include "SqlGridModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Each benchmark runs exactly this many iterations.
constexpr int Calls = 10;

// Runs a statement with its values and reads every row, as the bare side of a figure.
void runBare(QSqlQuery &query, const Binds &binds)
{
    for (const auto &[name, value] : binds)
        query.bindValue(name, value);
    if (!query.exec())
        throw DbError(query.lastError().text(), query.lastQuery());
    // The column count is read after exec, so it is that of the result.
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
    }
    query.finish();
}

// What both sides of a page need: the statements and values, the grid's columns, the program
// side's total as a call, and the bare side's total as text.
struct Page {
    QString name;
    QString sql;
    Binds binds;
    QList<GridColumn> columns;
    std::function<void()> total; // the page's footer figure
    QString totalSql;
    Binds totalBinds;
};

void registerPage(Database &db, FigureTable &table, const Page &page)
{
    Figure &figure = table[page.name + u": Tampil"_qs];
    figure.goal = u"≤ ×2 bare"_qs;
    auto model = std::make_shared<SqlGridModel>(page.columns);
    // Spaces become dashes: "sales report DETIL" gives "report-sales-report-DETIL", then
    // "/program" or "/bare".
    const QString id = u"report-"_qs + QString(page.name).replace(u' ', u'-');
    const std::string program = (id + u"/program"_qs).toStdString();
    benchmark::RegisterBenchmark(program.c_str(),
                                 [&db, &figure, page, model](benchmark::State &s) {
                                     for (auto _ : s)
                                         figure.program.time([&] {
                                             model->open(db, page.sql, page.binds);
                                             page.total();
                                         });
                                 })
        ->Iterations(Calls)
        ->Unit(benchmark::kMillisecond);
    // Prepared once at registration, so a bad statement throws here, before any benchmark runs;
    // the two queries' error texts are joined.
    auto rows = std::make_shared<QSqlQuery>(db.handle());
    auto total = std::make_shared<QSqlQuery>(db.handle());
    rows->setForwardOnly(true);
    total->setForwardOnly(true);
    if (!rows->prepare(page.sql) || !total->prepare(page.totalSql))
        throw DbError(rows->lastError().text() + total->lastError().text(), page.sql);
    const std::string bare = (id + u"/bare"_qs).toStdString();
    benchmark::RegisterBenchmark(bare.c_str(),
                                 [&figure, page, rows, total](benchmark::State &s) {
                                     for (auto _ : s)
                                         figure.bare.time([&] {
                                             runBare(*rows, page.binds);
                                             runBare(*total, page.totalBinds);
                                         });
                                 })
        ->Iterations(Calls)
        ->Unit(benchmark::kMillisecond);
}

// A detail page over a period: the view as the window runs it, and the same texts by hand.
Page detailPage(Database &db, const QString &name, const DetailViewPlan &plan,
                const ReportPeriod &period)
{
    auto view = std::make_shared<DetailView>(plan);
    view->setPeriod(period, db.dialect());
    // A copy of the plan's lines gets the same period, so the total's text filters as the view
    // does.
    QueryLines lines(plan.lines);
    setPeriodLine(lines, plan.periodLine, plan.periodColumn, period, db.dialect(), plan.periodForm);
    // The total's text is the plan's head, a space, and lines firstFilter to lastFilter with their
    // values.
    return {name,
            view->sql(),
            view->binds(),
            plan.columns,
            [&db, view] { view->totals(db); },
            plan.totalsHead + u' ' + lines.text(plan.firstFilter, plan.lastFilter),
            lines.binds(plan.firstFilter, plan.lastFilter)};
}

// A per-item page over a period.
Page globalPage(Database &db, const QString &name, const GlobalViewPlan &plan,
                const ReportPeriod &period)
{
    auto view = std::make_shared<GlobalView>(plan);
    view->setPeriod(period, db.dialect());
    QueryLines lines(plan.lines);
    setPeriodLine(lines, plan.periodLine, plan.periodColumn, period, db.dialect(),
                  PeriodForm::Range);
    return {name,
            view->sql(),
            view->binds(),
            plan.columns,
            [&db, view] { view->total(db); },
            plan.totalHead + u' ' + lines.text(1, plan.periodLine),
            lines.binds(1, plan.periodLine)};
}

} // namespace

void registerReportFigures(Database &db, FigureTable &table)
{
    // A month for the line lists; the whole year for the sums.
    const QDate today = QDate::currentDate();
    // One date pair per period, both ending today.
    const ReportPeriod month{today.addDays(-30), today};
    const ReportPeriod year{today.addDays(-365), today};

    registerPage(db, table, detailPage(db, u"sales report DETIL"_qs, salesDetailPlan(), month));
    registerPage(db, table, globalPage(db, u"sales report GLOBAL"_qs, salesGlobalPlan(), year));
    auto perNota = std::make_shared<SalesPerNotaView>();
    perNota->setPeriod(year, db.dialect());
    QueryLines notaTotal({u"select sum(c.nilaijual) from tjual_m c where not c.sts='Dibatalkan' "
                          "and not c.sts='Diedit'"_qs,
                          noFilter()});
    setPeriodLine(notaTotal, 1, u"c.tgljual"_qs, year, db.dialect(), PeriodForm::Range);
    registerPage(db, table,
                 {u"sales report PER NOTA"_qs, perNota->sql(), perNota->binds(),
                  SalesPerNotaView::columns(), [&db, perNota] { perNota->total(db); },
                  notaTotal.sql(), notaTotal.binds()});
    registerPage(db, table,
                 detailPage(db, u"purchase report Detil"_qs, purchaseDetailPlan(), month));
    registerPage(db, table,
                 globalPage(db, u"purchase report Global"_qs, purchaseGlobalPlan(), year));
}
