/*
 * Measures the longest gap between turns of an event loop with a timer that restarts a clock on
 * each tick. The idle variant runs the same measure on a thread whose loop only checks a stop
 * flag.
 */
#include "LongestBlock.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace {

constexpr int BlockTickMs = 5;

} // namespace

LongestBlock::LongestBlock()
{
    QObject::connect(&m_tick, &QTimer::timeout,
                     [this] { m_longest = std::max(m_longest, m_since.restart()); });
    m_since.start();
    m_tick.start(BlockTickMs);
}

qint64 LongestBlock::ms() const
{
    // The gap still open counts too, so a block that has not ended yet is not missed.
    return std::max(m_longest, m_since.elapsed());
}

IdleThreadBlock::IdleThreadBlock()
    : m_thread(QThread::create([this] {
          QEventLoop loop;
          const LongestBlock block;
          QTimer asked;
          QObject::connect(&asked, &QTimer::timeout, [&] {
              if (m_stop)
                  loop.quit();
          });
          asked.start(BlockTickMs);
          loop.exec();
          m_ms = block.ms();
      }))
{
    m_thread->start();
}

IdleThreadBlock::~IdleThreadBlock()
{
    stop();
}

qint64 IdleThreadBlock::stop()
{
    m_stop = true;
    m_thread->wait();
    return m_ms;
}
