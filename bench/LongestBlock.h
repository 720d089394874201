#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest time between two turns of the window's event loop while it lives: a timer on
// the thread that makes it, ticking every few milliseconds.
class LongestBlock {
public:
    LongestBlock();
    qint64 ms() const;

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
