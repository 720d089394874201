#include "RowsReadBeside.h"

#include "DbError.h"

#include <atomic>

namespace {

QString ownConnectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("CN1-rows-%1").arg(++next);
}

// Reads the rest until its last row is in or the rows are stopped.
void readRest(const ConnectionSettings &settings, const QList<GridColumn> &columns,
              const ReportQuery &rest, GrowingRows &rows)
{
    try {
        Database own(ownConnectionName());
        own.open(settings);
        if (!rows.isStopped()) {
            SqlGridModel::readInChunks(columns, own, rest.sql, rest.binds, PrintChunkRows,
                                       [&rows](SqlGridModel::ReadRows chunk) {
                                           if (!chunk.rows.isEmpty())
                                               rows.append(chunk.rows);
                                           return !rows.isStopped();
                                       });
        }
        rows.finish();
    } catch (const DbError &e) {
        rows.fail(e.message());
    }
}

} // namespace

RowsReadBeside::RowsReadBeside(const Database &db, const SqlGridModel &grid,
                               std::function<ReportQuery(const QSqlRecord &last)> after,
                               qsizetype expected)
    : m_rows(std::make_shared<GrowingRows>(expected))
{
    const RowStore shown = grid.allRows();
    m_rows->append(shown);
    if (shown.isEmpty()) {
        m_rows->finish();
        return;
    }
    m_thread =
        std::thread([settings = db.settings(), columns = grid.columns(), rest = after(shown.last()),
                     rows = m_rows] { readRest(settings, columns, rest, *rows); });
}

RowsReadBeside::~RowsReadBeside()
{
    m_rows->stop();
    if (m_thread.joinable())
        m_thread.join();
}
