#pragma once

#include "GrowingRows.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <atomic>
#include <memory>
#include <thread>

// Rows a print's read hands to the layout at a time, and between which it can be stopped.
constexpr int PrintChunkRows = 2000;

// The rows of a grid for a print that lays out its first pages while the rest are read: the
// rows the grid holds at once, then the view's rows after its last row, one statement read on
// a connection of its own to the grid's database, in a thread, handed over a chunk at a time.
// Going, it stops the read; a statement still under way ends on its own, the window not
// waiting for it.
class RowsReadBeside {
public:
    // after: the view's rows after a row, in its order. expected: the rows the page counted
    // for its footer.
    RowsReadBeside(const Database &db, const SqlGridModel &grid,
                   std::function<ReportQuery(const QSqlRecord &last)> after, qsizetype expected);
    ~RowsReadBeside();
    RowsReadBeside(const RowsReadBeside &) = delete;
    RowsReadBeside &operator=(const RowsReadBeside &) = delete;

    const std::shared_ptr<GrowingRows> &rows() const { return m_rows; }

private:
    std::shared_ptr<GrowingRows> m_rows;
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_ended = std::make_shared<std::atomic<bool>>(false);
};
