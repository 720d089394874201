#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QWidget;

// Gives the field the focus with its whole text selected, as Tab does, so that typing
// replaces what it holds.
void focusField(QWidget *field);

// What Enter does in a window. On a field of the order it moves to the next field that can
// take the focus, selecting its text, or runs the field's own action; on a focused button it
// presses that button. The key is used up there, so it never also reaches a default button,
// a second handler, or the window under a message box that the action opened. In a dialog
// no button is the default one: Enter belongs to the fields. A memo in the order keeps Enter
// for its new lines.
class EnterOrder final : public QObject {
public:
    using Action = std::function<void()>;

    // The fields in the order Enter walks them; the order lives as long as the window.
    EnterOrder(QWidget *window, const QList<QWidget *> &fields);
    // The window's input fields (edits, lists, date and number boxes, ticks) as its Tab
    // order has them when called, for windows whose fields have no order of their own.
    static EnterOrder *followingTabOrder(QWidget *window);

    // Enter on the field (in the order or not) runs the action instead of moving on.
    EnterOrder &onEnter(QWidget *field, Action action);
    // Focuses the first field after from that can take the focus; false when none is left.
    bool moveOn(QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *field);
    void enterOn(QWidget *field);

    QWidget *m_window;
    QList<QWidget *> m_fields;
    QHash<QObject *, QWidget *> m_fieldOf; // a field and its inner edit -> the field
    QHash<QWidget *, Action> m_actions;
};
