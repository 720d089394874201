#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest time between two turns of the window's event loop while it lives: a timer on
// the window's thread, ticking every few ms, notes the widest gap.
class LongestBlock {
public:
    LongestBlock();
    qint64 ms() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
