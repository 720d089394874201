#include "RowsReadBeside.h"

#include "DbError.h"

#include <atomic>

namespace {

QString ownConnectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("CN1-rows-%1").arg(++next);
}

// Reads the batches after `last` until one comes empty or the rows are stopped.
void readBatches(const ConnectionSettings &settings, const QList<GridColumn> &columns,
                 const std::function<ReportQuery(const QSqlRecord &last)> &after,
                 QSqlRecord last, GrowingRows &rows)
{
    try {
        Database own(ownConnectionName());
        own.open(settings);
        while (!rows.isStopped()) {
            const ReportQuery batch = after(last);
            SqlGridModel::ReadRows read = SqlGridModel::read(columns, own, batch.sql, batch.binds);
            if (read.rows.isEmpty())
                break;
            last = read.rows.last();
            rows.append(read.rows);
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
    m_thread = std::thread([settings = db.settings(), columns = grid.columns(),
                            after = std::move(after), last = shown.last(), rows = m_rows] {
        readBatches(settings, columns, after, last, *rows);
    });
}

RowsReadBeside::~RowsReadBeside()
{
    m_rows->stop();
    if (m_thread.joinable())
        m_thread.join();
}
