#include "SalesSummary.h"

#include "DocumentVersion.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

const QString SummaryColumns = QStringLiteral(
    "hari,kodebrg,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,jmlsat,idakhir,baris");
const QString DayColumns =
    QStringLiteral("hari,jml,rtr,jumlah,totalnilai,nilaijual,nilaibeli,laba,jmlsat,idakhir,baris");
// The sums of money and quantities among the columns after the key, then the two counts.
const int SumColumnCount = 8;

// The sums of the current sales' lines `a` (headers `b`).
const QString LineSums = QStringLiteral(
    "sum(a.jumlah*a.kali),sum(a.direturn*a.kali),sum((a.jumlah-a.direturn)*a.kali),"
    "sum(a.total),sum((a.jumlah-a.direturn)*a.hargaakhir),sum((a.jumlah-a.direturn)*a.hargabeli),"
    "sum((a.jumlah-a.direturn)*(a.hargaakhir-a.hargabeli)),sum(a.jumlah-a.direturn),max(a.id),"
    "count(*)");
// The same sums per item, after the day's column.
const QString SummarySums = u"a.kodebrg,"_qs + LineSums;
// The sums of summary rows, for the day totals.
const QString RowSums =
    QStringLiteral("sum(jml),sum(rtr),sum(jumlah),sum(totalnilai),sum(nilaijual),"
                   "sum(nilaibeli),sum(laba),sum(jmlsat),max(idakhir),sum(baris)");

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

QString dayRebuildSelect(const Dialect &dialect)
{
    const QString day = saleDayOf(dialect, u"b.tgljual"_qs);
    return u"select "_qs + day + u',' + LineSums + currentLines()
           + u" and b.tgljual is not null group by "_qs + day;
}

// The rows as text; the sums of money and quantities start at column firstSum. A day total's
// row is marked as such, to tell it from a summary row in a check's report.
QStringList rowsOf(QSqlQuery q, int firstSum, const QString &mark = {})
{
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (c >= firstSum && c < firstSum + SumColumnCount && !q.value(c).isNull()
                          ? Money::fromVariant(q.value(c)).toSqlText()
                          : q.value(c).toString());
        rows << mark + cells.join(u'|');
    }
    return rows;
}

const QString DayRowMark = QStringLiteral("hari ");

// Days of the day totals: a condition on `hari` (none: every day) and its values.
struct DaySpan {
    QString where;
    Binds binds;
};

// Lines of a sale without a date are summed on no day, and so have no day total.
const DaySpan EveryDay{u" where hari is not null"_qs, {}};

DaySpan daysFromTo(const Dialect &d, const QDate &from, const QDate &to)
{
    return {u" where hari>=:f and hari<:t"_qs,
            {{u":f"_qs, d.date(from)}, {u":t"_qs, d.date(to.addDays(1))}}};
}

// Dropped before the days' summary rows change, the day rows are locked first: two writers
// of one day wait there for each other, not each for the summary rows the other changed.
void dropDayTotals(Database &db, const DaySpan &days)
{
    db.execute(u"delete from "_qs + DayTotalsTable + days.where, days.binds);
}

// Makes the day totals of the days from the summary's rows of those days, read in day order.
void makeDayTotals(Database &db, const DaySpan &days)
{
    db.execute(u"insert into "_qs + DayTotalsTable + u'(' + DayColumns + u") select hari,"_qs
                   + RowSums + u" from "_qs + SalesSummaryTable + days.where + u" group by hari"_qs,
               days.binds);
}

void renewDayTotals(Database &db, const DaySpan &days)
{
    dropDayTotals(db, days);
    makeDayTotals(db, days);
}

// Renews the day totals of the days given, a run of following days at once.
void renewDayTotals(Database &db, QList<QDate> days)
{
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (qsizetype first = 0, last = 0; first < days.size(); first = ++last) {
        while (last + 1 < days.size() && days.at(last).daysTo(days.at(last + 1)) == 1)
            ++last;
        renewDayTotals(db, daysFromTo(db.dialect(), days.at(first), days.at(last)));
    }
}

