#include "ProgressBeside.h"

#include "ProgressStrip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int DialogAfterMs = 500;
constexpr int DialogSteps = 1000;

bool isWithin(const QObject *target, const QWidget *holder)
{
    const auto *widget = qobject_cast<const QWidget *>(target);
    return widget && holder && (widget == holder || holder->isAncestorOf(widget));
}

} // namespace

// Named, not anonymous: ProgressShown holds them.
namespace progressbeside {

// The windows whose input the work holds: its own and those shown when it began. Any other, opened
// since by a timer or a queued signal (a message, a question), is the user's to answer as ever:
// held, it could never be closed, and the work's end could never return from under it. So is
// a modal box already up that the work did not start from (work a timer began under it).
class WindowsBefore {
public:
    explicit WindowsBefore(const QWidget *from)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (isWithin(from, window) || (window->isVisible() && !window->isModal()))
                m_windows.emplace_back(window);
        }
    }

    // Not held: opened since the work began, or a box it began under.
    bool isNew(const QWidget *window) const
    {
        return window
               && std::none_of(m_windows.cbegin(), m_windows.cend(),
                               [window](const QPointer<QWidget> &w) { return w == window; });
    }
    // A modal window other than `own` that is not held shows: a modal progress shown after it
    // would block it.
    bool newModalShows(const QWidget *own) const
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget *w) {
            return w != own && w->isVisible() && w->isModal() && isNew(w);
        });
    }

private:
    std::vector<QPointer<QWidget>> m_windows;
};

// The strip of the window of `from`, or a progress dialog over `owner` (that window, or the
// window of work from no widget) where there is none. The dialog shows after a moment, but
// not over a message opened since the work began: it waits until that is answered.
class ShownProgress {
public:
    ShownProgress(QWidget *from, QWidget *owner, const QString &caption,
                  const WindowsBefore &before)
        : m_strip(ProgressStrip::of(from))
    {
        if (m_strip) {
            m_strip->begin(caption);
            return;
        }
        m_dialog = std::make_unique<QProgressDialog>(
            caption, QStringLiteral("Batal"), 0, DialogSteps, owner ? owner->window() : nullptr);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // Shown here, not by the dialog's own timer.
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setValue(0);
        m_since.start();
        QObject::connect(&m_showLater, &QTimer::timeout, [this, &before] {
            if (m_since.elapsed() < DialogAfterMs || before.newModalShows(m_dialog.get()))
                return;
            m_showLater.stop();
            m_dialog->show();
        });
        m_showLater.start(ProgressTickMs);
    }
    ~ShownProgress()
    {
        if (m_strip)
            m_strip->end();
    }

    // Shows done of total; false once the user stopped the work.
    bool step(qint64 done, qint64 total)
    {
        if (m_strip)
            return m_strip->step(done, total);
        m_dialog->setValue(total > 0 ? int(done * DialogSteps / total) : 0);
        return !m_dialog->wasCanceled();
    }
    bool busy()
    {
        if (m_strip)
            return m_strip->busy();
        m_dialog->setRange(0, 0);
        return !m_dialog->wasCanceled();
    }
    void cancel()
    {
        if (m_strip)
            m_strip->cancel();
        else
            m_dialog->cancel();
    }
    // Input to the strip or the dialog goes through: it holds "Batal".
    bool holds(const QObject *target) const
    {
        return isWithin(target, m_strip) || isWithin(target, m_dialog.get());
    }

private:
    ProgressStrip *m_strip;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_since;
    QTimer m_showLater;
};

// While it lives, keys and clicks reach only the progress shown and the windows opened since it
// began, Esc stops the work, no shortcut fires and the window of `from` stays open.
class InputHeld final : public QObject {
public:
    InputHeld(QWidget *from, ShownProgress &shown, const WindowsBefore &before)
        : m_from(from), m_shown(shown), m_before(before)
    {
        qApp->installEventFilter(this);
    }
    ~InputHeld() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (openedMeanwhile(target))
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken here, so the key reaches this filter and no shortcut sees it.
            event->accept();
            return !m_shown.holds(target);
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                m_shown.cancel();
                return true;
            }
            return blocks(target);
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return blocks(target);
        case QEvent::Close:
            // The window of `from`, or the main window holding it.
            if (!isWithin(m_from, qobject_cast<QWidget *>(target)))
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    // A window hands a key or a click on to the widget it is for, which is judged here in
    // turn: held at the window, a click would never reach "Batal".
    bool blocks(const QObject *target) const
    {
        return !target->isWindowType() && !m_shown.holds(target);
    }

    bool openedMeanwhile(const QObject *target) const
    {
        const auto *widget = qobject_cast<const QWidget *>(target);
        const QWidget *window = widget ? widget->window() : nullptr;
        return window && !m_shown.holds(window) && m_before.isNew(window);
    }

    QWidget *m_from;
    ShownProgress &m_shown;
    const WindowsBefore &m_before;
};

} // namespace progressbeside

struct ProgressShown::Parts {
    // The strip is only ever that of the window the work came from: a window that merely is
    // active has its own work to show there.
    Parts(QWidget *from, QWidget *owner, const QString &caption)
        : before(owner), shown(from, owner, caption, before), held(owner, shown, before)
    {
    }
    progressbeside::WindowsBefore before;
    progressbeside::ShownProgress shown;
    progressbeside::InputHeld held;
};

QWidget *windowOfWork()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

ProgressShown::ProgressShown(QWidget *from, const QString &caption)
    : m(std::make_unique<Parts>(from, from ? from : windowOfWork(), caption))
{
}

ProgressShown::~ProgressShown() = default;

bool ProgressShown::step(qint64 done, qint64 total)
{
    return m->shown.step(done, total);
}

bool ProgressShown::busy()
{
    return m->shown.busy();
}

bool runBesideWindow(const std::function<void(WorkProgress &)> &work,
                     const std::function<bool(const WorkProgress &)> &look)
{
    WorkProgress progress;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    const auto lookNow = [&] {
        if (!look(progress))
            progress.cancel();
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, lookNow);
    lookNow();
    tick.start(ProgressTickMs);
    thread->start();
    loop.exec();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
    return !progress.stopped();
}

bool runShowingProgress(QWidget *from, const QString &caption, ProgressKind kind,
                        const std::function<void(WorkProgress &)> &work)
{
    ProgressShown shown(from, caption);
    return runBesideWindow(work, [&shown, kind](const WorkProgress &progress) {
        return kind == ProgressKind::Figure ? shown.step(progress.done(), progress.total())
                                            : shown.busy();
    });
}
