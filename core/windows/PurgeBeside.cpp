/*
 * Runs one purge on its own connection through runBeside. A Run is shared between the window and
 * the worker: the worker writes the group and progress, and the window reads them with step and
 * cancels with stop. The end is posted to the application's thread, where finished is set and
 * ended is called, then dropped.
 */
#include "PurgeBeside.h"

#include "BesideReaders.h"
#include "ProgressBeside.h"
#include "WriterHeld.h"

#include <QCoreApplication>

#include <atomic>
#include <utility>

struct PurgeBeside::Run {
    WorkProgress progress;
    std::atomic<int> group{-1}; // a PurgeGroup once one is under way
    bool finished = false;      // the window's thread
    Ended ended;                // the window's thread; dropped when nobody listens
};

PurgeBeside::~PurgeBeside()
{
    // Only the callback is cleared. The lambdas still hold Run, so the worker finishes and its
    // queued end finds nothing to call.
    if (m_run)
        m_run->ended = {};
}

bool PurgeBeside::start(const Database &db, Work work, Ended ended)
{
    if (isRunning())
        return false;
    auto run = std::make_shared<Run>();
    run->ended = std::move(ended);
    m_run = run;
    runBeside(
        db,
        [run, work = std::move(work)](Database &own) {
            // Under SQLite the purge's one transaction keeps the file's writer to its end.
            const SqliteWriterHeld held(
                own, QStringLiteral("Pemotongan data sedang berjalan di komputer ini. Simpan "
                                    "lagi setelah pemotongan selesai."));
            work(own, [&run](PurgeGroup group, qint64 done, qint64 total) {
                // The group is kept as an int in an atomic because it is written on the worker
                // thread and read by step; -1 means no group yet.
                run->group = int(group);
                return run->progress.step(done, total);
            });
        },
        [run](std::exception_ptr failure) {
            QMetaObject::invokeMethod(
                qApp,
                [run, failure] {
                    run->finished = true;
                    // The exchange empties ended before calling it, so it runs at most once and
                    // nothing it captured is kept.
                    if (const Ended ended = std::exchange(run->ended, {}))
                        ended(failure);
                },
                Qt::QueuedConnection);
        });
    return true;
}

bool PurgeBeside::isRunning() const
{
    return m_run && !m_run->finished;
}

PurgeBeside::Step PurgeBeside::step() const
{
    Step step;
    if (!m_run)
        return step;
    if (const int group = m_run->group; group >= 0)
        step.group = PurgeGroup(group);
    step.done = m_run->progress.done();
    step.total = m_run->progress.total();
    return step;
}

void PurgeBeside::stop()
{
    if (m_run)
        m_run->progress.cancel();
}
