#include "ReportsFixture.h"
#include "ReportsRegistration.h"
#include "ShownAgain.h"
#include "StationRegistry.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// A year of whole months: under MariaDB the pages read the summary's month rows. A page with
// one date shows a day of the fixture's sales.
const ShownPeriod Year{QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 3, 10)};

class PagesShownAgain : public ItemHistoryFixture {};

// Every page of every report window, shown three times in one window over the year, shows
// the same rows and footers each time: a statement the window keeps prepared runs again.
TEST_P(PagesShownAgain, EveryPageShowsTheSameRowsEachTime)
{
    StationRegistry registry;
    registerReportWindows(registry);
    // What a window needs before its pages show rows: the stock card an item.
    const std::map<QString, std::function<void(QWidget &)>> before{
        {u"BtnKartustok"_qs,
         [](QWidget &w) { w.findChild<QLineEdit *>(u"eKodebrg"_qs)->setText(u"K1"_qs); }},
    };
    int pages = 0, withRows = 0;
    for (const auto &[name, window] : registry.windows()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QWidget> made(window.create());
        made->show();
        if (const auto found = before.find(name); found != before.end())
            found->second(*made);
        const PagesShown shown = expectEveryPageShownAlike(*made, Year, dialog());
        pages += shown.pages;
        withRows += shown.withRows;
    }
    // The year shows rows on most pages: the showings compared hold something.
    EXPECT_GT(pages, 20);
    EXPECT_GT(withRows, pages / 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PagesShownAgain);

} // namespace
