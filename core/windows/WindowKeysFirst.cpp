#include "WindowKeysFirst.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcutEvent>

namespace {

// The tab window of the area that holds the focus, if any.
QMdiSubWindow *windowWithFocus(const QMdiArea *area)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mdiArea() == area ? sub : nullptr;
    }
    return nullptr;
}

// The buttons of the window that a user can press with the key.
QList<QAbstractButton *> buttonsWithKey(const QWidget *window, const QKeySequence &key)
{
    QList<QAbstractButton *> found;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key)
            found << b;
    }
    return found;
}

} // namespace

WindowKeysFirst::WindowKeysFirst(QMdiArea *area) : QObject(area), m_area(area)
{
    qApp->installEventFilter(this);
}

// Qt treats a key held by a ribbon tab and by a button of the window as ambiguous and only
// switches the tab or moves the focus; the window's button wins instead.
bool WindowKeysFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    auto *shortcut = static_cast<QShortcutEvent *>(event);
    if (!shortcut->isAmbiguous())
        return false;
    QMdiSubWindow *window = windowWithFocus(m_area);
    if (!window)
        return false;
    const QList<QAbstractButton *> own = buttonsWithKey(window, shortcut->key());
    if (own.isEmpty())
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    const bool inWindow = target && window->isAncestorOf(target);
    if (own.size() == 1)
        own.first()->animateClick();
    else if (inWindow)
        return false; // buttons of the window share the key: Qt moves the focus among them
    else
        own.first()->setFocus(Qt::ShortcutFocusReason);
    return true;
}
