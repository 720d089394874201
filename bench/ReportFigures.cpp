#include "ReportFigures.h"

#include "DbError.h"
#include "LapJualViews.h"
#include "SqlGridModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int Calls = 10;

// Runs a statement with its values and reads every row, as the bare side of a figure.
void runBare(QSqlQuery &query, const Binds &binds)
{
    for (const auto &[name, value] : binds)
        query.bindValue(name, value);
    if (!query.exec())
        throw DbError(query.lastError().text(), query.lastQuery());
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
    }
    query.finish();
}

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
    Figure &figure = table[u"sales report "_qs + page.name + u": Tampil"_qs];
    figure.goal = u"≤ ×2 bare"_qs;
    auto model = std::make_shared<SqlGridModel>(page.columns);
    const std::string program = (u"report-"_qs + page.name + u"/program"_qs).toStdString();
    benchmark::RegisterBenchmark(program.c_str(), [&db, &figure, page, model](benchmark::State &s) {
        for (auto _ : s)
            figure.program.time([&] {
                model->open(db, page.sql, page.binds);
                page.total();
            });
    })->Iterations(Calls)->Unit(benchmark::kMillisecond);
    auto rows = std::make_shared<QSqlQuery>(db.handle());
    auto total = std::make_shared<QSqlQuery>(db.handle());
    rows->setForwardOnly(true);
    total->setForwardOnly(true);
    if (!rows->prepare(page.sql) || !total->prepare(page.totalSql))
        throw DbError(rows->lastError().text() + total->lastError().text(), page.sql);
    const std::string bare = (u"report-"_qs + page.name + u"/bare"_qs).toStdString();
    benchmark::RegisterBenchmark(bare.c_str(), [&figure, page, rows, total](benchmark::State &s) {
        for (auto _ : s)
            figure.bare.time([&] {
                runBare(*rows, page.binds);
                runBare(*total, page.totalBinds);
            });
    })->Iterations(Calls)->Unit(benchmark::kMillisecond);
}

} // namespace

void registerReportFigures(Database &db, FigureTable &table)
{
    // A month of sales for the line list; the whole year for the sums.
    const QDate today = QDate::currentDate();
    const ReportPeriod month{today.addDays(-30), today};
    const ReportPeriod year{today.addDays(-365), today};

    auto detail = std::make_shared<DetailView>(salesDetailSpec());
    detail->setPeriod(month, db.dialect());
    const DetailViewSpec detailSpec = salesDetailSpec();
    const QueryLines detailLines = [&] {
        QueryLines lines(detailSpec.lines);
        setPeriodLine(lines, detailSpec.periodLine, detailSpec.periodColumn, month, db.dialect());
        return lines;
    }();
    registerPage(db, table,
                 {u"DETIL"_qs, detail->sql(), detail->binds(), detailSpec.columns,
                  [&db, detail] { detail->totals(db); },
                  detailSpec.totalsHead + u' '
                      + detailLines.text(detailSpec.firstFilter, detailSpec.lastFilter),
                  detailLines.binds(detailSpec.firstFilter, detailSpec.lastFilter)});

    auto global = std::make_shared<GlobalView>(salesGlobalSpec());
    global->setPeriod(year, db.dialect());
    const GlobalViewSpec globalSpec = salesGlobalSpec();
    QueryLines globalLines(globalSpec.lines);
    setPeriodLine(globalLines, globalSpec.periodLine, globalSpec.periodColumn, year, db.dialect(),
                  PeriodForm::Range);
    registerPage(db, table,
                 {u"GLOBAL"_qs, global->sql(), global->binds(), globalSpec.columns,
                  [&db, global] { global->total(db); },
                  globalSpec.totalHead + u' ' + globalLines.text(1, globalSpec.periodLine),
                  globalLines.binds(1, globalSpec.periodLine)});

    auto perNota = std::make_shared<SalesPerNotaView>();
    perNota->setPeriod(year, db.dialect());
    QueryLines notaTotal({u"select sum(c.nilaijual) from tjual_m c where not c.sts='Dibatalkan' "
                          "and not c.sts='Diedit'"_qs,
                          noFilter()});
    setPeriodLine(notaTotal, 1, u"c.tgljual"_qs, year, db.dialect(), PeriodForm::Range);
    registerPage(db, table,
                 {u"PER NOTA"_qs, perNota->sql(), perNota->binds(), SalesPerNotaView::columns(),
                  [&db, perNota] { perNota->total(db); }, notaTotal.sql(), notaTotal.binds()});
}
