/*
 * Looks up and records applied messages. A match needs sender, id and text all to be equal.
 */
#include "AppliedMessages.h"

#include "Clock.h"

bool wasApplied(Database &db, const IncomingMessage &message)
{
    // scalar gives an invalid value when no row matches, so isValid means the message was found.
    return db
        .scalar(u"select 1 from tpesanditerapkan where pengirim=:s and idpesan=:i and teks=:t"_qs,
                {{u":s"_qs, message.Sender}, {u":i"_qs, message.Id}, {u":t"_qs, message.Text}})
        .isValid();
}

void recordApplied(Database &db, const IncomingMessage &message)
{
    const Dialect &d = db.dialect();
    const QDateTime now = Clock::now();
    // Pruning comes first, in the same call. With 30 kept days, a row dated 31 days before now is
    // deleted.
    db.execute(u"delete from tpesanditerapkan where tgl<:t"_qs,
               {{u":t"_qs, d.dateTime(now.addDays(-AppliedMessagesKeptDays))}});
    db.execute(u"insert into tpesanditerapkan(pengirim,idpesan,teks,tgl) values(:s,:i,:x,:t)"_qs,
               {{u":s"_qs, message.Sender},
                {u":i"_qs, message.Id},
                {u":x"_qs, message.Text},
                {u":t"_qs, d.dateTime(now)}});
}
