#pragma once

#include "GrowingRows.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <memory>

// Rows a print's read hands to the layout at a time, and between which it can be stopped.
constexpr int PrintChunkRows = 2000;

// The rows of a grid for a print that lays out its first pages while the rest are read: the
// rows the grid holds at once, then the view's rows after its last row, one statement read
// beside the window (runBeside) and handed over a chunk at a time. Going, it stops the read;
// a statement still under way ends on its own, the window not waiting for it. The window's
// thread only.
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
    bool m_reading = false; // the rest is read beside
};
