/*
 * Opens the main window's windows in one of four ways and keeps track of them for closeAll. Child
 * windows become subwindows of the panel, one per key; asking for a key that is still open brings
 * that window to the front. The panel appears with the first child and hides when the last one is
 * destroyed. Entry and plain windows are top-level, delete themselves on close and are tracked
 * through QPointer, so closed ones read as null. A modal dialog belongs to a unique_ptr and is
 * destroyed when exec returns.
 */
#include "WindowOpener.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

// Separate windows have no parent to centre on, so they open over the main window.
void centreOver(QWidget *window, const QWidget *main)
{
    // A window that was never given a size takes its size hint, so the centring below uses real
    // dimensions.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QRect frame(QPoint(), window->size());
    frame.moveCenter(main->frameGeometry().center());
    if (const QScreen *screen = main->screen()) {
        const QRect room = screen->availableGeometry();
        // The upper bound goes through max so it never falls below the lower bound when the window
        // is larger than the screen. Example: room from 0 to 1919 and width 2000 give an upper
        // bound of max(0, -81) = 0, so the left edge sits at 0.
        frame.moveLeft(std::clamp(frame.left(), room.left(),
                                  std::max(room.left(), room.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), room.top(),
                                 std::max(room.top(), room.bottom() - frame.height())));
    }
    window->move(frame.topLeft());
}

} // namespace

WindowOpener::WindowOpener(QMdiArea *panel, bool &entryWindowOpened, QObject *parent)
    : QObject(parent), m_panel(panel), m_entryWindowOpened(entryWindowOpened)
{
}

WindowOpener::~WindowOpener()
{
    // Separate windows have no parent; they go with the main window.
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        delete w.data();
}

QWidget *WindowOpener::open(const QString &key, OpenWay way, const Factory &create,
                            const SaveRight &right)
{
    switch (way) {
    case OpenWay::Child:
        return showChild(key, create, right);
    case OpenWay::Modal: {
        // A factory result that is not a QDialog is deleted without being shown. nullptr is
        // returned in both cases.
        std::unique_ptr<QWidget> window(create());
        if (auto *dialog = qobject_cast<QDialog *>(window.get())) {
            recordSaveRight(*dialog, right);
            centreOver(dialog, m_panel->window());
            dialog->exec();
        }
        return nullptr;
    }
    case OpenWay::Entry:
    case OpenWay::Plain: {
        QWidget *window = create();
        if (!window)
            return nullptr;
        if (way == OpenWay::Entry)
            m_entryWindowOpened = true;
        recordSaveRight(*window, right);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Entries of closed windows are pruned before each append, so the list doesn't grow with
        // windows that are gone.
        m_windows.removeAll(nullptr);
        m_windows.append(window);
        centreOver(window, m_panel->window());
        window->show();
        return window;
    }
    }
    return nullptr;
}

QWidget *WindowOpener::showChild(const QString &key, const Factory &create, const SaveRight &right)
{
    Q_EMIT childShowing();
    if (!m_panel->isVisible())
        m_panel->show();
    // Through the QPointer, a closed subwindow reads as null here and a new one is created under
    // the same key.
    QMdiSubWindow *sub = m_children.value(key);
    if (!sub) {
        QWidget *window = create();
        recordSaveRight(*window, right);
        sub = m_panel->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        connect(sub, &QObject::destroyed, this, &WindowOpener::hidePanelWhenEmpty);
        m_children.insert(key, sub);
        sub->show();
    }
    m_panel->setActiveSubWindow(sub);
    return sub->widget();
}

void WindowOpener::hidePanelWhenEmpty(QObject *closing)
{
    const QList<QMdiSubWindow *> open = m_panel->subWindowList();
    // When destroyed fires, the closing subwindow may still be in the list, so it is left out of
    // the count.
    const bool othersOpen =
        std::any_of(open.begin(), open.end(), [closing](QMdiSubWindow *s) { return s != closing; });
    if (!othersOpen)
        m_panel->hide();
}

bool WindowOpener::closeAll()
{
    for (const QPointer<QWidget> &w : std::as_const(m_windows)) {
        if (w && !w->close())
            return false;
    }
    // Subwindows are asked only after every separate window has agreed to close.
    for (QMdiSubWindow *sub : m_panel->subWindowList()) {
        if (!sub->close())
            return false;
    }
    return true;
}
