#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

// Writes the central database refused. The queue stops at a refused row (`tantrian.ditolak`
// set) so that no later write passes it; a level-1 user sends it again in place once the
// cause is fixed centrally, or drops it. Dropped rows, and rows an earlier version moved
// out of the queue, are kept in `tantriangagal` with who did what and when.

struct FailedRow {
    qint64 id = 0; // the queue row's id when held, else the `tantriangagal` row's
    QString idtrx;
    QString statement; // the central statement the request carried
    QString reason;    // the endpoint's reply
    QDateTime when;
    bool held = false; // the queue stands at it
    // A send of it may have run centrally (`terkirim`): central may hold it already.
    bool mayHaveRun = false;
};

// Stops the queue at the row: stores the refusal on it, and whether a send of it may have
// run centrally (`terkirim`). Returns false when the row was held
// already (a refusal again after a retry), so the user is told only once.
bool holdQueueRow(Database &db, qint64 queueId, const QString &reason, const QDateTime &now,
                  bool mayHaveRun = false);
// The row the queue stands at, if any.
std::optional<FailedRow> heldQueueRow(Database &db);
// The time a try of a held row is marked out until, and compared with when a user drops the
// row: the database server's clock under MariaDB, so no two stations' clocks are compared;
// SQLite has no server clock, and the station's own (`stationNow`) stands in.
QDateTime tryClock(Database &db, const QDateTime &stationNow);
// "Kirim Ulang": the held row goes again, in its place, at the sender's next tick.
void releaseHeldRow(Database &db, qint64 queueId);
// Whether a send of the held row may have run centrally, as stored now; throws DbError
// when the row is no longer held.
bool heldRowMayHaveRun(Database &db, qint64 queueId);
// "Buang": the held row leaves the queue, recorded as dropped by the user; the rows behind
// it go on. Throws DbError when the row is no longer held, while a try of it is out (the
// sender's mark, until the try's reply is due by tryClock), or when its `terkirim` is no
// longer toldMayHaveRun, what the user was told. `now` is recorded as the time.
void dropHeldRow(Database &db, qint64 queueId, bool toldMayHaveRun, const QString &userId,
                 const QDateTime &now);

// Rows an earlier version moved out of the queue that nobody has acted on yet, oldest first.
QList<FailedRow> openFailedRows(Database &db);
// Queues such a row's statement again as a new row at the end of the queue (after every
// newer write), under the station's run source, and records the resend. Returns the new
// transaction id; throws DbError when the row is gone or handled.
QString resendFailedRow(Database &db, const QString &baseUrl, const QString &source, qint64 id,
                        const QString &userId, const QDateTime &now);
// Records that the user dropped such a row; it is never sent. Throws DbError as above.
void dropFailedRow(Database &db, qint64 id, const QString &userId, const QDateTime &now);

// What the user can do about a refusal: for a central database older than the branch, the
// upgrade command (the row also goes again by itself); otherwise fix it centrally and send
// again, or drop it.
QString refusalAdvice(const QString &reason);

// What "Pending Records" shows: the rows waiting and whether the queue stands at a refusal.
struct QueueState {
    qlonglong waiting = 0;
    bool held = false;      // at a refused row
    qlonglong restored = 0; // rows a restore brought back, waiting for a level-1 user
};
QueueState queueState(Database &db);
