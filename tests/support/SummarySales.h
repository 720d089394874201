#pragma once

#include "Database.h"
#include "DocumentVersion.h"
#include "SalesSummary.h"
#include "SaveRun.h"

#include <QDate>

// Three current sales: on `first` (A and B), the day after (A) and `lastDay` after `first` (B);
// a line of A sells two of contents 2, one of them returned. The summary is rebuilt over them.
inline void insertSummarySales(Database &db, const QDate &first, int lastDay)
{
    const Dialect &d = db.dialect();
    db.execute(u"insert into tjual_m(nojual,sts,tgljual) values(1,'Asli',:a),"
               "(2,'Asli',:b),(3,'Asli',:c)"_qs,
               {{u":a"_qs, d.dateTime(QDateTime(first, QTime(9, 0)))},
                {u":b"_qs, d.dateTime(QDateTime(first.addDays(1), QTime(23, 30)))},
                {u":c"_qs, d.dateTime(QDateTime(first.addDays(lastDay), QTime(0, 0)))}});
    db.execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
               "hargabeli,total) values(1,'A',3,1,2,500,300,1500),(1,'B',1,0,1,600,400,600),"
               "(2,'A',2,0,1,500,300,1000),(3,'B',4,0,1,600,400,2400)"_qs);
    rebuildSalesSummary(db);
}

// A sale's header with its status at the moment, and its lines of (item, quantity) at 700.
inline void insertSale(Database &db, qint64 nojual, const QString &status, const QDateTime &moment,
                       const QList<std::pair<QString, int>> &lines)
{
    db.execute(u"insert into tjual_m(nojual,sts,tgljual) values(:n,:s,:t)"_qs,
               {{u":n"_qs, nojual}, {u":s"_qs, status}, {u":t"_qs, db.dialect().dateTime(moment)}});
    for (const auto &[code, quantity] : lines)
        db.execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,"
                   "hargabeli,total) values(:n,:k,:q,0,1,700,450,:t)"_qs,
                   {{u":n"_qs, nojual},
                    {u":k"_qs, code},
                    {u":q"_qs, quantity},
                    {u":t"_qs, quantity * 700}});
}

// A sale early on the day of A, B and 300 items of its own (codes Z000...): enough summary
// rows that the planner finds a day's or an item's rows by their index, as on a shop's table,
// instead of reading a table of a few rows whole.
inline void insertManyItemSale(Database &db, qint64 nojual, const QDate &day)
{
    QList<std::pair<QString, int>> lines{{u"A"_qs, 1}, {u"B"_qs, 1}};
    for (int i = 0; i < 300; ++i)
        lines.append({u"Z%1"_qs.arg(i, 3, 10, QChar(u'0')), 1});
    insertSale(db, nojual, u"Asli"_qs, QDateTime(day, QTime(8, 0)), lines);
}

// A till's sale of the items on the day, (item, quantity) a line, saved as a till saves one:
// through the save runner, its number from the counter, the summary moved by the sale's own
// lines.
inline qint64 saveTillSale(Database &db, const QDate &day,
                           const QList<std::pair<QString, int>> &lines)
{
    return runSave(db, [&] {
        db.execute(u"update tnomor set nojual=nojual+1"_qs);
        const qint64 nojual = db.scalar(u"select nojual from tnomor"_qs).toLongLong();
        insertSale(db, nojual, u"Asli"_qs, QDateTime(day, QTime(12, 0)), lines);
        addSaleToSummary(db, nojual);
        return nojual;
    });
}

inline qint64 saveTillSale(Database &db, const QDate &day, const QString &code, int quantity)
{
    return saveTillSale(db, day, {{code, quantity}});
}

// Today by the clock the stations share (the server's under MariaDB).
inline QDate sharedToday(Database &db)
{
    const Dialect &d = db.dialect();
    const QString clock = d.sharedClockQuery();
    return clock.isEmpty() ? QDate::currentDate() : d.readDateTime(db.scalar(clock)).date();
}

// The first day of the month before last: work on that month writes no day a till still
// writes (tillsStillWrite), whatever day of the month it is today.
inline QDate monthBeforeLast(Database &db)
{
    const QDate today = sharedToday(db);
    return QDate(today.year(), today.month(), 1).addMonths(-2);
}

// A till's edit of the sale, as the sales window saves one: the sale marked replaced and taken
// out of the summary, its new version of the lines given saved on the day under the next number.
inline qint64 editTillSale(Database &db, qint64 nojual, const QDate &day,
                           const QList<std::pair<QString, int>> &lines)
{
    return runSave(db, [&] {
        db.execute(u"update tnomor set nojual=nojual+1"_qs);
        const qint64 edited = db.scalar(u"select nojual from tnomor"_qs).toLongLong();
        db.execute(u"update tjual_m set sts=:s where nojual=:n"_qs,
                   {{u":s"_qs, StatusEdited}, {u":n"_qs, nojual}});
        takeSaleFromSummary(db, nojual);
        insertSale(db, edited, u"Asli"_qs, QDateTime(day, QTime(12, 0)), lines);
        addSaleToSummary(db, edited);
        return edited;
    });
}

// A till's cancel of the sale, as the sales window saves one: the sale marked cancelled and
// taken out of the summary.
inline void cancelTillSale(Database &db, qint64 nojual)
{
    runSave(db, [&] {
        db.execute(u"update tjual_m set sts=:s where nojual=:n"_qs,
                   {{u":s"_qs, StatusCancelled}, {u":n"_qs, nojual}});
        takeSaleFromSummary(db, nojual);
    });
}

// The day's first current sale in the order of the sales' period index (its day, status,
// number), where the current ones come first.
inline qint64 firstSaleOf(Database &db, const QDate &day)
{
    const Dialect &d = db.dialect();
    return db
        .scalar(u"select nojual from tjual_m where tgljual>=:f and tgljual<:t and "_qs
                    + notReplacedOrCancelled(u"sts"_qs)
                    + u" order by tgljual,sts,nojual limit 1"_qs,
                {{u":f"_qs, d.date(day)}, {u":t"_qs, d.date(day.addDays(1))}})
        .toLongLong();
}
