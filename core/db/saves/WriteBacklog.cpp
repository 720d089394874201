#include "WriteBacklog.h"

#include "Database.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 LongestStepWaitMs = 1000;
// Near the mark the server flushes in haste and makes room within seconds; a wait longer than
// this would only stall the work.
constexpr qint64 LongestStatementWaitMs = 10'000;
constexpr unsigned long PauseMs = 20;
// The most of a rise between two looks a statement is taken to fill: more is others' burst beside,
// and a mark lowered further waits on the server's unhurried flushing (below three quarters, for
// the 15/16 mark) for its whole 10 s, or, below nothing, could never end its wait.
constexpr double MostRiseCounted = 3.0 / 16;

// Looks at the log until it is filled no more than `limit`, `longestMs` at most; gives the
// last look.
double waitUntilBelow(Database &db, const WriteBacklogReader &read, double share, double limit,
                      qint64 longestMs, const std::function<void()> &meanwhile)
{
    QElapsedTimer waited;
    waited.start();
    while (share > limit && waited.elapsed() < longestMs) {
        if (meanwhile)
            meanwhile();
        QThread::msleep(PauseMs);
        share = read(db);
    }
    return share;
}

} // namespace

double writeBacklogShare(Database &db)
{
    if (!db.dialect().isMySql())
        return -1;
    QSqlQuery status = db.exec(u"show global status like 'Innodb_checkpoint%age'"_qs);
    qint64 age = -1, most = -1;
    while (status.next()) {
        const QString name = status.value(0).toString();
        if (name.compare(u"Innodb_checkpoint_age"_qs, Qt::CaseInsensitive) == 0)
            age = status.value(1).toLongLong();
        else if (name.compare(u"Innodb_checkpoint_max_age"_qs, Qt::CaseInsensitive) == 0)
            most = status.value(1).toLongLong();
    }
    return age >= 0 && most > 0 ? double(age) / double(most) : -1;
}

void waitForWriteBacklog(Database &db, int sixteenths)
{
    waitUntilBelow(db, writeBacklogShare, writeBacklogShare(db), sixteenths / 16.0,
                   LongestStepWaitMs, {});
}

WriteBacklogPace::WriteBacklogPace(WriteBacklogReader read, int sixteenths)
    : m_read(std::move(read)), m_mark(sixteenths / 16.0)
{
}

void WriteBacklogPace::afterStatement(Database &db, const std::function<void()> &meanwhile)
{
    if (m_untold)
        return;
    const double share = m_read(db);
    if (share < 0) {
        m_untold = true;
        return;
    }
    if (m_last >= 0) {
        m_rises[m_nextRise] = std::clamp(share - m_last, 0.0, MostRiseCounted);
        m_nextRise = (m_nextRise + 1) % m_rises.size();
    }
    const double mostRise = *std::max_element(m_rises.begin(), m_rises.end());
    m_last =
        waitUntilBelow(db, m_read, share, m_mark - mostRise, LongestStatementWaitMs, meanwhile);
}
