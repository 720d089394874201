#pragma once

#include "ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What a page shows, a line each: each grid's titles and the cells of the rows it holds, each
// label's text and each status bar's message, named.
inline std::string shownOn(const QWidget &page)
{
    QStringList shown;
    for (const QTableView *grid : page.findChildren<QTableView *>()) {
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
    for (const QLabel *label : page.findChildren<QLabel *>())
        shown << label->objectName() + u": "_qs + label->text();
    for (const QStatusBar *bar : page.findChildren<QStatusBar *>())
        shown << bar->objectName() + u": "_qs + bar->currentMessage();
    return shown.join(u'\n').toStdString();
}

// Whether any grid of the page holds a row.
inline bool showsRows(const QWidget &page)
{
    for (const QTableView *grid : page.findChildren<QTableView *>())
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
