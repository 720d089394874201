#include "ProgressBeside.h"

#include "ProgressStrip.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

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

// The window's strip, or a progress dialog where the window has none.
class ShownProgress {
public:
    ShownProgress(QWidget *from, const QString &caption) : m_strip(ProgressStrip::of(from))
    {
        if (m_strip) {
            m_strip->begin(caption);
            return;
        }
        m_dialog =
            std::make_unique<QProgressDialog>(caption, QStringLiteral("Batal"), 0, DialogSteps,
                                              from ? from->window() : QApplication::activeWindow());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(DialogAfterMs);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setValue(0);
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
};

// While it lives, keys and clicks reach only the progress shown, Esc stops the work, no
// shortcut fires and the window of `from` stays open.
class InputHeld final : public QObject {
public:
    InputHeld(QWidget *from, ShownProgress &shown) : m_from(from), m_shown(shown)
    {
        qApp->installEventFilter(this);
    }
    ~InputHeld() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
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

    QWidget *m_from;
    ShownProgress &m_shown;
};

} // namespace progressbeside

struct ProgressShown::Parts {
    Parts(QWidget *from, const QString &caption) : shown(from, caption), held(from, shown) {}
    progressbeside::ShownProgress shown;
    progressbeside::InputHeld held;
};

ProgressShown::ProgressShown(QWidget *from, const QString &caption)
    : m(std::make_unique<Parts>(from, caption))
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

bool runShowingProgress(QWidget *from, const QString &caption,
                        const std::function<void(WorkProgress &)> &work)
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
    ProgressShown shown(from, caption);
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown.step(progress.done(), progress.total()))
            progress.cancel();
    });
    tick.start(ProgressTickMs);
    thread->start();
    loop.exec();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
    return !progress.stopped();
}
