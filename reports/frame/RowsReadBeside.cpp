#include "RowsReadBeside.h"

#include "DbError.h"

#include <QCoreApplication>

#include <vector>

namespace {

// Reads stopped in the middle of their statement (a month's sort can take seconds) end on
// their own connection: the window does not wait for them; the application does before it
// goes. The window's thread only.
class LeftReads {
public:
    static void leave(std::thread thread, std::shared_ptr<std::atomic<bool>> ended)
    {
        std::vector<Left> &reads = instance().m_reads;
        std::erase_if(reads, [](Left &read) {
            if (!*read.ended)
                return false;
            read.thread.join();
            return true;
        });
        reads.push_back({std::move(thread), std::move(ended)});
    }

private:
    struct Left {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    static LeftReads &instance()
    {
        static LeftReads *left = [] {
            qAddPostRoutine(&LeftReads::joinAll);
            return new LeftReads;
        }();
        return *left;
    }

    static void joinAll()
    {
        for (Left &read : instance().m_reads)
            read.thread.join();
        instance().m_reads.clear();
    }

    std::vector<Left> m_reads;
};

// Reads the rest until its last row is in or the rows are stopped.
void readRest(const ConnectionSettings &settings, const QList<GridColumn> &columns,
              const ReportQuery &rest, GrowingRows &rows)
{
    try {
        Database own(ownConnectionName(QStringLiteral("rows")));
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
    m_thread = std::thread([settings = db.settings(), columns = grid.columns(),
                            rest = after(shown.last()), rows = m_rows, ended = m_ended] {
        readRest(settings, columns, rest, *rows);
        *ended = true;
    });
}

RowsReadBeside::~RowsReadBeside()
{
    m_rows->stop();
    if (m_thread.joinable())
        LeftReads::leave(std::move(m_thread), m_ended);
}
