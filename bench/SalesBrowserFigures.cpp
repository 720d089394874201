/*
 * Registers four timings of the sales browser: the window opening a month of sales, the window
 * switching its payment-type filter, and the same list and footer statements run bare for each
 * case. A single browser window is created lazily by monthBrowser and shared by every figure until
 * closeSalesBrowserFigures destroys it. Because of that, its start date and its filter index carry
 * over from one timed call to the next. The bare timings read their SQL and binds from the window,
 * so they run what the window runs for the chosen filter.
 */
#include "SalesBrowserFigures.h"

#include "BenchCalls.h"
#include "udatapenjualan.h"

#include <QComboBox>
#include <QDateEdit>

#include <memory>

namespace {

constexpr int SalesBrowserCalls = 10;

std::unique_ptr<TFDataPenjualan> salesBrowser;

// Creates the window on first use only and returns the same one afterwards, so every figure times
// one window whose settings carry over between calls.
TFDataPenjualan *monthBrowser()
{
    if (!salesBrowser) {
        salesBrowser = std::make_unique<TFDataPenjualan>();
        // The start date is set only when the window is made, 30 days before today; later calls
        // keep whatever date the window has.
        salesBrowser->Tgl1->setDate(QDate::currentDate().addDays(-30));
    }
    return salesBrowser.get();
}

// The browser's own list and footer statements, prepared once, with the choice filter set.
void timeBare(Database &db, Figure &figure, int choice)
{
    TFDataPenjualan *w = monthBrowser();
    // The choice is set before the SQL and binds are read, so the statements prepared below are
    // the ones the window would run under that filter.
    w->cbFilter->setCurrentIndex(choice);
    Bare list(db, w->listSql());
    Bare footer(db, w->footerSql());
    const Binds listBinds = w->listBinds();
    const Binds footerBinds = w->filterBinds();
    // Only the two runs are inside the timing, not the preparing or the reading of binds.
    figure.bare.time([&] {
        list.run(listBinds);
        footer.run(footerBinds);
    });
}

} // namespace

void registerSalesBrowserFigures(Database &db, FigureTable &table)
{
    // The lambdas keep references to these table entries and to db, so both must outlive every
    // call of the figures.
    Figure &open = table[u"sales browser: a month, list and footer"_qs];
    open.goal = u"< 300 ms"_qs;
    addFigure(u"sales-browser-open/program"_qs, SalesBrowserCalls, [&open] {
        TFDataPenjualan *w = monthBrowser();
        open.program.time([w] { w->OpenMaster(); });
    });
    Figure &filter = table[u"sales browser: payment-type filter"_qs];
    filter.goal = u"< 300 ms"_qs;
    addFigure(u"sales-browser-filter/program"_qs, SalesBrowserCalls, [&filter] {
        TFDataPenjualan *w = monthBrowser();
        // Each timed call flips the index between 0 and 1 (from 1 to 0, otherwise to 1), so every
        // call is a real change of filter.
        filter.program.time(
            [w] { w->cbFilter->setCurrentIndex(w->cbFilter->currentIndex() == 1 ? 0 : 1); });
    });
    addFigure(u"sales-browser-open/bare"_qs, SalesBrowserCalls,
              [&db, &open] { timeBare(db, open, 0); });
    addFigure(u"sales-browser-filter/bare"_qs, SalesBrowserCalls,
              [&db, &filter] { timeBare(db, filter, 1); });
}

void closeSalesBrowserFigures()
{
    // Destroys the shared window; a later monthBrowser call would make a fresh one with the 30-day
    // start again.
    salesBrowser.reset();
}
