/*
 * Counts, describes, releases or discards the queue rows flagged dipulihkan=1. The question shows
 * both counts, and sendRestoredQueue only clears the flag. dropRestoredQueue copies each flagged
 * row to tantriangagal and deletes it, all within one transaction.
 */
#include "RestoredQueue.h"

#include "Database.h"
#include "Transaction.h"

#include <QVariant>

qlonglong restoredQueueRows(Database &db)
{
    return db.scalar(QStringLiteral("select count(*) from tantrian where dipulihkan=1"))
        .toLongLong();
}

qlonglong restoredRowsWithoutSource(Database &db)
{
    // A NULL sumber and an empty one both count as having no source.
    return db
        .scalar(QStringLiteral(
            "select count(*) from tantrian where dipulihkan=1 and coalesce(sumber,'')=''"))
        .toLongLong();
}

QString restoredQueueQuestion(qlonglong rows, qlonglong withoutSource)
{
    QString question = QStringLiteral(
               "Database dipulihkan dari backup yang berisi %1 data belum terkirim ke database "
               "pusat. Kirim sekarang?\n\nYa: data dikirim dengan tanda sumber aslinya. Database "
               "pusat yang mencatat kiriman melewati data yang sudah diterimanya setelah backup "
               "dibuat; tanpa catatan itu data tersebut dijalankan dua kali.\nTidak: data dibuang "
               "setelah konfirmasi dan tidak pernah sampai ke database pusat.")
                           .arg(rows);
    // The warning is added only when some of the rows lack a source.
    if (withoutSource > 0)
        question += QStringLiteral(
                        "\n\nPerhatian: %1 data di antaranya berasal dari backup versi lama "
                        "tanpa tanda sumber. Database pusat tidak dapat mengenali mana yang "
                        "sudah diterimanya; data itu yang terkirim setelah backup dibuat akan "
                        "dijalankan lagi.")
                        .arg(withoutSource);
    return question;
}

void sendRestoredQueue(Database &db)
{
    // The rows keep their ids, and those ids are what set their order in the queue.
    db.execute(QStringLiteral("update tantrian set dipulihkan=0 where dipulihkan=1"));
}

qlonglong dropRestoredQueue(Database &db, const QString &userId, const QDateTime &now)
{
    Transaction transaction(db);
    const QVariant when = db.dialect().dateTime(now);
    // The count is taken inside the transaction and before the delete, so the number returned
    // matches the rows copied.
    const qlonglong rows = restoredQueueRows(db);
    // The same :t serves as both the record time and the drop time; the rows are copied in id
    // order.
    db.execute(QStringLiteral("insert into tantriangagal(idtrx,teks,alasan,tgl,tindakan,userid,"
                              "tgltindakan) select idtrx,teks,:r,:t,'buang',:u,:t from tantrian "
                              "where dipulihkan=1 order by id"),
               {{QStringLiteral(":r"), QStringLiteral("belum terkirim saat backup dibuat")},
                {QStringLiteral(":t"), when},
                {QStringLiteral(":u"), userId}});
    // The delete comes only after the copy, within the same transaction, so no row goes
    // unrecorded.
    db.execute(QStringLiteral("delete from tantrian where dipulihkan=1"));
    transaction.commit();
    return rows;
}
