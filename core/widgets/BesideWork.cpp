#include "BesideWork.h"

#include "BesideReaders.h"
#include "Database.h"
#include "ProgressBeside.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

constexpr int BusyAfterMs = 500;

// One read, shared by the window and its reader: a stopped read's work may end after the
// window went on.
struct Read {
    WorkProgress progress;
    std::exception_ptr failure; // the window's thread, with finished
    bool finished = false;         // the window's thread
    QEventLoop *waiting = nullptr; // the window's thread: readBeside's loop while it waits
};

} // namespace

bool readBeside(QWidget *from, const Database &db, std::function<void(Database &own)> work)
{
    return readBeside(from, db, QStringLiteral("Sedang membaca data, mohon tunggu..."),
                      [work = std::move(work)](Database &own, WorkProgress &) { work(own); });
}

bool readBeside(QWidget *from, const Database &db, const QString &caption,
                std::function<void(Database &own, WorkProgress &progress)> work)
{
    static bool waiting = false; // the window's thread
    if (waiting)
        return false;
    waiting = true;
    const auto done = qScopeGuard([] { waiting = false; });
    auto read = std::make_shared<Read>();
    QEventLoop loop;
    read->waiting = &loop;
    const auto notWaiting = qScopeGuard([&read] { read->waiting = nullptr; });
    runBeside(
        db, [read, work = std::move(work)](Database &own) { work(own, read->progress); },
        [read](std::exception_ptr failure) {
            QMetaObject::invokeMethod(
                qApp,
                [read, failure] {
                    read->failure = failure;
                    read->finished = true;
                    if (read->waiting)
                        read->waiting->quit();
                },
                Qt::QueuedConnection);
        });

    // Keys wait for a short read; past it the box holds them, with "Batal".
    std::unique_ptr<ProgressShown> shown;
    bool stopped = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown) {
            shown = std::make_unique<ProgressShown>(from, caption);
            tick.start(ProgressTickMs);
        }
        const qint64 total = read->progress.total();
        stopped = total > 0 ? !shown->step(read->progress.done(), total) : !shown->busy();
        loop.quit();
    });
    tick.start(BusyAfterMs);
    while (!read->finished && !stopped)
        loop.exec(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (!read->finished) {
        read->progress.cancel();
        leaveStoppedWork();
        return false;
    }
    if (read->failure)
        std::rethrow_exception(read->failure);
    return true;
}
