#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <memory>

class QThread;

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

// The same measure on a thread of its own that does nothing else, beside the window's: what
// the machine's load alone keeps a thread waiting.
class IdleThreadBlock {
public:
    IdleThreadBlock();
    ~IdleThreadBlock();
    // Ends the measure and gives the longest wait.
    qint64 stop();

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    qint64 m_ms = 0;
};
