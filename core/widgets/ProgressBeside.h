#pragma once

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QWidget;

// How far work beside a window is, told by the work on its own thread and read by the window.
class WorkProgress {
public:
    // Names the part of the work now under way (a step of start-up); how far it is, not known
    // until it tells.
    void begin(const QString &part)
    {
        const QMutexLocker locked(&m_partLock);
        m_part = part;
        m_total = 0;
        m_done = 0;
    }
    QString part() const
    {
        const QMutexLocker locked(&m_partLock);
        return m_part;
    }
    // Records done of total; false once the user stopped the work.
    bool step(qint64 done, qint64 total)
    {
        m_done = done;
        m_total = total;
        return goOn();
    }
    // Whether the work may go on, for work that tells no figure (a tool asks between its
    // reads); false once the user stopped it.
    bool goOn()
    {
        if (!m_cancelled)
            return true;
        m_stopped = true;
        return false;
    }
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }
    void cancel() { m_cancelled = true; }
    // Whether the work was told to stop; a "Batal" after its last step came too late.
    bool stopped() const { return m_stopped; }

private:
    mutable QMutex m_partLock;
    QString m_part;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_stopped{false};
};

// How often the window looks at "Batal" and at how far work beside it is, in milliseconds.
inline constexpr int ProgressTickMs = 100;

// The window that work started from no widget of its own belongs to: the active one, or the
// main window while it shows and no window of the program is active (the program behind
// another's window).
QWidget *windowOfWork();

// How far work beside a window is, shown in that window's strip or, where it has none, in a
// progress dialog after a moment. While it lives, keys and clicks reach only the progress
// shown, Esc stops the work as "Batal" does, no shortcut fires and the window stays open.
// Without `from` it shows in a progress dialog over the window of windowOfWork(), which stays
// open meanwhile.
class ProgressShown {
public:
    ProgressShown(QWidget *from, const QString &caption);
    ~ProgressShown();
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;

    // Shows done of total; false once the user stopped the work.
    bool step(qint64 done, qint64 total);
    // Shows the work busy, how far not known; false once the user stopped it.
    bool busy();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

// What the progress of work beside a window shows: how far it is (the work tells a figure
// through step()), or only that it works (a tool that cannot tell).
enum class ProgressKind { Figure, None };

// The one runner of work beside the window: runs work that needs no window on a thread of its
// own while the window's thread goes on with its events (it paints, its timers fire, a message
// opened meanwhile is answered), calling `look` on the window's thread at once and every
// ProgressTickMs until the work ends; when `look` gives false the work is told to stop (its
// next step() or goOn() gives false). Returns false when the work was told to stop; an
// exception of the work is thrown here.
bool runBesideWindow(const std::function<void(WorkProgress &)> &work,
                     const std::function<bool(const WorkProgress &)> &look);

// Runs work that needs no window (a sheet written from plain values, a database tool) beside
// the window holding `from`. How far it is, or that it works, shows in that window's strip,
// or, where it has none, in a progress dialog after a moment. "Batal" or Esc stop it: the
// work's next step() or goOn() gives false and the work returns. Until it ends, other keys and
// clicks are ignored and the window does not close, so nothing starts it again or takes the
// window from under it. Returns false when the work was told to stop; an exception of the work
// is thrown here.
bool runShowingProgress(QWidget *from, const QString &caption, ProgressKind kind,
                        const std::function<void(WorkProgress &)> &work);
