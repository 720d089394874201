#include "Keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QStringList collected;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        collected << text;
    previous(type, context, text);
}

} // namespace

EditorWarnings::EditorWarnings()
{
    collected.clear();
    previous = qInstallMessageHandler(collect);
}

EditorWarnings::~EditorWarnings()
{
    qInstallMessageHandler(previous);
}

QStringList EditorWarnings::lostEditors() const
{
    return collected.filter(u"commitData"_qs);
}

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
