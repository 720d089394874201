#include "SalesSummary.h"

#include "DocumentVersion.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString SummaryColumns =
    QStringLiteral("hari,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,idakhir");

// The sums of the current sales' lines `a` (headers `b`) per item, after the day's column.
const QString SummarySums = QStringLiteral(
    "a.kodebrg,sum(a.jumlah*a.kali),sum(a.direturn*a.kali),sum((a.jumlah-a.direturn)*a.kali),"
    "sum(a.total),sum((a.jumlah-a.direturn)*a.hargaakhir),sum((a.jumlah-a.direturn)*a.hargabeli),"
    "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)),max(a.id)");

QString currentLines()
{
    return QStringLiteral(" from tjual_d a left join tjual_m b on a.nojual=b.nojual where ")
           + notReplacedOrCancelled(u"b.sts"_qs);
}

QString rebuildSelect(const Dialect &dialect, const QString &condition = {})
{
    const QString day = saleDayOf(dialect, u"b.tgljual"_qs);
    return u"select "_qs + day + u',' + SummarySums + currentLines() + condition + u" group by "_qs
           + day + u",a.kodebrg"_qs;
}

QStringList rowsOf(QSqlQuery q)
{
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (c >= 2 && c <= 8 && !q.value(c).isNull()
                          ? Money::fromVariant(q.value(c)).toSqlText()
                          : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

QString saleDayOf(const Dialect &dialect, const QString &dateColumn)
{
    // Under "sqlite-3" a date is its wall clock's seconds: the day starts at a multiple of 86400.
    return dialect.isMySql() ? dateColumn : QStringLiteral("(%1-%1%86400)").arg(dateColumn);
}

void refreshSummaryDays(Database &db, const QDate &from, const QDate &to, const QString &code)
{
    const Dialect &d = db.dialect();
    Binds binds{{u":f"_qs, d.date(from)}, {u":t"_qs, d.date(to.addDays(1))}};
    QString items;
    if (!code.isEmpty()) {
        items = u" and "_qs + d.sameCode(u"kodebrg"_qs, u":k"_qs);
        binds.append({u":k"_qs, code});
    }
    db.execute(u"delete from "_qs + SalesSummaryTable + u" where hari>=:f and hari<:t"_qs + items,
               binds);
    const QString day = saleDayOf(d, u"b.tgljual"_qs);
    db.execute(
        u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") select "_qs + day
            + u',' + SummarySums + currentLines() + u" and b.tgljual>=:f and b.tgljual<:t"_qs
            + (code.isEmpty() ? QString() : u" and "_qs + d.sameCode(u"a.kodebrg"_qs, u":k"_qs))
            + u" group by "_qs + day + u",a.kodebrg"_qs,
        binds);
}

void refreshSaleSummary(Database &db, qint64 nojual)
{
    const Dialect &d = db.dialect();
    const Binds key{{u":n"_qs, nojual}};
    const QVariant date = db.scalar(u"select tgljual from tjual_m where nojual=:n"_qs, key);
    if (!date.isValid() || date.isNull())
        return;
    const QDate day = d.readDate(date);
    const Binds binds{key.first(), {u":f"_qs, d.date(day)}, {u":t"_qs, d.date(day.addDays(1))}};
    const QString items = u" and kodebrg in (select kodebrg from tjual_d where nojual=:n)"_qs;
    db.execute(u"delete from "_qs + SalesSummaryTable + u" where hari>=:f and hari<:t"_qs + items,
               binds);
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") select :f,"_qs
                   + SummarySums + currentLines()
                   + u" and b.tgljual>=:f and b.tgljual<:t and a.kodebrg in (select kodebrg "
                     "from tjual_d where nojual=:n) group by a.kodebrg"_qs,
               binds);
}

void refreshItemSummary(Database &db, const QString &code, const QString &renamedFrom)
{
    const Dialect &d = db.dialect();
    for (const QString &gone : {code, renamedFrom})
        if (!gone.isEmpty())
            db.execute(u"delete from "_qs + SalesSummaryTable + u" where "_qs
                           + d.sameCode(u"kodebrg"_qs, u":k"_qs),
                       {{u":k"_qs, gone}});
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
                   + rebuildSelect(d, u" and "_qs + d.sameCode(u"a.kodebrg"_qs, u":k"_qs)),
               {{u":k"_qs, code}});
}

void rebuildSalesSummary(Database &db)
{
    Transaction transaction(db);
    db.execute(u"delete from "_qs + SalesSummaryTable);
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
               + rebuildSelect(db.dialect()));
    transaction.commit();
}

void ensureSalesSummary(Database &db)
{
    if (db.scalar(u"select 1 from "_qs + SalesSummaryTable + u" limit 1"_qs).isValid())
        return;
    if (!db.scalar(u"select 1"_qs + currentLines() + u" limit 1"_qs).isValid())
        return;
    rebuildSalesSummary(db);
}

QStringList salesSummaryRows(Database &db)
{
    return rowsOf(db.exec(u"select "_qs + SummaryColumns + u" from "_qs + SalesSummaryTable
                          + u" order by hari,kodebrg"_qs));
}

QStringList rebuiltSalesSummaryRows(Database &db)
{
    return rowsOf(db.exec(rebuildSelect(db.dialect()) + u" order by 1,2"_qs));
}
