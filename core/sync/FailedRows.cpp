/*
 * Keeps the queue of writes to central (tantrian) and the record of refused writes (tantriangagal)
 * in step when the sender refuses a row and when a user acts on it. holdQueueRow marks the queue's
 * first row as refused; heldQueueRow and queueState read that back, and releaseHeldRow or
 * dropHeldRow end the hold, with dropHeldRow comparing the sender's try mark against tryClock.
 * Rows already in tantriangagal are listed by openFailedRows and closed by resendFailedRow or
 * dropFailedRow through closeRow, whose guard on an empty tindakan lets only one station act on a
 * row. Changes of more than one statement run in a Transaction committed only at the end.
 */
#include "FailedRows.h"

#include "Database.h"
#include "DbError.h"
#include "RemoteQueue.h"
#include "RestoredQueue.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The words stored in tantriangagal.tindakan; an empty tindakan is what the queries here take as a
// row nobody has acted on.
const QString Resent = QStringLiteral("kirim ulang");
const QString Dropped = QStringLiteral("buang");

// Marks an open row as handled and returns its request; a row handled meanwhile (by
// another station) is refused.
QString closeRow(Database &db, qint64 id, const QString &action, const QString &userId,
                 const QDateTime &now)
{
    // The update is itself the check: with tindakan='' in the where clause, of two stations acting
    // on one row at once only one changes a row.
    const int closed =
        db.execute(QStringLiteral("update tantriangagal set tindakan=:a,userid=:u,tgltindakan=:t "
                                  "where id=:id and tindakan=''"),
                   {{QStringLiteral(":a"), action},
                    {QStringLiteral(":u"), userId},
                    {QStringLiteral(":t"), db.dialect().dateTime(now)},
                    {QStringLiteral(":id"), id}});
    // Zero changed rows means the id is gone or already carries an action.
    if (closed != 1)
        throw DbError(QStringLiteral("Data gagal kirim ini sudah ditangani atau tidak ada lagi."));
    // The text is read after the update, inside the caller's transaction, so it is the row just
    // closed.
    return db
        .scalar(QStringLiteral("select teks from tantriangagal where id=:id"),
                {{QStringLiteral(":id"), id}})
        .toString();
}

} // namespace

bool holdQueueRow(Database &db, qint64 queueId, const QString &reason, const QDateTime &now,
                  bool mayHaveRun)
{
    Transaction transaction(db);
    const Binds id{{QStringLiteral(":id"), queueId}};
    // Read before the update overwrites it: a non-null ditolak means the row was refused already,
    // which the return value reports.
    const bool heldBefore =
        !db.scalar(QStringLiteral("select ditolak from tantrian where id=:id"), id).isNull();
    // Clearing dicoba drops any try mark, so dropHeldRow does not take the row for one still out.
    db.execute(
        QStringLiteral("update tantrian set ditolak=:r,tglditolak=:t,terkirim=:s,dicoba=null "
                       "where id=:id"),
        {{QStringLiteral(":r"), reason},
         {QStringLiteral(":s"), mayHaveRun ? 1 : 0},
         {QStringLiteral(":t"), db.dialect().dateTime(now)},
         id.first()});
    transaction.commit();
    return !heldBefore;
}

std::optional<FailedRow> heldQueueRow(Database &db)
{
    // Only the first row can be held: the sender never passes one.
    QSqlQuery q = db.exec(QStringLiteral(
        "select id,idtrx,teks,ditolak,tglditolak,terkirim from tantrian order by id limit 1"));
    // An empty queue and a first row that is not refused both give nothing.
    if (!q.next() || q.value(3).isNull())
        return std::nullopt;
    return FailedRow{q.value(0).toLongLong(),
                     q.value(1).toString(),
                     requestStatement(q.value(2).toString()),
                     q.value(3).toString(),
                     db.dialect().readDateTime(q.value(4)),
                     true,
                     q.value(5).toInt() != 0};
}

QDateTime tryClock(Database &db, const QDateTime &stationNow)
{
    const QString query = db.dialect().sharedClockQuery();
    // An empty query means the dialect has no server clock, so the station's time is used.
    return query.isEmpty() ? stationNow : db.dialect().readDateTime(db.scalar(query));
}

void releaseHeldRow(Database &db, qint64 queueId)
{
    // terkirim and the row's place are kept: the row goes again first, and a later drop still sees
    // whether it may have run.
    db.execute(QStringLiteral("update tantrian set ditolak=null,tglditolak=null where id=:id"),
               {{QStringLiteral(":id"), queueId}});
}

bool heldRowMayHaveRun(Database &db, qint64 queueId)
{
    const QVariant mark = db.scalar(
        QStringLiteral("select terkirim from tantrian where id=:id and ditolak is not null"),
        {{QStringLiteral(":id"), queueId}});
    // No row that is still held gives an invalid value, turned into the error the header promises.
    if (!mark.isValid())
        throw DbError(QStringLiteral("Data ini tidak lagi tertahan di antrian."));
    return mark.toInt() != 0;
}

