#include "BooksCheck.h"
#include "Clock.h"
#include "DocumentBrowser.h"
#include "ScriptedDialogs.h"
#include "ShopDay.h"
#include "ShownAgain.h"
#include "StationRegistry.h"
#include "Subsystems.h"

#include <QDateEdit>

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

// Every document browser of the program, its list opened three times in one window over the
// year of a day's documents of every kind, shows the same list, lines and footer each time:
// a statement the window keeps prepared runs again.
TEST_P(BrowsersShownAgain, EveryBrowserShowsTheSameListEachTime)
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
    int browsers = 0, withRows = 0;
    for (const auto &[name, window] : registry.windows()) {
        const std::unique_ptr<QWidget> made(window.create());
        if (!made)
            continue;
        QList<DocumentBrowser *> found = made->findChildren<DocumentBrowser *>();
        if (auto *browser = qobject_cast<DocumentBrowser *>(made.get()))
            found.prepend(browser);
        if (found.isEmpty())
            continue;
        made->show();
        for (DocumentBrowser *browser : found) {
            SCOPED_TRACE((name + u' ' + browser->objectName()).toStdString());
            browser->Tgl1->setDate(QDate(2026, 1, 1));
            browser->Tgl2->setDate(QDate(2026, 12, 31));
            ++browsers;
            withRows += expectShownAlike(*browser, [browser] { browser->OpenMaster(); }, dialogs);
        }
    }
    // Each lists rows but the outbox, which holds no message.
    EXPECT_GT(browsers, 10);
    EXPECT_EQ(withRows, browsers - 1);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BrowsersShownAgain);

} // namespace
