/*
 * Measures a window's title as its title bar would draw it.
 */
#include "TitleBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

int titleBarWidth(const QWidget &window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QString shown =
        window.windowTitle() + QStringLiteral(" \u2014 ") + QApplication::applicationDisplayName();
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The icon and three buttons are each taken as wide as the bar is high: a 20-pixel bar adds
    // 80.
    return QFontMetrics(bold).horizontalAdvance(shown) + 4 * bar;
}
