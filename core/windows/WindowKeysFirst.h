#pragma once

#include <QObject>

class QMdiArea;

// Gives the window in front in the tab area its own Alt keys before the ribbon's: a key that
// one of its buttons holds presses that button, even where a ribbon tab holds the same letter.
class WindowKeysFirst : public QObject {
    Q_OBJECT
public:
    // Watches the application's shortcuts for as long as it lives.
    explicit WindowKeysFirst(QMdiArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiArea *m_area;
};
