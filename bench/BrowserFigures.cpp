/*
 * Registers benchmarks for the sales browser window, each timing into a Figure of the shared
 * FigureTable. The program side times the window's own OpenMaster and filter change; the bare side
 * runs the window's list and footer statements straight on the database, so the two can be
 * compared. One browser, made on first use, serves every benchmark until closeBrowserFigures drops
 * it.
 */
#include "BrowserFigures.h"

#include "DbError.h"
#include "udatapenjualan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each benchmark runs exactly this many iterations.
constexpr int Calls = 10;

std::unique_ptr<TFDataPenjualan> browser;

TFDataPenjualan *monthBrowser()
{
    if (!browser) {
        browser = std::make_unique<TFDataPenjualan>();
        // The first date goes back 30 days, so the browser covers a month as the figure's name
        // says.
        browser->Tgl1->setDate(QDate::currentDate().addDays(-30));
    }
    return browser.get();
}

// Prepares the statement once and runs it with the values, reading every row.
std::function<void()> bare(Database &db, const QString &sql, const Binds &binds)
{
    // Shared so the returned closure keeps the query and reuses its one prepared statement on
    // every call.
    auto query = std::make_shared<QSqlQuery>(db.handle());
    query->setForwardOnly(true);
    // A bad statement throws at build time, before any timing.
    if (!query->prepare(sql))
        throw DbError(query->lastError().text(), sql);
    return [query, binds] {
        // Values are bound again on each call, before each exec.
        for (const auto &[name, value] : binds)
            query->bindValue(name, value);
        if (!query->exec())
            throw DbError(query->lastError().text(), query->lastQuery());
        const int columns = query->record().count();
        while (query->next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(query->value(c));
        }
        // Frees the result so the next exec starts afresh.
        query->finish();
    };
}

void add(const QString &name, std::function<void()> call)
{
    benchmark::RegisterBenchmark(name.toStdString().c_str(),
                                 [call](benchmark::State &s) {
                                     for (auto _ : s)
                                         call();
                                 })
        ->Iterations(Calls)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerBrowserFigures(Database &db, FigureTable &table)
{
    Figure &open = table[u"sales browser: a month, list and footer"_qs];
    open.goal = u"< 300 ms"_qs;
    add(u"sales-browser-open/program"_qs, [&open] {
        TFDataPenjualan *w = monthBrowser();
        open.program.time([w] { w->OpenMaster(); });
    });
    Figure &filter = table[u"sales browser: payment-type filter"_qs];
    filter.goal = u"< 300 ms"_qs;
    add(u"sales-browser-filter/program"_qs, [&filter] {
        TFDataPenjualan *w = monthBrowser();
        filter.program.time(
            [w] { w->cbFilter->setCurrentIndex(w->cbFilter->currentIndex() == 1 ? 0 : 1); });
    });
    // The bare side is built once the browser stands, from its own statements.
    add(u"sales-browser-open/bare"_qs, [&db, &open] {
        TFDataPenjualan *w = monthBrowser();
        // The index is set before the texts are taken, as the statements and values are read from
        // the window as it stands: 0 for the open figure, 1 for the filter figure.
        w->cbFilter->setCurrentIndex(0);
        const auto list = bare(db, w->listSql(), w->listBinds());
        const auto footer = bare(db, w->footerSql(), w->filterBinds());
        open.bare.time([&] {
            list();
            footer();
        });
    });
    add(u"sales-browser-filter/bare"_qs, [&db, &filter] {
        TFDataPenjualan *w = monthBrowser();
        w->cbFilter->setCurrentIndex(1);
        const auto list = bare(db, w->listSql(), w->listBinds());
        const auto footer = bare(db, w->footerSql(), w->filterBinds());
        filter.bare.time([&] {
            list();
            footer();
        });
    });
}

void closeBrowserFigures()
{
    // Destroys the window; a later monthBrowser call would make a new one.
    browser.reset();
}
