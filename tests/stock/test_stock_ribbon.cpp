/*
 * Checks how the stock registration wires the ribbon. Each named button must open its window class
 * in the expected way, Entry for entry windows and Child for browsers. A second test requires the
 * payroll and cash windows' minimum size hints to fit a 1366-pixel-wide screen and 700 pixels of
 * height.
 */
#include "StockRegistration.h"
#include "StationRegistry.h"
#include "RibbonWiring.h"
#include "StockFixture.h"
#include "udatapembuangan.h"
#include "udatapengeluaran.h"
#include "udatapenggajian.h"
#include "udatastockopname.h"
#include "upembuangan.h"
#include "upenggajian.h"
#include "ustockopname.h"

#include <functional>
#include <memory>

namespace {

using StockRibbon = StockFixture;

// Entry windows are new ones per press; browsers are pages of the document panel.
TEST_P(StockRibbon, TheButtonsOpenTheirWindows)
{
    registerStockWindows(stationRegistry());
    // For each button name, the lambda looks up the wired entry, checks its open way, builds the
    // window and deletes it at scope end. The check is a qobject_cast, which is null on a wrong
    // class, so EXPECT_TRUE fails.
    const auto opens = [](const char *name, OpenWay way, auto check) {
        SCOPED_TRACE(name);
        const WiredButton &wired = ribbonWiring().at(QString::fromLatin1(name));
        EXPECT_EQ(wired.way, way);
        std::unique_ptr<QWidget> window(wired.create());
        EXPECT_TRUE(check(window.get()));
    };
    opens("BtnBuang", OpenWay::Entry, [](QWidget *w) { return qobject_cast<TFPembuangan *>(w); });
    opens("BtnSO", OpenWay::Entry, [](QWidget *w) { return qobject_cast<TFStockOpname *>(w); });
    opens("BtnDataBuang", OpenWay::Child,
          [](QWidget *w) { return qobject_cast<TFDataPembuangan *>(w); });
    opens("BtnDataSO", OpenWay::Child,
          [](QWidget *w) { return qobject_cast<TFDataStockOpname *>(w); });
    opens("BtnPenggajian", OpenWay::Entry,
          [](QWidget *w) { return qobject_cast<TFPenggajian *>(w); });
    opens("BtnDataPenggajian", OpenWay::Child,
          [](QWidget *w) { return qobject_cast<TFDataPenggajian *>(w); });
    opens("BtnLapPengeluaran", OpenWay::Child,
          [](QWidget *w) { return qobject_cast<TFPengeluaran *>(w); });
}

TEST_P(StockRibbon, ThePayrollAndCashWindowsFitA1366x768Screen)
{
    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        {"TFPenggajian", [] { return new TFPenggajian; }},
        {"TFDataPenggajian", [] { return new TFDataPenggajian; }},
        {"TFPengeluaran", [] { return new TFPengeluaran; }},
    };
    for (const auto &[name, make] : windows) {
        // Each window is owned only for the duration of its two size checks.
        std::unique_ptr<QWidget> window(make());
        EXPECT_LE(window->minimumSizeHint().width(), 1366) << name;
        // Of the 768-pixel screen height, 700 is the limit this test allows.
        EXPECT_LE(window->minimumSizeHint().height(), 700) << name; // less the task bar
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockRibbon);

} // namespace
