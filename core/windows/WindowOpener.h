#pragma once

#include "SaveCheck.h"
#include "StationRegistry.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Opens the main window's windows and keeps track of them, so that logout can close them.
// A window that holds unsaved lines asks in its own closeEvent and ignores the event to
// stay open.
class WindowOpener : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    // entryWindowOpened is set once the first entry window opens.
    WindowOpener(QMdiArea *panel, bool &entryWindowOpened, QObject *parent = nullptr);
    ~WindowOpener() override;

    // The key names the kind of child window; the window's saves need the right given.
    // Returns the window shown, or nullptr for a modal one, which is gone when this returns,
    // and for a factory that made none.
    QWidget *open(const QString &key, OpenWay way, const Factory &create,
                  const SaveRight &right = {});
    // Asks every open window to close, the separate windows first; stops and returns
    // false at the first that stays open.
    bool closeAll();

Q_SIGNALS:
    // A document page is about to come to the front of the panel.
    void childShowing();

private:
    QWidget *showChild(const QString &key, const Factory &create, const SaveRight &right);
    void hidePanelWhenEmpty(QObject *closing);

    QMdiArea *m_panel;
    bool &m_entryWindowOpened;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
    QList<QPointer<QWidget>> m_windows;
};
