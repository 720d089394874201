/*
 * Adds window-wide shortcuts, each a QShortcut owned by the window and run in the window's
 * context, and on top of them the key set shared by the entry windows.
 */
#include "EntryKeys.h"

#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

void addWindowKey(QWidget *window, const QKeySequence &key, std::function<void()> action)
{
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

void closeOnEscape(QWidget *window)
{
    addWindowKey(window, Qt::Key_Escape, [window] { window->close(); });
}

void addEntryKeys(QWidget *window, const EntryKeys &keys)
{
    // The F keys have consecutive codes, so choice 1 maps to F1 and choice 5 to F5.
    for (int choice = 1; choice <= 5; ++choice)
        addWindowKey(window, QKeySequence(Qt::Key_F1 + choice - 1),
                     [lineChoice = keys.lineChoice, choice] { lineChoice(choice); });
    addWindowKey(window, Qt::Key_F6, keys.partnerList);
    addWindowKey(window, Qt::Key_F7, keys.itemList);
    addWindowKey(window, Qt::Key_F9, keys.save);
    addWindowKey(window, Qt::Key_End, [window] { window->close(); });
    // Esc does not close an entry window: it empties the item code and focuses it, and End closes
    // instead.
    addWindowKey(window, Qt::Key_Escape, [itemCode = keys.itemCode] {
        itemCode->clear();
        itemCode->setFocus();
    });
}
