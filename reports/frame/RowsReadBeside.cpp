/*
 * Gives a print the grid's held rows at once in a shared GrowingRows, then reads the view's rows
 * after the last of them beside the window, appending each chunk and ending in finish or fail. The
 * destructor stops the rows, so the next chunk's callback returns false and the read ends there.
 */
#include "RowsReadBeside.h"

#include "BesideReaders.h"
#include "DbError.h"

RowsReadBeside::RowsReadBeside(const Database &db, const SqlGridModel &grid,
                               std::function<ReportQuery(const QSqlRecord &last)> after,
                               qsizetype expected)
    : m_rows(std::make_shared<GrowingRows>(expected))
{
    const RowStore shown = grid.allRows();
    m_rows->append(shown);
    // An empty grid has no last row to continue after, so the rows are finished at once and
    // nothing is read beside.
    if (shown.isEmpty()) {
        m_rows->finish();
        return;
    }
    // Until its last row is in or the rows are stopped.
    m_reading = true;
    runBeside(
        db,
        [columns = grid.columns(), rest = after(shown.last()), rows = m_rows](Database &own) {
            if (rows->isStopped())
                return;
            SqlGridModel::readInChunks(columns, own, rest.sql, rest.binds, PrintChunkRows,
                                       [&rows](SqlGridModel::ReadRows chunk) {
                                           if (!chunk.rows.isEmpty())
                                               rows->append(chunk.rows);
                                           return !rows->isStopped();
                                       });
        },
        [rows = m_rows](std::exception_ptr failure) {
            if (!failure) {
                rows->finish();
                return;
            }
            try {
                std::rethrow_exception(failure);
            } catch (const DbError &e) {
                rows->fail(e.message());
            }
        });
}

RowsReadBeside::~RowsReadBeside()
{
    m_rows->stop();
    if (m_reading)
        leaveStoppedWork();
}
