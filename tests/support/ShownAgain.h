#pragma once

#include "ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The page's children of the kind that are shown with it: a hidden one (the progress strip's
// caption while no work runs) holds what the last work left in it, not what the page shows.
template <typename Widget> QList<const Widget *> shownChildren(const QWidget &page)
{
    QList<const Widget *> shown;
    for (const Widget *child : page.findChildren<Widget *>())
        if (child->isVisibleTo(&page))
            shown << child;
    return shown;
}

// What a page shows, a line each: each grid's titles and the cells of the rows it holds, each
// label's text and each status bar's message, named.
inline std::string shownOn(const QWidget &page)
{
    QStringList shown;
    for (const QTableView *grid : shownChildren<QTableView>(page)) {
        const QAbstractItemModel *model = grid->model();
        if (!model)
            continue;
        shown << grid->objectName() + u" rows "_qs + QString::number(model->rowCount());
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            shown << cells.join(u'|');
        }
    }
    for (const QLabel *label : shownChildren<QLabel>(page))
        shown << label->objectName() + u": "_qs + label->text();
    for (const QStatusBar *bar : shownChildren<QStatusBar>(page))
        shown << bar->objectName() + u": "_qs + bar->currentMessage();
    return shown.join(u'\n').toStdString();
}

// Whether any grid of the page holds a row.
inline bool showsRows(const QWidget &page)
{
    for (const QTableView *grid : shownChildren<QTableView>(page))
        if (grid->model() && grid->model()->rowCount() > 0)
            return true;
    return false;
}

// Shows the page three times with `show` and expects the second and third showing to equal
// the first, with no error told on the way. Returns whether the first showed rows.
inline bool expectShownAlike(const QWidget &page, const std::function<void()> &show,
                             ScriptedDialogs &dialogs)
{
    dialogs.clear();
    show();
    const std::string first = shownOn(page);
    const bool rows = showsRows(page);
    for (const char *again : {"second", "third"}) {
        SCOPED_TRACE(again);
        show();
        EXPECT_EQ(shownOn(page), first);
    }
    for (const QString &told : dialogs.shown())
        EXPECT_FALSE(told.startsWith(u"error:"_qs)) << told.toStdString();
    return rows;
}

// The period the pages are shown over: each pair of date edits side by side (a page's from and
// to) gets from and to, a lone one the day.
struct ShownPeriod {
    QDate from, to, day;
};

// The tab page the button is on, made current with every tab around it; the window when the
// button is on no tab.
inline QWidget *pageOf(QPushButton *button, QWidget *window)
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

inline void setPeriods(QWidget &page, const ShownPeriod &period)
{
    const QList<QDateEdit *> edits = page.findChildren<QDateEdit *>();
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const bool paired =
            i + 1 < edits.size() && edits[i + 1]->parentWidget() == edits[i]->parentWidget();
        if (!paired) {
            edits[i]->setDate(period.day);
            continue;
        }
        edits[i]->setDate(period.from);
        edits[++i]->setDate(period.to);
    }
}

// How many pages a window showed, and how many of them first showed rows.
struct PagesShown {
    int pages = 0;
    int withRows = 0;
};

// Each "Tampil" and "Refresh" of the window pressed three times on its page, over the period,
// as expectShownAlike expects.
inline PagesShown expectEveryPageShownAlike(QWidget &window, const ShownPeriod &period,
                                            ScriptedDialogs &dialogs)
{
    PagesShown shown;
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString text = button->text().remove(u'&');
        if (text != u"Tampil"_qs && text != u"Refresh"_qs)
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        QWidget *page = pageOf(button, &window);
        setPeriods(*page, period);
        ++shown.pages;
        shown.withRows += expectShownAlike(
            *page, [button] { button->click(); }, dialogs);
    }
    return shown;
}
