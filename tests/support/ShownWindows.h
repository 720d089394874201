#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

// The top-level windows of type W on screen, in the order Qt lists them.
template <typename W> QList<W *> shownWindows()
{
    QList<W *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<W *>(w); window && window->isVisible())
            shown << window;
    return shown;
}

// The last of them, or null when none is shown.
template <typename W> W *shownWindow()
{
    const QList<W *> shown = shownWindows<W>();
    return shown.isEmpty() ? nullptr : shown.last();
}
