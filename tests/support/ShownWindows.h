#pragma once

#include "BusyMachine.h"

#include <QApplication>
#include <QList>
#include <QTest>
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

// Another program's window takes the focus, then goes: no window of the program is active.
// False when the machine did not get there within a busy machine's time.
inline bool leaveNoWindowActive()
{
    {
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        if (!QTest::qWaitForWindowActive(&elsewhere, BusyMachineMs))
            return false;
    }
    return QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, BusyMachineMs);
}
