/*
 * Runs the sales summary check on a worker thread with its own Database connection. When the check
 * ends, the result or the DbError's message is posted back to this object's thread, which clears
 * m_running and emits ended.
 */
#include "SummaryCheckBeside.h"

#include "DbError.h"

SummaryCheckBeside::SummaryCheckBeside(QObject *parent) : QObject(parent) {}

SummaryCheckBeside::~SummaryCheckBeside()
{
    stop();
}

void SummaryCheckBeside::start(const ConnectionSettings &settings)
{
    if (m_running)
        return;
    // Joins a thread whose check has finished but is still held, before it is replaced.
    stop(); // the thread of the last check, ended
    m_stop = false;
    m_running = true;
    m_thread.reset(QThread::create([this, settings] {
        SummaryCheck check;
        QString failure;
        try {
            Database own(ownConnectionName(QStringLiteral("summary-check")));
            own.open(settings);
            // The predicate is read between steps, so stop() takes effect at the next step.
            check = runDueSummaryCheck(own, [this](const QDate &) { return !m_stop; });
        } catch (const DbError &e) {
            failure = e.message();
        }
        // Queued, so m_running changes and ended is emitted on this object's thread, not the
        // worker's.
        QMetaObject::invokeMethod(
            this,
            [this, check, failure] {
                m_running = false;
                Q_EMIT ended(check, failure);
            },
            Qt::QueuedConnection);
    }));
    m_thread->start();
}

void SummaryCheckBeside::stop()
{
    if (!m_thread)
        return;
    m_stop = true;
    m_thread->wait();
    m_thread.reset();
    m_running = false;
}
