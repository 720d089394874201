/*
 * Times a scanned code becoming a priced cart row in a sales window kept between calls, beside the
 * bare indexed item lookup. Every ScansPerCart scans the window is replaced by a fresh one filled
 * to CartLines, so each timed scan lands on a cart of 50 to 59 lines. Only the scan is timed;
 * filling the cart is not. closeSaleWindows releases the kept window.
 */
#include "SaleFigures.h"

#include "BenchCalls.h"
#include "upenjualan.h"

#include <QLineEdit>

#include <memory>

namespace {

constexpr int SaleScanCalls = 2000;
constexpr int CartLines = 50;
constexpr int ScansPerCart = 10; // the cart holds 50 to 59 lines while timed

// Shared by the scan figure and closeSaleWindows; empty until the first scan.
std::unique_ptr<TFPenjualan> counter;

bool isFound(const QString &code)
{
    // Codes beginning "TIDAK-ADA" count as absent from the catalogue, so the scan figure times
    // only found codes.
    return !code.startsWith(u"TIDAK-ADA"_qs);
}

// A new sales window whose cart holds CartLines rows of different items.
void freshCart(const ScanCodes &codes, int &next)
{
    counter = std::make_unique<TFPenjualan>();
    // At most 500 tries, so codes that repeat or are missing cannot loop forever; the cart may
    // then hold fewer than 50 lines.
    for (int tries = 0; counter->cart().lines().size() < CartLines && tries < 10 * CartLines;
         ++tries) {
        counter->eKodebrg->setText(codes.itemCodes[next++ % codes.itemCodes.size()]);
        counter->AddItemByCode();
    }
}

} // namespace

void registerSaleScanFigures(Database &db, const ScanCodes &codes, FigureTable &table)
{
    Figure &f = table[u"sales window: scan → priced row, totals shown (50-line cart)"_qs];
    f.goal = u"< 5 ms p99"_qs;
    auto found = std::make_shared<QStringList>();
    for (const QString &code : codes.mixed)
        if (isFound(code))
            *found << code;
    auto state = std::make_shared<std::pair<int, int>>(0, 0); // cart codes, scanned codes
    addFigure(u"sale-scan/program"_qs, SaleScanCalls, [&codes, &f, found, state] {
        auto &[nextCart, nextScan] = *state;
        // For example, scans 0 to 9 go onto one cart, and scan 10 starts a new one.
        if (!counter || nextScan % ScansPerCart == 0)
            freshCart(codes, nextCart);
        counter->eKodebrg->setText((*found)[nextScan++ % found->size()]);
        f.program.time([&] { counter->AddItemByCode(); });
    });
    auto bare = std::make_shared<Bare>(db, u"select * from tm_barang where kodebrg=:k"_qs);
    auto nextBare = std::make_shared<int>(0);
    addFigure(u"sale-scan/bare"_qs, SaleScanCalls, [&codes, &f, bare, nextBare] {
        const QString &code = codes.itemCodes[(*nextBare)++ % codes.itemCodes.size()];
        f.bare.time([&] { bare->run({{u":k"_qs, code}}); });
    });
}

void closeSaleWindows()
{
    counter.reset();
}
