#include "BooksCheck.h"
#include "Clock.h"
#include "DocumentBrowser.h"
#include "ScriptedDialogs.h"
#include "ShopDay.h"
#include "ShownAgain.h"
#include "StationRegistry.h"
#include "Subsystems.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BrowsersShownAgain : public ShopDayTest {
protected:
    void SetUp() override
    {
        ShopDayTest::SetUp();
        DialogService::install(&dialogs);
    }
    void TearDown() override
    {
        DialogService::install(nullptr);
        ShopDayTest::TearDown();
    }

    ScriptedDialogs dialogs;
};

// Every document browser of the program, and every page of its windows that "Tampil" or
// "Refresh" shows, opened three times in one window over the year of a day's documents of
// every kind, shows the same list, lines and footer each time: a statement the window keeps
// prepared runs again.
TEST_P(BrowsersShownAgain, EveryBrowserAndPageShowsTheSameRowsEachTime)
{
    Day day(state(), 7);
    openBooks(day);
    Steps steps;
    steps << saleSteps() << purchaseSteps() << stockSteps() << moneySteps() << memberSteps()
          << returnSteps();
    // Each kind as often as its weight, in turn: documents made outnumber those cancelled.
    for (const Step &step : steps) {
        for (int n = 0; n < step.weight; ++n) {
            Clock::setFixed(Clock::now().addSecs(60));
            step.act(day);
        }
    }

    StationRegistry registry;
    registerSubsystems(registry);
    const ShownPeriod year{QDate(2026, 1, 1), QDate(2026, 12, 31), Clock::today()};
    int browsers = 0, browsersWithRows = 0;
    PagesShown pages;
    for (const auto &[name, window] : registry.windows()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QWidget> made(window.create());
        if (!made)
            continue;
        made->show();
        QList<DocumentBrowser *> found = made->findChildren<DocumentBrowser *>();
        if (auto *browser = qobject_cast<DocumentBrowser *>(made.get()))
            found.prepend(browser);
        for (DocumentBrowser *browser : found) {
            browser->Tgl1->setDate(year.from);
            browser->Tgl2->setDate(year.to);
            ++browsers;
            browsersWithRows += expectShownAlike(
                *browser, [browser] { browser->OpenMaster(); }, dialogs);
        }
        const PagesShown shown = expectEveryPageShownAlike(*made, year, dialogs);
        pages.pages += shown.pages;
        pages.withRows += shown.withRows;
    }
    // Each browser lists rows but the outbox, which holds no message.
    EXPECT_GT(browsers, 10);
    EXPECT_EQ(browsersWithRows, browsers - 1);
    EXPECT_GT(pages.pages, 30);
    EXPECT_GT(pages.withRows, pages.pages / 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BrowsersShownAgain);

} // namespace