void dropHeldRow(Database &db, qint64 queueId, bool toldMayHaveRun, const QString &userId,
                 const QDateTime &now)
{
    // The insert copies the row only when it is still held, its terkirim is what the user was
    // told, and its try mark is absent or strictly older than the clock: a mark of 10:00:05
    // against a clock of 10:00:05 refuses the drop.
    Transaction transaction(db);
    const Binds id{{QStringLiteral(":id"), queueId}};
    // Strictly before: the mark is stored rounded up to the second, the clock rounded.
    const int kept = db.execute(
        QStringLiteral(
            "insert into tantriangagal(idtrx,teks,alasan,tgl,tindakan,userid,tgltindakan) "
            "select idtrx,teks,ditolak,tglditolak,:a,:u,:t from tantrian where id=:id and "
            "ditolak is not null and terkirim=:s and (dicoba is null or dicoba<:c)"),
        {{QStringLiteral(":a"), Dropped},
         {QStringLiteral(":u"), userId},
         {QStringLiteral(":t"), db.dialect().dateTime(now)},
         {QStringLiteral(":s"), toldMayHaveRun ? 1 : 0},
         {QStringLiteral(":c"), db.dialect().dateTime(tryClock(db, now))},
         id.first()});
    // Nothing copied: the re-read tells a changed terkirim from a try still out, and itself throws
    // when the row is no longer held.
    if (kept != 1) {
        // The user answered a question about the row as it was before a try meanwhile.
        if (heldRowMayHaveRun(db, queueId) != toldMayHaveRun)
            throw DbError(QStringLiteral("Data ini baru saja dicoba kirim lagi. Tekan Buang "
                                         "sekali lagi untuk melihat keadaannya sekarang."));
        // A try that is out may still run centrally; a mark its sender left expires.
        throw DbError(QStringLiteral("Data ini sedang dicoba kirim; coba lagi sebentar lagi"));
    }
    // Deleted only after the copy succeeded, in the same transaction, so the row is never lost
    // from both tables.
    db.execute(QStringLiteral("delete from tantrian where id=:id"), id);
    transaction.commit();
}

QList<FailedRow> openFailedRows(Database &db)
{
    QList<FailedRow> rows;
    QSqlQuery q = db.exec(QStringLiteral(
        "select id,idtrx,teks,alasan,tgl from tantriangagal where tindakan='' order by id"));
    while (q.next()) {
        // held and mayHaveRun keep their defaults of false for these rows.
        rows.append({q.value(0).toLongLong(), q.value(1).toString(),
                     requestStatement(q.value(2).toString()), q.value(3).toString(),
                     db.dialect().readDateTime(q.value(4))});
    }
    return rows;
}

QString resendFailedRow(Database &db, const QString &baseUrl, const QString &source, qint64 id,
                        const QString &userId, const QDateTime &now)
{
    Transaction transaction(db);
    // Closing and queuing share one transaction: a row is never marked resent without its new
    // queue row.
    const QString teks = closeRow(db, id, Resent, userId, now);
    const QString idtrx = queueRemoteSql(db, baseUrl, requestStatement(teks), source);
    transaction.commit();
    return idtrx;
}

void dropFailedRow(Database &db, qint64 id, const QString &userId, const QDateTime &now)
{
    Transaction transaction(db);
    closeRow(db, id, Dropped, userId, now);
    transaction.commit();
}

QString refusalAdvice(const QString &reason)
{
    // Reasons centralSchemaBehind recognises get the upgrade advice; every other reason gets
    // fix-or-drop.
    if (centralSchemaBehind(reason))
        return QStringLiteral("Database pusat belum memiliki kolom atau tabel yang dikirim cabang "
                              "ini. Jalankan verdan --upgrade-central-database pada database "
                              "pusat; data ini dicoba lagi otomatis setiap beberapa menit.");
    return QStringLiteral("Perbaiki penyebabnya di database pusat lalu pilih Kirim Ulang, atau "
                          "pilih Buang bila data ini tidak perlu ada di database pusat.");
}

QueueState queueState(Database &db)
{
    // Each station reads this every second while the queue grows with every save: the count
    // comes from an index, the refusal from the first row by key, the restored rows from their
    // own index, so no read walks the queued requests.
    QueueState state;
    state.waiting = db.scalar(QStringLiteral("select count(*) from tantrian")).toLongLong();
    // Only the first row is ever held: the sender never passes one.
    state.held = db.scalar(QStringLiteral("select ditolak is not null from tantrian order by id "
                                          "limit 1"))
                     .toInt()
                 != 0;
    state.restored = restoredQueueRows(db);
    return state;
}
