/*
 * Runs pole display writes on a worker thread. show parks the text as the single waiting request,
 * replacing one not yet taken, and the worker takes it under the mutex and writes it after
 * unlocking.
 */
#include "BackgroundPoleDisplay.h"

#include "PoleDisplay.h"

#include <QThread>

BackgroundPoleDisplay::BackgroundPoleDisplay() : m_thread(QThread::create([this] { run(); }))
{
    m_thread->start();
}

BackgroundPoleDisplay::~BackgroundPoleDisplay()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread->wait();
}

void BackgroundPoleDisplay::show(const QStringList &portNames, const QString &text)
{
    // The text is recorded even when no ports are given, so the same text sent later with ports is
    // not written.
    if (text == m_lastText)
        return;
    m_lastText = text;
    if (portNames.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_waiting = Request{portNames, text};
    }
    m_wake.notify_one();
}

void BackgroundPoleDisplay::run()
{
    // The serial port belongs to this thread: made, used and closed here.
    PoleDisplay display;
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
        if (!m_waiting)
            return;
        const Request request = std::move(*m_waiting);
        m_waiting.reset();
        lock.unlock();
        display.show(request.portNames, request.text);
    }
}
