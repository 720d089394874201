#pragma once

#include "RowStore.h"

#include <QString>
#include <QVariant>

#include <condition_variable>
#include <mutex>
#include <vector>

// The rows of a report still being read: a reader appends them a batch at a time on its
// thread while the layout reads them on another, waiting only for a row not read yet, or for
// the last where it needs every row (a count, a sum). Stopping wakes both: the reader reads no
// more and a layout waiting throws ReportCancelled; a failed read throws ReportError there.
class GrowingRows {
public:
    // expected: the rows the reader expects (a count read before), what the layout sizes its
    // page count and progress by until the last row is in.
    explicit GrowingRows(qsizetype expected = 0) : m_expected(expected) {}
    GrowingRows(const GrowingRows &) = delete;
    GrowingRows &operator=(const GrowingRows &) = delete;

    // The reader's side. Rows come in order, each batch with the fields of the first.
    void append(const RowStore &rows);
    void finish();
    void fail(const QString &message);
    bool isStopped() const;

    // The layout's side.
    void stop();
    // Waits until the row is read or the read ended: whether the report has it.
    bool hasRow(qsizetype row) const;
    // Waits for the last row.
    qsizetype count() const;
    // The rows expected, or read so far where more came; no waiting.
    qsizetype expected() const;
    // Waits for the row; an invalid value past the last.
    QVariant value(qsizetype row, int column) const;

private:
    // Waits, with the lock held, until the row is in or the read ended.
    void waitFor(std::unique_lock<std::mutex> &lock, qsizetype row) const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<RowStore> m_batches;
    std::vector<qsizetype> m_ends; // the row after each batch's last
    qsizetype m_expected;
    bool m_done = false;
    bool m_stopped = false;
    QString m_failure;
};
