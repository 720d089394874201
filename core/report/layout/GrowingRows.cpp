/*
 * Keeps the rows shared between a reader thread and a layout thread. Each append stores a batch
 * and the running row count after it, both under the mutex, then wakes every waiter. finish, fail
 * and stop set flags that end any wait. hasRow, count and value block in waitFor until their row
 * is in or the read has ended, and they throw when the read was stopped or failed.
 */
#include "GrowingRows.h"

#include "ReportError.h"

#include <algorithm>
#include <limits>

namespace {

qsizetype rowsIn(const std::vector<qsizetype> &ends)
{
    return ends.empty() ? 0 : ends.back();
}

} // namespace

void GrowingRows::append(const RowStore &rows)
{
    // An empty batch adds no rows, so it is neither stored nor signalled.
    if (rows.isEmpty())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_ends.push_back(rowsIn(m_ends) + rows.size());
        m_batches.push_back(rows);
    }
    // The notify comes after the lock is released, so a woken waiter can take the mutex at once.
    m_arrived.notify_all();
}

void GrowingRows::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_arrived.notify_all();
}

void GrowingRows::fail(const QString &message)
{
    {
        const std::lock_guard lock(m_mutex);
        m_failure = message;
        m_done = true;
    }
    m_arrived.notify_all();
}

bool GrowingRows::isStopped() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopped;
}

void GrowingRows::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_arrived.notify_all();
}

void GrowingRows::waitFor(std::unique_lock<std::mutex> &lock, qsizetype row) const
{
    m_arrived.wait(lock, [&] { return m_stopped || m_done || row < rowsIn(m_ends); });
    if (m_stopped)
        throw ReportCancelled();
    // Rows after a failure are not the report's: none of them is laid out.
    if (!m_failure.isEmpty())
        throw ReportError(m_failure);
}

bool GrowingRows::hasRow(qsizetype row) const
{
    std::unique_lock lock(m_mutex);
    waitFor(lock, row);
    return row < rowsIn(m_ends);
}

qsizetype GrowingRows::count() const
{
    std::unique_lock lock(m_mutex);
    // No row reaches the maximum, so this waits until finish, fail or stop.
    waitFor(lock, std::numeric_limits<qsizetype>::max());
    return rowsIn(m_ends);
}

qsizetype GrowingRows::expected() const
{
    const std::lock_guard lock(m_mutex);
    // Once the read is done, the count read so far is exact and replaces the estimate.
    return m_done ? rowsIn(m_ends) : std::max(m_expected, rowsIn(m_ends));
}

QVariant GrowingRows::value(qsizetype row, int column) const
{
    if (row < 0)
        return {};
    std::unique_lock lock(m_mutex);
    waitFor(lock, row);
    // m_ends is ascending, so the first end above the row marks its batch. For example, with ends
    // {100, 250}, row 120 falls in batch 1, which starts at 100, so its local row is 20.
    const auto batch = std::upper_bound(m_ends.cbegin(), m_ends.cend(), row);
    if (batch == m_ends.cend())
        return {};
    const auto at = batch - m_ends.cbegin();
    const qsizetype start = at == 0 ? 0 : m_ends[size_t(at - 1)];
    return m_batches[size_t(at)].value(row - start, column);
}
