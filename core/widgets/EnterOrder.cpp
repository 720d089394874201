/*
 * Routes Enter through a window. One event filter sits on the window, on each watched field and on
 * each field's inner line edit. It maps the watched object back to its field, then runs that
 * field's action or focuses the next usable field in the list. Enter that reaches the window
 * clicks a focused push or tool button. On the window's Show it clears every default button, so
 * none takes Enter.
 */
#include "EnterOrder.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Keypad Enter carries the keypad modifier, so that bit is masked off; Shift+Enter or
    // Ctrl+Enter does not count as Enter.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

// The line edit inside a combo or a date or number box, which may get the keys itself.
QLineEdit *innerEdit(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    // A spin box's line edit is found among its children.
    if (qobject_cast<QAbstractSpinBox *>(field))
        return field->findChild<QLineEdit *>();
    return nullptr;
}

bool isInputField(const QWidget *w)
{
    // The edit inside a combo or spin box is not a field of its own: its owner is, and the edit is
    // reached through that owner.
    if (qobject_cast<const QLineEdit *>(w)) {
        const QObject *parent = w->parent();
        return !qobject_cast<const QComboBox *>(parent)
               && !qobject_cast<const QAbstractSpinBox *>(parent);
    }
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

} // namespace

void focusField(QWidget *field)
{
    // The Tab focus reason, as Tab gives it; the selection makes typing replace what the field
    // holds.
    field->setFocus(Qt::TabFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else if (QLineEdit *inner = innerEdit(field))
        inner->selectAll();
}

EnterOrder::EnterOrder(QWidget *window, const QList<QWidget *> &fields)
    : QObject(window), m_window(window)
{
    for (QWidget *field : fields) {
        m_fields << field;
        watch(field);
    }
    // The window is watched too, for its Show and for Enter on a focused button.
    window->installEventFilter(this);
    // Enter on a focused button presses it through this order, so no button is pressed by
    // the dialog as its default.
    if (qobject_cast<QDialog *>(window)) {
        for (QPushButton *button : window->findChildren<QPushButton *>())
            button->setAutoDefault(false);
    }
}

EnterOrder *EnterOrder::followingTabOrder(QWidget *window)
{
    QList<QWidget *> fields;
    // Walks the focus chain once round, back to the window, keeping each input field inside the
    // window the first time it comes.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && isInputField(w) && !fields.contains(w))
            fields << w;
        // A chain that cycles without coming back to the window would never end the walk; the
        // count bounds it.
        if (fields.size() > 10000)
            break;
    }
    return new EnterOrder(window, fields);
}

EnterOrder &EnterOrder::onEnter(QWidget *field, Action action)
{
    // A second action for the same field replaces the first; the field is watched even when it is
    // not in the order.
    m_actions.insert(field, std::move(action));
    watch(field);
    return *this;
}

bool EnterOrder::moveOn(QWidget *from)
{
    // indexOf gives -1 for a field not in the order, so i starts at 0 and the loop never runs:
    // false. From the last field, i starts at the size: false too.
    for (qsizetype i = m_fields.indexOf(from) + 1; i > 0 && i < m_fields.size(); ++i) {
        QWidget *next = m_fields[i];
        // Disabled or hidden fields and those refusing Tab focus are skipped: from field 2, with
        // field 3 disabled, field 4 gets the focus.
        if (next->isEnabled() && next->isVisibleTo(m_window)
            && (next->focusPolicy() & Qt::TabFocus)) {
            focusField(next);
            return true;
        }
    }
    return false;
}

void EnterOrder::watch(QWidget *field)
{
    // A memo takes Enter as a new line; the user leaves it with Tab.
    if (qobject_cast<QPlainTextEdit *>(field))
        return;
    // The field maps to itself and its inner edit to the field, so Enter in either is handled as
    // Enter on the field.
    m_fieldOf.insert(field, field);
    field->installEventFilter(this);
    if (QLineEdit *inner = innerEdit(field)) {
        m_fieldOf.insert(inner, field);
        inner->installEventFilter(this);
    }
}

void EnterOrder::enterOn(QWidget *field)
{
    const auto action = m_actions.constFind(field);
    if (action != m_actions.constEnd())
        (*action)();
    else
        moveOn(field);
}

bool EnterOrder::eventFilter(QObject *watched, QEvent *event)
{
    // Show is checked before the Enter test, as it is no key event.
    if (watched == m_window && event->type() == QEvent::Show) {
        // A button box makes its accept button the default when it is shown.
        for (QPushButton *button : m_window->findChildren<QPushButton *>())
            button->setDefault(false);
    }
    if (!isEnter(event))
        return QObject::eventFilter(watched, event);
    // Enter on a watched field is used up whether an action ran or not, even when moveOn found no
    // field left.
    if (QWidget *field = m_fieldOf.value(watched)) {
        enterOn(field);
        return true;
    }
    // Enter that reached the window itself clicks only a focused push or tool button; ticks and
    // radio buttons are left to Qt.
    if (watched == m_window) {
        QWidget *focus = m_window->focusWidget();
        auto *button = qobject_cast<QAbstractButton *>(focus);
        if (button && (qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus))) {
            button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
