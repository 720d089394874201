/*
 * Drives shown widgets from the keyboard as a user would, sending keys to whatever has the focus,
 * and gathers Qt's warnings while an EditorWarnings lives. The gathering uses file-scope state:
 * the constructor clears the list and installs a handler that records warnings and passes every
 * message on to the handler before it, which the destructor puts back.
 */
#include "Keyboard.h"

#include <QAbstractItemView>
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
    // Every message still reaches the handler before, so output is unchanged.
    previous(type, context, text);
}

} // namespace

EditorWarnings::EditorWarnings()
{
    // The list is shared by every instance and cleared here, so it holds warnings since the latest
    // construction.
    collected.clear();
    previous = qInstallMessageHandler(collect);
}

EditorWarnings::~EditorWarnings()
{
    qInstallMessageHandler(previous);
}

QStringList EditorWarnings::lostEditors() const
{
    // Warnings naming commitData are those a view gives for an editor it has closed.
    return collected.filter(u"commitData"_qs);
}

void showActive(QWidget *window)
{
    window->show();
    // setActiveWindow takes the top-level window, so a child passed in activates its window.
    QApplication::setActiveWindow(window->window());
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void pressEnter()
{
    QWidget *target = focused();
    // ASSERT_* returns from this helper only; the test goes on after the failure is recorded.
    ASSERT_TRUE(target) << "no widget has the focus";
    QTest::keyClick(target, Qt::Key_Return);
}

void typeKeys(const QString &text)
{
    QWidget *target = focused();
    ASSERT_TRUE(target) << "no widget has the focus";
    QTest::keyClicks(target, text);
}

void typeIntoFirstCell(QAbstractItemView *grid, const QString &text)
{
    ASSERT_TRUE(grid);
    const QAbstractItemModel *model = grid->model();
    ASSERT_GT(model->rowCount(), 0);
    QModelIndex cell;
    // Row 0, column by column, stopping at the first editable cell.
    for (int c = 0; c < model->columnCount() && !cell.isValid(); ++c) {
        const QModelIndex at = model->index(0, c);
        if (at.flags().testFlag(Qt::ItemIsEditable))
            cell = at;
    }
    ASSERT_TRUE(cell.isValid()) << "no editable cell";
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The editor takes the focus when edit opens it, so the focus widget should be it, inside the
    // grid.
    QWidget *editor = focused();
    ASSERT_TRUE(editor && editor != grid && grid->isAncestorOf(editor)) << "no editor opened";
    QTest::keyClicks(editor, text);
}