// The days on which the summary has rows of the item code.
QList<QDate> summaryDaysOf(Database &db, const QString &code)
{
    const Dialect &d = db.dialect();
    QSqlQuery q = db.exec(u"select distinct hari from "_qs + SalesSummaryTable + u" where "_qs
                              + d.sameCode(u"kodebrg"_qs, u":k"_qs),
                          {{u":k"_qs, code}});
    QList<QDate> days;
    while (q.next())
        days << d.readDate(q.value(0));
    return days;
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
    const DaySpan days = daysFromTo(d, from, to);
    dropDayTotals(db, days);
    Binds binds = days.binds;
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
    makeDayTotals(db, days);
}

void refreshSaleSummary(Database &db, qint64 nojual)
{
    const Dialect &d = db.dialect();
    const Binds key{{u":n"_qs, nojual}};
    const QVariant date = db.scalar(u"select tgljual from tjual_m where nojual=:n"_qs, key);
    if (!date.isValid() || date.isNull())
        return;
    const QDate day = d.readDate(date);
    const DaySpan days = daysFromTo(d, day, day);
    dropDayTotals(db, days);
    const Binds binds = Binds{key.first()} + days.binds;
    const QString items = u" and kodebrg in (select kodebrg from tjual_d where nojual=:n)"_qs;
    db.execute(u"delete from "_qs + SalesSummaryTable + u" where hari>=:f and hari<:t"_qs + items,
               binds);
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") select :f,"_qs
                   + SummarySums + currentLines()
                   + u" and b.tgljual>=:f and b.tgljual<:t and a.kodebrg in (select kodebrg "
                     "from tjual_d where nojual=:n) group by a.kodebrg"_qs,
               binds);
    makeDayTotals(db, days);
}

void refreshItemSummary(Database &db, const QString &code, const QString &renamedFrom)
{
    const Dialect &d = db.dialect();
    // The days it had rows on and the days it has them on now.
    QList<QDate> days;
    for (const QString &gone : {code, renamedFrom}) {
        if (gone.isEmpty())
            continue;
        days << summaryDaysOf(db, gone);
        db.execute(u"delete from "_qs + SalesSummaryTable + u" where "_qs
                       + d.sameCode(u"kodebrg"_qs, u":k"_qs),
                   {{u":k"_qs, gone}});
    }
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
                   + rebuildSelect(d, u" and "_qs + d.sameCode(u"a.kodebrg"_qs, u":k"_qs)),
               {{u":k"_qs, code}});
    days << summaryDaysOf(db, code);
    renewDayTotals(db, days);
}

void rebuildSalesSummary(Database &db)
{
    Transaction transaction(db);
    db.execute(u"delete from "_qs + SalesSummaryTable);
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
               + rebuildSelect(db.dialect()));
    renewDayTotals(db, EveryDay);
    transaction.commit();
    // Tables filled anew: the planner's statistics of them are renewed now, not some time
    // later (MariaDB read a year's item codes whole instead of stepping from code to code).
    for (const QString &table : {SalesSummaryTable, DayTotalsTable}) {
        if (db.dialect().isMySql())
            db.exec(u"analyze table "_qs + table);
        else
            db.execDirect(u"analyze "_qs + table);
    }
}

void ensureSalesSummary(Database &db)
{
    const auto hasRows = [&db](const QString &table) {
        return db.scalar(u"select 1 from "_qs + table + u" limit 1"_qs).isValid();
    };
    if (!hasRows(SalesSummaryTable)) {
        if (db.scalar(u"select 1"_qs + currentLines() + u" limit 1"_qs).isValid())
            rebuildSalesSummary(db);
        return;
    }
    if (!hasRows(DayTotalsTable)) {
        Transaction transaction(db);
        renewDayTotals(db, EveryDay);
        transaction.commit();
    }
}

QStringList salesSummaryRows(Database &db)
{
    return rowsOf(db.exec(u"select "_qs + SummaryColumns + u" from "_qs + SalesSummaryTable
                          + u" order by hari,kodebrg"_qs),
                  2)
           + rowsOf(db.exec(u"select "_qs + DayColumns + u" from "_qs + DayTotalsTable
                            + u" order by hari"_qs),
                    1, DayRowMark);
}

QStringList rebuiltSalesSummaryRows(Database &db)
{
    return rowsOf(db.exec(rebuildSelect(db.dialect()) + u" order by 1,2"_qs), 2)
           + rowsOf(db.exec(dayRebuildSelect(db.dialect()) + u" order by 1"_qs), 1, DayRowMark);
}
