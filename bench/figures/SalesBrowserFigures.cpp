/*
 * Times the sales browser over the last thirty days in two ways: through its own window (opening
 * the list, or changing the payment filter), and as the count, last-page and footer statements the
 * window would issue, prepared once and run bare. One window is made on first use and kept for all
 * four figures, so the runs share its state until closeSalesBrowserFigures drops it. The program's
 * first-rows mark is the payment model's reset, and the bare one comes after the page statement,
 * so both stop before the footer is read.
 */
#include "SalesBrowserFigures.h"

#include "BenchCalls.h"
#include "udatapenjualan.h"

#include <QComboBox>
#include <QDateEdit>

#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int SalesBrowserCalls = 10;
constexpr int FirstPageRows = 200; // what the browser reads of a paged list first

// Created by monthBrowser on first use and kept until closeSalesBrowserFigures; the program
// figures and the bare figures both take their statements from this one window.
std::unique_ptr<TFDataPenjualan> salesBrowser;

TFDataPenjualan *monthBrowser()
{
    if (!salesBrowser) {
        salesBrowser = std::make_unique<TFDataPenjualan>();
        // Set only when the window is created, so later calls keep whatever filter the figures
        // last left on it.
        salesBrowser->Tgl1->setDate(QDate::currentDate().addDays(-30));
    }
    return salesBrowser.get();
}

// The bare statements of an opening: the list's count and its last page, then the footer.
struct OpeningSql {
    QString count;
    QString lastPage;
    QString footer;
};

OpeningSql openingSql(const TFDataPenjualan &w)
{
    const QString list = w.listSql();
    // Everything before the last "order by " is kept, and the ordering is replaced with newest
    // first and a limit of FirstPageRows, so the tail reads "order by a.tgljual desc,a.nojual desc
    // limit 200".
    const qsizetype order = list.lastIndexOf(u"order by "_qs);
    return {w.filteredStatement(u"select count(*) from tjual_m a where 1=1"_qs),
            list.left(order) + u"order by a.tgljual desc,a.nojual desc limit "_qs
                + QString::number(FirstPageRows),
            w.footerSql()};
}

// The browser's own statements, prepared once, with the choice filter set: the first
// screen's into `first`, with the footer into `whole`.
void timeBare(Database &db, Samples &whole, Samples *first, int choice)
{
    TFDataPenjualan *w = monthBrowser();
    // The filter is set before the statements and binds are taken, because listSql,
    // filteredStatement and the binds are read from the window's current state.
    w->cbFilter->setCurrentIndex(choice);
    const OpeningSql sql = openingSql(*w);
    Bare count(db, sql.count);
    Bare page(db, sql.lastPage);
    Bare footer(db, sql.footer);
    const Binds listBinds = w->listBinds();
    const Binds footerBinds = w->filterBinds();
    whole.time([&] {
        const auto start = std::chrono::steady_clock::now();
        count.run(listBinds);
        page.run(listBinds);
        // The first-rows sample is taken between the page and the footer, so it leaves out the
        // footer aggregate; when first is null, only the whole run is timed.
        if (first)
            first->add(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        footer.run(footerBinds);
    });
}

// One opening, timed whole into `whole` and up to the selected sale's payments shown (the
// last of the first screen, before the footer is read) into `first`.
void timeOpening(TFDataPenjualan *w, Samples &whole, Samples &first,
                 const std::function<void()> &open)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point shown = start;
    // The last reset that fires inside open sets shown; if no reset fires, shown stays at start
    // and the first-rows sample is zero.
    const auto connection = QObject::connect(w->paymentModel(), &QAbstractItemModel::modelReset,
                                             [&shown] { shown = Clock::now(); });
    whole.time(open);
    // Disconnected before the lambda's captured reference to shown goes out of scope.
    QObject::disconnect(connection);
    first.add(std::chrono::duration<double, std::micro>(shown - start).count());
}

} // namespace

void registerSalesBrowserFigures(Database &db, FigureTable &table)
{
    Figure &first = table[u"sales browser: a month, first rows"_qs];
    first.goal = u"< 300 ms"_qs;
    Figure &open = table[u"sales browser: a month, list and footer"_qs];
    open.goal = u"reported"_qs;
    Figure &filterFirst = table[u"sales browser: payment-type filter, first rows"_qs];
    filterFirst.goal = u"< 300 ms"_qs;
    Figure &filter = table[u"sales browser: payment-type filter, list and footer"_qs];
    filter.goal = u"reported"_qs;
    addFigure(u"sales-browser-open/program"_qs, SalesBrowserCalls, [&open, &first] {
        TFDataPenjualan *w = monthBrowser();
        // Index 0 on every call, so each opening runs with the same filter whatever the filter
        // figure left behind.
        w->cbFilter->setCurrentIndex(0);
        timeOpening(w, open.program, first.program, [w] { w->OpenMaster(); });
    });
    addFigure(u"sales-browser-filter/program"_qs, SalesBrowserCalls, [&filter, &filterFirst] {
        TFDataPenjualan *w = monthBrowser();
        timeOpening(w, filter.program, filterFirst.program, [w] {
            // Toggles between 0 and 1, so every call is a real change of filter; the bare version
            // always times choice 1.
            w->cbFilter->setCurrentIndex(w->cbFilter->currentIndex() == 1 ? 0 : 1);
        });
    });
    addFigure(u"sales-browser-open/bare"_qs, SalesBrowserCalls,
              [&db, &open, &first] { timeBare(db, open.bare, &first.bare, 0); });
    addFigure(u"sales-browser-filter/bare"_qs, SalesBrowserCalls,
              [&db, &filter, &filterFirst] { timeBare(db, filter.bare, &filterFirst.bare, 1); });
}

void closeSalesBrowserFigures()
{
    salesBrowser.reset();
}
