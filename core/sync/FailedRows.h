#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Queue rows the central database refused (`tantriangagal`). The sender moves a refused
// row here, so the rows behind it go on; a level-1 user then sends it again at the end of
// the queue or drops it, and the row keeps who did which and when.

struct FailedRow {
    qint64 id = 0;
    QString idtrx;
    QString statement; // the central statement the request carried
    QString reason;    // the endpoint's reply
    QDateTime when;
};

// Moves the queue row out of the queue into the failed rows, in one transaction.
void moveToFailedRows(Database &db, qint64 queueId, const QString &reason, const QDateTime &now);
// The failed rows nobody has acted on yet, oldest first.
QList<FailedRow> openFailedRows(Database &db);
// Queues the row's statement again as a new row at the end of the queue and records the
// resend. Returns the new transaction id; throws DbError when the row is gone or handled.
QString resendFailedRow(Database &db, const QString &baseUrl, qint64 id, const QString &userId,
                        const QDateTime &now);
// Records that the user dropped the row; it is never sent. Throws DbError as above.
void dropFailedRow(Database &db, qint64 id, const QString &userId, const QDateTime &now);
