#include "ToolBeside.h"

#include "ProgressBeside.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

void ToolBeside::run(const ToolWork &work)
{
    std::atomic<bool> goOn{true};
    std::atomic<bool> asked{false};
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work([&] {
                // A stop comes to the work only when it asks.
                asked = !goOn;
                return goOn.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    ProgressShown shown(QApplication::activeWindow(), m_caption);
    shown.busy();
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown.busy())
            goOn = false;
    });
    tick.start(ProgressTickMs);
    thread->start();
    loop.exec();
    thread->wait();
    m_stopped = asked;
    if (failure)
        std::rethrow_exception(failure);
}
