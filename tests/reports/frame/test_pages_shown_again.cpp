#include "ReportsFixture.h"
#include "ReportsRegistration.h"
#include "ShownAgain.h"
#include "StationRegistry.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// A year of whole months: under MariaDB the pages read the summary's month rows. A page with
// one date shows a day of the fixture's sales.
const QDate YearFrom(2026, 1, 1), YearTo(2026, 12, 31), SalesDay(2026, 3, 10);

// The buttons that show a page's rows.
bool showsPage(const QPushButton *button)
{
    const QString text = button->text().remove(u'&');
    return text == u"Tampil"_qs || text == u"Refresh"_qs;
}

// The tab page the button is on, made current with every tab around it; the window when the
// button is on no tab.
QWidget *pageOf(QPushButton *button, QWidget *window)
{
    QWidget *page = window;
    for (QWidget *w = button; w != window; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr) {
            tabs->setCurrentWidget(w);
            if (page == window)
                page = w;
        }
    }
    return page;
}

// Each pair of date edits side by side (the page's from and to) gets the year, a lone one the
// day of the sales.
void setPeriods(QWidget &page)
{
    const QList<QDateEdit *> edits = page.findChildren<QDateEdit *>();
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const bool paired = i + 1 < edits.size()
                            && edits[i + 1]->parentWidget() == edits[i]->parentWidget();
        if (!paired) {
            edits[i]->setDate(SalesDay);
            continue;
        }
        edits[i]->setDate(YearFrom);
        edits[++i]->setDate(YearTo);
    }
}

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
        const std::unique_ptr<QWidget> made(window.create());
        made->show();
        if (const auto found = before.find(name); found != before.end())
            found->second(*made);
        for (QPushButton *button : made->findChildren<QPushButton *>()) {
            if (!showsPage(button))
                continue;
            SCOPED_TRACE((name + u' ' + button->objectName()).toStdString());
            QWidget *page = pageOf(button, made.get());
            setPeriods(*page);
            ++pages;
            withRows += expectShownAlike(*page, [button] { button->click(); }, dialog());
        }
    }
    // The year shows rows on most pages: the showings compared hold something.
    EXPECT_GT(pages, 20);
    EXPECT_GT(withRows, pages / 2);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PagesShownAgain);

} // namespace
