#include "ReportFigures.h"

#include "BackgroundPages.h"
#include "BenchCalls.h"
#include "BenchSetup.h"
#include "LabaRugiViews.h"
#include "LapBeliViews.h"
#include "LapJualViews.h"
#include "MainState.h"
#include "Report.h"
#include "ReportWidgets.h"
#include "RowsReadBeside.h"
#include "SqlGridModel.h"

#include <QElapsedTimer>
#include <QSqlRecord>
#include <QEventLoop>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

namespace {

constexpr int ReportCalls = 3; // a year of lines takes seconds a call
constexpr int FirstScreenCalls = 20;
constexpr int PreviewCalls = 2; // a month's pages take a minute a call
constexpr int PreviewReadCalls = 6; // its rows alone vary with the reader thread's memory

struct Page {
    QString name;
    QString sql;
    Binds binds;
    QList<GridColumn> columns;
    std::function<void(Database &)> total; // the page's footer figure
    QString totalSql;
    Binds totalBinds;
    // The page reads a batch at a time; its first batch is the first screen.
    std::optional<BatchedQuery> batches = std::nullopt;
    // The bare rows' statement where the page reads otherwise (the sales summary): the
    // statement over the lines.
    std::optional<ReportQuery> bareRows = std::nullopt;
};

// One figure's two runs: the program's calls and the bare statements'.
void registerRuns(const QString &id, Figure &figure, int calls, std::function<void()> program,
                  std::function<void()> bare)
{
    const std::tuple<QString, Samples *, std::function<void()>> runs[] = {
        {u"/program"_qs, &figure.program, std::move(program)},
        {u"/bare"_qs, &figure.bare, std::move(bare)}};
    for (const auto &[side, samples, body] : runs) {
        benchmark::RegisterBenchmark((id + side).toStdString().c_str(),
                                     [samples, body](benchmark::State &s) {
                                         for (auto _ : s)
                                             samples->time(body);
                                     })
            ->Iterations(calls)
            ->Unit(benchmark::kMillisecond);
    }
}

// A grid as a page shows its rows in.
struct ShownGrid {
    explicit ShownGrid(const QList<GridColumn> &columns)
        : model(std::make_shared<SqlGridModel>(columns)), grid(std::make_shared<QTableView>())
    {
        grid->setModel(model.get());
    }
    std::shared_ptr<SqlGridModel> model;
    std::shared_ptr<QTableView> grid;
};

// The batch read after the page's last row, as the window reads it (what ends the list),
// beside its statement. The last row is read by a run of its own before them: the whole page
// takes seconds.
void registerLastBatch(Database &db, FigureTable &table, const Page &page, const QString &id)
{
    Figure &figure = table[page.name + u": batch after the last row"_qs];
    figure.goal = u"< 1 s"_qs;
    auto query = std::make_shared<ReportQuery>();
    auto statement = std::make_shared<std::optional<Bare>>();
    benchmark::RegisterBenchmark(
        (id + u"-last/read"_qs).toStdString().c_str(),
        [&db, page, query, statement](benchmark::State &s) {
            for (auto _ : s) {
                const QSqlRecord last = SqlGridModel({}).read(db, page.sql, page.binds).rows.last();
                *query = page.batches->after(last);
                statement->emplace(db, query->sql);
            }
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const ShownGrid shown(page.columns);
    registerRuns(
        id + u"-last"_qs, figure, FirstScreenCalls,
        [query, shown] { openView(shown.model.get(), shown.grid.get(), query->sql, query->binds); },
        [query, statement] { (*statement)->run(query->binds); });
}

void registerPage(Database &db, FigureTable &table, const Page &page,
                  const QString &goal = u"≤ ×2 bare"_qs)
{
    const QString id = u"report-"_qs + QString(page.name).replace(u' ', u'-');
    Figure &figure = table[page.name + u": Tampil"_qs];
    figure.goal = goal;
    // The page's first opening in the run apart from the later ones: a new program's first
    // opening when the page runs alone (--benchmark_filter=report-<page>-opening).
    Figure &opening = table[page.name + u": first opening"_qs];
    opening.goal = u"< 3 s"_qs;
    const ShownGrid shown(page.columns);
    const ReportQuery bareRows = page.bareRows.value_or(ReportQuery{page.sql, page.binds});
    auto rows = std::make_shared<Bare>(db, bareRows.sql);
    std::shared_ptr<Bare> total;
    if (!page.totalSql.isEmpty())
        total = std::make_shared<Bare>(db, page.totalSql);
    const auto open = [page, shown] {
        if (page.batches)
            openBatched(shown.model.get(), shown.grid.get(), *page.batches, page.total);
        else
            openView(shown.model.get(), shown.grid.get(), page.sql, page.binds, page.total);
    };
    const auto read = [page, rows, total, bareRows] {
        rows->run(bareRows.binds);
        if (total)
            total->run(page.totalBinds);
    };
    addFigure(id + u"-opening/program"_qs, 1, [&opening, open] { opening.program.time(open); });
    registerRuns(id, figure, ReportCalls, open, read);
    if (!page.batches)
        return;
    // The first screen alone as the window shows it (own connection, rows shown), in a grid
    // of its own: replacing the whole page's rows is no part of it.
    Figure &first = table[page.name + u": first screen"_qs];
    first.goal = u"< 1 s"_qs;
    const ReportQuery query = page.batches->first;
    const ShownGrid screen(page.columns);
    auto firstRows = std::make_shared<Bare>(db, query.sql);
    registerRuns(
        id + u"-first"_qs, first, FirstScreenCalls,
        [query, screen] {
            openView(screen.model.get(), screen.grid.get(), query.sql, query.binds);
        },
        [query, firstRows] { firstRows->run(query.binds); });
    registerLastBatch(db, table, page, id);
}

// A page whose figure is its rows alone, or its rows and a footer of the same query's sums.
Page plainPage(const QString &name, const QString &sql, const Binds &binds,
               const QList<GridColumn> &columns, std::function<void(Database &)> total = {},
               const QString &totalSql = {}, const Binds &totalBinds = {})
{
    return {name, sql, binds, columns, std::move(total), totalSql, totalBinds};
}

// A detail page over a period: the view as the window runs it, and the same texts by hand.
Page detailPage(Database &db, const QString &name, const DetailViewPlan &plan,
                const ReportPeriod &period)
{
    auto view = std::make_shared<DetailView>(plan);
    view->setPeriod(period, db.dialect());
    QueryLines lines(plan.lines);
    setPeriodLine(lines, plan.periodLine, plan.periodColumn, period, db.dialect(), plan.periodForm);
    return {name,
            view->sql(),
            view->binds(),
            plan.columns,
            [view](Database &db) { view->totals(db); },
            plan.totalsHead + u' ' + lines.text(plan.firstFilter, plan.lastFilter),
            lines.binds(plan.firstFilter, plan.lastFilter),
            view->batches(db.dialect())};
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
            [view](Database &db) {
                view->total(db);
                view->items(db);
            },
            plan.totalHead + u' ' + lines.text(1, plan.periodLine),
            lines.binds(1, plan.periodLine),
            view->batches()};
}

// The processor time the process took so far, every thread's.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The DETIL page after "Tampil": its grid holding the first batch, and its footer's count.
struct ShownDetail {
    ShownDetail(const DetailViewPlan &plan, const ReportPeriod &period, const Dialect &dialect)
        : shown(plan.columns), view(plan)
    {
        view.setPeriod(period, dialect);
        auto totals = std::make_shared<DetailView::Totals>();
        openBatched(shown.model.get(), shown.grid.get(), *view.batches(dialect),
                    [view = view, totals](Database &db) { *totals = view.totals(db); });
        counted = totals->rows;
        after = *view.rowsAfter();
    }
    ShownGrid shown;
    DetailView view;
    qsizetype counted = 0;
    std::function<ReportQuery(const QSqlRecord &)> after;
};

// What "Cetak" hands the template: the rows as they are read and the page's filters.
ReportData detailPrintData(const ShownDetail &page, std::shared_ptr<GrowingRows> rows,
                           const ReportPeriod &period)
{
    ReportData data;
    data.addSource(u"frDBDataSet1"_qs, reportRows(*page.shown.model, std::move(rows)));
    addFilterTexts(data, {});
    data.setVariable(u"idmember"_qs, QString());
    data.setVariable(u"kodesupplier"_qs, QString());
    data.setPeriod(period.from, period.to);
    data.setVariable(u"perusahaan"_qs, mainState().CompanyName);
    return data;
}

// "Cetak" of a month's DETIL as the window runs it after "Tampil": the rows after the grid's
// read beside the layout, which lays out its pages as they come, until the first page shows
// and until the last is in; the read's end apart, and the read alone; each beside the
// statement reading the month whole, as are that statement on a new thread and connection and
// the statement of the rows after the grid's, run after it; and what the kept pages and the
// rows take.
void registerPreviewFigures(Database &db, FigureTable &table, const ReportPeriod &month)
{
    const QString name = u"preview, a month's DETIL"_qs;
    Figure &all = table[name + u": every page"_qs];
    all.goal = u"bounded memory"_qs;
    Figure &first = table[name + u": first page"_qs];
    first.goal = u"< 2 s"_qs;
    Figure &readBeside = table[name + u": rows read beside the layout"_qs];
    readBeside.goal = u"≤ ×1.5 bare"_qs;
    Figure &readAlone = table[name + u": rows read alone"_qs];
    readAlone.goal = u"≤ ×1.5 bare"_qs;
    Figure &cpu = table[name + u": rows read alone, processor time"_qs];
    cpu.goal = u"≤ ×1.5 bare"_qs;
    Figure &rest = table[name + u": the rest's statement, bare"_qs];
    rest.goal = u"reported"_qs;
    // What a program's first print stands on besides its statement: a thread and a connection
    // of its own, which later prints keep.
    Figure &fresh = table[name + u": the bare statement on a new thread and connection"_qs];
    fresh.goal = u"reported"_qs;
    auto readCpuMs = std::make_shared<Samples>();
    auto bareCpuMs = std::make_shared<Samples>();
    Figure &memory = table[name + u": pages kept"_qs];
    memory.goal = u"< 1 GB"_qs;
    const DetailViewPlan plan = salesDetailPlan();
    DetailView view(plan);
    view.setPeriod(month, db.dialect());
    auto rows = std::make_shared<Bare>(db, view.sql());
    const Dialect &dialect = db.dialect();
    const auto program = [&db, &all, &first, &readBeside, &memory, plan, month, &dialect] {
        const ShownDetail page(plan, month, dialect);
        resetPeakResident();
        const long before = residentKb();
        const long unmapped = residentFileKb();
        QElapsedTimer clock;
        clock.start();
        const RowsReadBeside read(db, *page.shown.model, page.after, page.counted);
        std::atomic<qint64> readUs = -1;
        std::thread readEnd([&] {
            try {
                read.rows()->count();
                readUs = clock.nsecsElapsed() / 1000;
            } catch (const std::exception &) {
            }
        });
        BackgroundPages pages(Report::loadTemplate(u"LaporanPenjualan"_qs),
                              detailPrintData(page, read.rows(), month), u"LaporanPenjualan"_qs);
        qint64 firstUs = -1;
        QEventLoop loop;
        QObject::connect(&pages, &BackgroundPages::pagesArrived, &loop, [&] {
            if (firstUs < 0)
                firstUs = clock.nsecsElapsed() / 1000;
            if (pages.isDone())
                loop.quit();
        });
        QObject::connect(&pages, &BackgroundPages::failed, &loop, &QEventLoop::quit);
        pages.start();
        loop.exec();
        all.program.add(double(clock.nsecsElapsed()) / 1000);
        first.program.add(double(firstUs));
        readEnd.join();
        readBeside.program.add(double(readUs));
        const long after = residentKb();
        const auto mb = [](long kb) { return QString::number(double(kb) / 1024, 'f', 0); };
        memory.note = u"%1 pages, %2 MB kept; resident memory +%3 MB from Cetak, of it the "
                      u"database's mapped pages +%4 MB; process peak +%5 MB from Cetak, %6 MB "
                      u"now"_qs.arg(pages.report().pages.size())
                          .arg(double(pages.report().pages.bytes()) / (1 << 20), 0, 'f', 0)
                          .arg(mb(after - before), mb(residentFileKb() - unmapped),
                               mb(peakResidentKb() - before), mb(after));
    };
    const QString id = u"report-preview"_qs;
    // The reads and their bare statement take turns, each first every other call: a server
    // whose times drift over a run (its pool, a sort's files) weighs on both alike.
    benchmark::RegisterBenchmark(
        id.toStdString().c_str(),
        [program, &readBeside, rows, binds = view.binds()](benchmark::State &s) {
            int call = 0;
            for (auto _ : s)
                inTurns(call++, program, [&] { readBeside.bare.time([&] { rows->run(binds); }); });
        })
        ->Iterations(PreviewCalls)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (id + u"/read"_qs).toStdString().c_str(),
        [&db, &readAlone, &fresh, plan, month, &dialect, readCpuMs, bareCpuMs, rows,
         sql = view.sql(), binds = view.binds()](benchmark::State &s) {
            int call = 0;
            for (auto _ : s) {
                const ShownDetail page(plan, month, dialect);
                // Until the last row is in: letting the rows go is the preview's closing.
                const auto readOnce = [&] {
                    const double cpuBefore = processCpuMs();
                    QElapsedTimer clock;
                    clock.start();
                    const RowsReadBeside read(db, *page.shown.model, page.after, page.counted);
                    read.rows()->count();
                    readAlone.program.add(double(clock.nsecsElapsed()) / 1000);
                    readCpuMs->add(processCpuMs() - cpuBefore);
                };
                const auto bareOnce = [&] {
                    const double cpuBefore = processCpuMs();
                    QElapsedTimer clock;
                    clock.start();
                    rows->run(binds);
                    for (Figure *figure : {&readAlone, &fresh})
                        figure->bare.add(double(clock.nsecsElapsed()) / 1000);
                    bareCpuMs->add(processCpuMs() - cpuBefore);
                };
                const auto bareOnNewConnection = [&] {
                    fresh.program.time([&] {
                        std::thread([&] {
                            Database own(ownConnectionName(u"bare"_qs));
                            own.open(db.settings());
                            Bare(own, sql).run(binds);
                        }).join();
                    });
                };
                inTurns(call++, readOnce, [&] {
                    bareOnce();
                    bareOnNewConnection();
                });
            }
        })
        ->Iterations(PreviewReadCalls)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (id + u"/bare"_qs).toStdString().c_str(),
        [&all, &first, &cpu, &rest, &db, readCpuMs, bareCpuMs, rows,
         binds = view.binds(), plan, month, &dialect](benchmark::State &s) {
            for (auto _ : s) {
                Samples once;
                once.time([&] { rows->run(binds); });
                const double us = once.percentile(0.5);
                for (Figure *figure : {&all, &first, &rest})
                    figure->bare.add(us);
            }
            // The statement of the rows after the grid's, which a print reads, run bare after
            // the whole one on the same connection: what the read stands on.
            const ShownDetail page(plan, month, dialect);
            const ReportQuery after = page.after(page.shown.model->allRows().last());
            Bare restRows(db, after.sql);
            for (int call = 0; call < PreviewCalls; ++call)
                rest.program.time([&] { restRows.run(after.binds); });
            // What a loaded machine does not change.
            if (!readCpuMs->empty())
                cpu.note = u"%1 ms, bare %2 ms (the processor time of the whole process, p50)"_qs
                               .arg(readCpuMs->percentile(0.5), 0, 'f', 0)
                               .arg(bareCpuMs->percentile(0.5), 0, 'f', 0);
        })
        ->Iterations(PreviewCalls)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerReportFigures(Database &db, FigureTable &table)
{
    // A month for the line lists; the whole year for the sums.
    const QDate today = QDate::currentDate();
    const ReportPeriod month{today.addDays(-30), today};
    const ReportPeriod year{today.addDays(-365), today};

    registerPage(db, table, detailPage(db, u"sales report DETIL"_qs, salesDetailPlan(), month));
    registerPreviewFigures(db, table, month);
    registerPage(db, table, globalPage(db, u"sales report GLOBAL"_qs, salesGlobalPlan(), year));
    auto perNota = std::make_shared<SalesPerNotaView>();
    perNota->setPeriod(year, db.dialect());
    QueryLines notaTotal({u"select sum(c.nilaijual) from tjual_m c where not c.sts='Dibatalkan' "
                          "and not c.sts='Diedit'"_qs,
                          noFilter()});
    setPeriodLine(notaTotal, 1, u"c.tgljual"_qs, year, db.dialect(), PeriodForm::Range);
    registerPage(db, table,
                 {u"sales report PER NOTA"_qs, perNota->sql(), perNota->binds(),
                  SalesPerNotaView::columns(), [perNota](Database &db) { perNota->totals(db); },
                  notaTotal.sql(), notaTotal.binds(), perNota->batches(db.dialect())});
    registerPage(db, table,
                 detailPage(db, u"purchase report Detil"_qs, purchaseDetailPlan(), month));
    registerPage(db, table,
                 globalPage(db, u"purchase report Global"_qs, purchaseGlobalPlan(), year));
}

void registerProfitFigures(Database &db, FigureTable &table)
{
    const QDate today = QDate::currentDate();
    const ReportPeriod month{today.addDays(-30), today};
    const ReportPeriod year{today.addDays(-365), today};
    const Dialect &d = db.dialect();

    auto byItem = std::make_shared<ProfitByItemView>();
    byItem->setPeriod(year, d);
    Page periode = plainPage(
        u"profit Periode (per item), a year"_qs, byItem->sql(), byItem->binds(),
        ProfitByItemView::columns(),
        [byItem](Database &db) {
            byItem->totals(db);
            byItem->count(db);
        },
        byItem->linesTotalsQuery().sql, byItem->linesTotalsQuery().binds);
    periode.bareRows = byItem->linesQuery();
    periode.batches = byItem->batches(d);
    registerPage(db, table, periode, u"< 3 s"_qs);
    ProfitByNoteView byNote;
    byNote.setPeriod(month, d);
    Page perNote = plainPage(u"profit Per Nota, a month"_qs, byNote.sql(), byNote.binds(),
                             ProfitByNoteView::columns());
    perNote.batches = byNote.batches(d);
    registerPage(db, table, perNote, u"< 1 s"_qs);
    auto byLine = std::make_shared<ProfitByLineView>();
    byLine->setPeriod(month, d);
    Page perLine = plainPage(
        u"profit Per Transaksi, a month"_qs, byLine->sql(), byLine->binds(),
        ProfitByLineView::columns(), [byLine](Database &db) { byLine->totals(db); },
        byLine->totalsQuery().sql, byLine->totalsQuery().binds);
    perLine.batches = byLine->batches(d);
    registerPage(db, table, perLine, u"< 1 s"_qs);
    const ReportQuery months = monthlyProfitQuery(QDate(today.year(), 1, 1), d);
    Page perMonth =
        plainPage(u"profit Per Bulan, a year"_qs, months.sql, months.binds, monthlyProfitColumns());
    perMonth.bareRows = monthlyProfitQuery(QDate(today.year(), 1, 1), d, false);
    registerPage(db, table, perMonth);
    const ReportQuery global = globalProfitQuery(year, d);
    const ReportQuery bareTotal = globalProfitTotalQuery(year, d, false);
    // The page sums its total from the rows it shows.
    Page account = plainPage(u"profit Global, a year"_qs, global.sql, global.binds,
                             globalProfitColumns(), {}, bareTotal.sql, bareTotal.binds);
    account.bareRows = globalProfitQuery(year, d, false);
    registerPage(db, table, account);
}
