/*
 * A 5 ms timer restarts a clock on each tick and keeps the longest gap; ms also counts the gap
 * still running.
 */
#include "LongestBlock.h"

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
    return std::max(m_longest, m_since.elapsed());
}
