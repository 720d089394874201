#pragma once

#include "Database.h"
#include "SalesSummary.h"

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
