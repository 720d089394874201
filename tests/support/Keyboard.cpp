#include "Keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window->window());
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void pressEnter()
{
    QWidget *target = focused();
    ASSERT_TRUE(target) << "no widget has the focus";
    QTest::keyClick(target, Qt::Key_Return);
}

void typeKeys(const QString &text)
{
    QWidget *target = focused();
    ASSERT_TRUE(target) << "no widget has the focus";
    QTest::keyClicks(target, text);
}
