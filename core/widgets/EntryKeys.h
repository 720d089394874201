#pragma once

#include <QKeySequence>

#include <functional>

class QLineEdit;
class QWidget;

// A key of the whole window: it acts wherever the focus is in the window, unless the
// focused field uses the key itself.
void addWindowKey(QWidget *window, const QKeySequence &key, std::function<void()> action);

// Esc closes the window, as it closes a dialog.
void closeOnEscape(QWidget *window);

// The keys a document entry window shares with the others.
struct EntryKeys {
    std::function<void(int)> lineChoice; // F1 to F5: the current line's first to fifth choice
    std::function<void()> partnerList;   // F6
    std::function<void()> itemList;      // F7
    std::function<void()> save;          // F9
    QLineEdit *itemCode;                 // Esc empties it and focuses it, ready for a scan
};

// Gives the window its entry keys; End closes it.
void addEntryKeys(QWidget *window, const EntryKeys &keys);
