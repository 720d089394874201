/*
 * Runs the item-print figure on its own. It opens the catalogue through a MainState, loads the
 * shop options, shows the items window, then clicks "Cetak Data" three times. Each time a
 * FirstPageShown filter notes when the preview first shows and the longest wait up to then, and
 * closes the preview on the next event loop turn. Each run adds three samples, plus a bare read of
 * the same rows in name order.
 */
#include "ItemPrintFigures.h"

#include "BenchCalls.h"
#include "BenchSetup.h"
#include "Figures.h"
#include "LongestBlock.h"
#include "MainState.h"
#include "ReportPreview.h"
#include "ShopOptions.h"
#include "SqlGridModel.h"
#include "Timing.h"
#include "udatabarang.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

constexpr int PrintRuns = 3;

// Notes when the preview shows, its first page laid out, and the longest wait of the
// window's thread until then; closes it at once.
class FirstPageShown final : public QObject {
public:
    // Stays empty until the first preview shows; a run where it is still empty counts as failed.
    std::optional<qint64> at;
    qint64 longestWaitMs = 0;

    explicit FirstPageShown(const QElapsedTimer &clock) : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPageShown() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *preview = qobject_cast<ReportPreview *>(watched);
        // The !at check means only the first show of a run is recorded.
        if (preview && event->type() == QEvent::Show && !at) {
            at = m_clock.nsecsElapsed() / 1000;
            longestWaitMs = m_longest.ms();
            // Rejected from the event loop rather than inside the filter, so the show finishes
            // first.
            QTimer::singleShot(0, preview, &QDialog::reject);
        }
        // Returning false lets every event go on to its target.
        return false;
    }

private:
    // A reference to the loop's clock; the filter is destroyed before the clock at the end of each
    // run.
    const QElapsedTimer &m_clock;
    const LongestBlock m_longest;
};

} // namespace

int runItemPrintFigures(const ConnectionSettings &catalogue)
{
    BenchDialogs dialogs;
    DialogService::install(&dialogs);
    MainState state;
    state.CN1.open(catalogue);
    loadShopOptions(state.CN1, state);
    state.CanSeeCost = true;

    auto window = std::make_unique<TFDataBarang>();
    window->show();
    const int items = window->gridModel()->rowCount();
    FigureTable table;
    Figure &first = table[u"item-print: \"Cetak Data\" to its first page"_qs];
    first.goal = u"the window's thread free"_qs;
    Figure &block = table[u"item-print: longest the window's thread waited"_qs];
    block.goal = u"< 100 ms"_qs;
    Figure &closing =
        table[u"item-print: longest the window's thread waited, the preview closed included"_qs];
    closing.goal = u"reported"_qs;
    // Prepared once; its rows follow the window's name-order query.
    Bare rows(state.CN1, KeysetPage::all(itemsQuery({}, {}, u"namabrg"_qs)));
    int failed = 0;
    for (int run = 0; run < PrintRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        const FirstPageShown shown(clock);
        const LongestBlock longest;
        window->BitBtn4Click();
        // A run without a preview adds no samples and makes the return value 1.
        if (!shown.at) {
            ++failed;
            continue;
        }
        first.program.add(double(*shown.at));
        block.program.add(double(shown.longestWaitMs) * 1000);
        closing.program.add(double(longest.ms()) * 1000);
        first.bare.time([&] { rows.run(); });
    }
    window.reset();
    DialogService::install(nullptr);
    table.print(u"item-print, %1: %2 items, the window in name order"_qs.arg(
        Dialect::name(catalogue.protocol), QString::number(items)));
    return failed == 0 ? 0 : 1;
}
