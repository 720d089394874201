#pragma once

#include "GrowingRows.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <memory>
#include <thread>

// Documents or items in each batch a print reads after the grid's rows: a few thousand lines,
// each batch sorted alone, where the whole period's statement sorts every line before its first.
constexpr int PrintBatchRows = 2000;

// The rows of a grid read a batch at a time, for a print that lays out its first pages while
// the rest are read: the rows the grid holds at once, then the batches after its last row,
// read one after another on a connection of its own to the grid's database, in a thread.
// Going, it stops the read and waits for the batch under way.
class RowsReadBeside {
public:
    // expected: the rows the page counted for its footer.
    RowsReadBeside(const Database &db, const SqlGridModel &grid,
                   std::function<ReportQuery(const QSqlRecord &last)> after, qsizetype expected);
    ~RowsReadBeside();
    RowsReadBeside(const RowsReadBeside &) = delete;
    RowsReadBeside &operator=(const RowsReadBeside &) = delete;

    const std::shared_ptr<GrowingRows> &rows() const { return m_rows; }

private:
    std::shared_ptr<GrowingRows> m_rows;
    std::thread m_thread;
};
