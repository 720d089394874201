#include "ReportsFixture.h"
#include "ReportsRegistration.h"
#include "ShownAgain.h"
#include "StationRegistry.h"
#include "StopBeside.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// A year of whole months: under MariaDB the pages read the summary's month rows. A page with
// one date shows a day of the fixture's sales.
const ShownPeriod Year{QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 3, 10)};

// What a window needs before its pages show rows: the stock card an item.
const std::map<QString, std::function<void(QWidget &)>> &before()
{
    static const std::map<QString, std::function<void(QWidget &)>> needs{
        {u"BtnKartustok"_qs,
         [](QWidget &w) { w.findChild<QLineEdit *>(u"eKodebrg"_qs)->setText(u"K1"_qs); }},
    };
    return needs;
}

// The window made and shown, with what it needs before its pages show rows.
template <typename Window>
std::unique_ptr<QWidget> shownReady(const QString &name, const Window &window)
{
    std::unique_ptr<QWidget> made(window.create());
    made->show();
    if (const auto found = before().find(name); found != before().end())
        found->second(*made);
    return made;
}

class PagesShownAgain : public ItemHistoryFixture {};

// Every page of every report window, shown three times in one window over the year, shows
// the same rows and footers each time: a statement the window keeps prepared runs again.
TEST_P(PagesShownAgain, EveryPageShowsTheSameRowsEachTime)
{
    StationRegistry registry;
    registerReportWindows(registry);
    int pages = 0, withRows = 0;
    for (const auto &[name, window] : registry.windows()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QWidget> made = shownReady(name, window);
        const PagesShown shown = expectEveryPageShownAlike(*made, Year, dialog());
        pages += shown.pages;
        withRows += shown.withRows;
    }
    // The year shows rows on most pages: the showings compared hold something.
    EXPECT_GT(pages, 20);
    EXPECT_GT(withRows, pages / 2);
}

// Whether the page shows nothing read: no grid holds a row and no label or status bar a
// figure, each footer its caption alone.
bool showsNothingRead(const QWidget &page)
{
    static const QRegularExpression figure(u"\\d"_qs);
    QStringList texts;
    for (const QLabel *label : shownChildren<QLabel>(page))
        texts << label->text();
    for (const QStatusBar *bar : shownChildren<QStatusBar>(page))
        texts << bar->currentMessage();
    return !showsRows(page) && texts.filter(figure).isEmpty();
}

// Every page of every report window, read over the year, then read over another year with
// that read stopped (another read was under way): the page shows no row and no figure of the
// year read before, as one not read yet; a page that reads on the window's thread shows the
// other year's answer. The next read shows that answer.
TEST_P(PagesShownAgain, AStoppedReadShowsNoRowsOfTheReadBefore)
{
    StationRegistry registry;
    registerReportWindows(registry);
    const ShownPeriod other{QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 3, 10)};
    int emptied = 0;
    for (const auto &[name, window] : registry.windows()) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QWidget> made = shownReady(name, window);
        for (QPushButton *button : made->findChildren<QPushButton *>()) {
            const QString text = button->text().remove(u'&');
            if (text != u"Tampil"_qs && text != u"Refresh"_qs)
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            QWidget *page = pageOf(button, made.get());
            setPeriods(*page, Year);
            button->click();
            const bool rowsBefore = showsRows(*page);
            setPeriods(*page, other);
            whileAnotherReadRuns(page, db(), [button] { button->click(); });
            const std::string stopped = shownOn(*page);
            const bool nothing = showsNothingRead(*page);
            button->click();
            if (!nothing) {
                EXPECT_EQ(stopped, shownOn(*page));
            }
            emptied += nothing && rowsBefore;
        }
    }
    // Most pages read beside the window and showed rows before: the stop emptied them.
    EXPECT_GT(emptied, 20);
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PagesShownAgain);

} // namespace
