#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

// Typing on a shown window, as a user does: keys go to the widget that has the focus.

// Shows the window and makes it the active one, so that it takes the keys.
void showActive(QWidget *window);
// The widget the keys go to.
QWidget *focused();
void pressEnter();
void typeKeys(const QString &text);
// Opens the first editable cell of the grid's first line and types into it, leaving the
// editor open with the focus; the grid's window must be shown and active.
void typeIntoFirstCell(QAbstractItemView *grid, const QString &text);

// Listens to Qt's warnings while it lives: a grid that hands its view an editor the view has
// already closed, and whose text may be lost, says so only there.
class EditorWarnings {
public:
    EditorWarnings();
    ~EditorWarnings();
    EditorWarnings(const EditorWarnings &) = delete;
    EditorWarnings &operator=(const EditorWarnings &) = delete;

    // "QAbstractItemView::commitData called with an editor that does not belong to this view".
    QStringList lostEditors() const;
};
