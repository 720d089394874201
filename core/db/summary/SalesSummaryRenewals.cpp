#include "SalesSummaryParts.h"

#include "DocumentVersion.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Rows a statement when a renewal writes or deletes the rows it read.
constexpr int RowsPerStatement = 100;

// Drops the empty totals holdDays made (a day's real total counts its lines), each by its key.
void releaseDays(Database &db, const DaySpan &days)
{
    QList<QVariant> empty;
    QSqlQuery read = db.exec(
        u"select hari from "_qs + DayTotalsTable + days.where + u" and baris=0"_qs, days.binds);
    while (read.next())
        empty << read.value(0);
    read.finish();
    for (const QVariant &day : empty)
        db.execPrepared(u"delete from "_qs + DayTotalsTable + u" where hari=:h"_qs,
                        {{u":h"_qs, day}})
            .finish();
}

QList<QDate> daysOf(const QDate &from, const QDate &to)
{
    QList<QDate> days;
    for (QDate day = from; day <= to; day = day.addDays(1))
        days << day;
    return days;
}

// Deletes the table's rows that meet `where`, read first (with `lock` after the read; none:
// a plain read), then found each by its id, a chunk of them a statement: a delete over a range
// of a day's rows would lock the entry past the range, which may be today's in a till's hands,
// and MariaDB reads a short table whole for a long list of ids, locking every row.
void deleteRowsRead(Database &db, const QString &table, const QString &where, const Binds &binds,
                    const QString &lock)
{
    QList<QVariant> ids;
    QSqlQuery read = db.exec(u"select id from "_qs + table + where + lock, binds);
    while (read.next())
        ids << read.value(0);
    read.finish();
    const Dialect &d = db.dialect();
    for (qsizetype first = 0; first < ids.size(); first += RowsPerStatement) {
        QStringList names;
        Binds chunk;
        for (const QVariant &id : ids.mid(first, RowsPerStatement)) {
            chunk.append({u":i"_qs + QString::number(chunk.size()), id});
            names << (d.isMySql() ? u"select cast("_qs + chunk.last().first + u" as signed) id"_qs
                                  : chunk.last().first);
        }
        db.execute(d.isMySql() ? u"delete t from ("_qs + names.join(u" union all "_qs) + u") k "_qs
                                     + d.joinInOrder() + u' ' + table + u" t"_qs
                                     + d.byIndex(u"primary"_qs) + u" on t.id=k.id"_qs
                               : u"delete from "_qs + table + u" where id in ("_qs
                                     + names.join(u',') + u')',
                   chunk);
    }
}

// Writes the rows `select` reads (with `lock` after it) into the table's columns, the keys
// first, then the sums, a chunk of rows a statement with their values: an insert's own select
// would lock the rows it reads, and the row past them.
void insertRowsRead(Database &db, const QString &table, const QString &columns,
                    const QString &select, const Binds &binds, const QString &lock)
{
    const int count = int(columns.count(u',')) + 1;
    QList<QVariantList> rows;
    QSqlQuery read = db.exec(select + lock, binds);
    while (read.next()) {
        rows.append(QVariantList{});
        for (int c = 0; c < count; ++c)
            rows.last() << read.value(c);
    }
    read.finish();
    const Dialect &d = db.dialect();
    const int firstSum = count - SumColumnCount - 2;
    for (qsizetype first = 0; first < rows.size(); first += RowsPerStatement) {
        QStringList values;
        Binds chunk;
        for (const QVariantList &cells : rows.mid(first, RowsPerStatement)) {
            QStringList names;
            for (int c = 0; c < count; ++c) {
                chunk.append({u":v"_qs + QString::number(chunk.size()), cells.at(c)});
                const QString &name = chunk.last().first;
                names << (c >= firstSum && c < firstSum + SumColumnCount ? boundMoney(d, name)
                                                                         : name);
            }
            values << u'(' + names.join(u',') + u')';
        }
        db.execute(u"insert into "_qs + table + u'(' + columns + u") values "_qs
                       + values.join(u','),
                   chunk);
    }
}

// Makes the month rows of the months of from..to again from their day rows, of the items
// named (a null code: the lines without one) or, none named, of every item. Month rows are
// MariaDB's alone: a code compares by `=`. A month at a time, its days held while its rows
// are made (a till moves a month's rows after its day's), read as `reads` says.
void renewMonthRows(Database &db, const QDate &from, const QDate &to, const QStringList &codes,
                    SummaryReads reads)
{
    const Dialect &d = db.dialect();
    if (!keepsMonthRows(d))
        return;
    const DaySpan items = itemsNamed(u"kodebrg"_qs, codes);
    const QString lock = reads == SummaryReads::Locked ? d.forUpdate() : QString();
    for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
        const QDate last = month.addMonths(1).addDays(-1);
        const QList<QDate> held = daysOf(month, last);
        holdDays(db, held);
        const DaySpan days = daysListed(d, month, last);
        deleteRowsRead(db, MonthRowsTable, u" where bulan=:m"_qs + items.where,
                       Binds{{u":m"_qs, d.date(month)}} + items.binds, lock);
        insertRowsRead(db, MonthRowsTable, MonthColumns,
                       monthRowsSelect(d, days.where + items.where), days.binds + items.binds,
                       lock);
        releaseDays(db, days);
    }
}

} // namespace

void holdDays(Database &db, QList<QDate> days)
{
    // In day order, as every holder takes them: two holders wait, not each for the other.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const Dialect &d = db.dialect();
    QStringList values;
    Binds binds;
    for (const QDate &day : days) {
        binds.append({u":d"_qs + QString::number(binds.size()), d.date(day)});
        values << u'(' + binds.last().first + u",0,0)"_qs;
    }
    db.execute(u"insert into "_qs + DayTotalsTable + u"(hari,idakhir,baris) values "_qs
                   + values.join(u',')
                   + (d.isMySql() ? u" on duplicate key update baris=baris"_qs
                                  : u" on conflict(hari) do nothing"_qs),
               binds);
}

void refreshSummaryMonths(Database &db, const QDate &from, const QDate &to, const QString &code)
{
    renewMonthRows(db, from, to, code.isEmpty() ? QStringList{} : QStringList{code},
                   SummaryReads::Locked);
}

void refreshSummaryMonthItems(Database &db, const QDate &month, const QStringList &codes,
                              SummaryReads reads)
{
    if (!codes.isEmpty())
        renewMonthRows(db, month, month, codes, reads);
}

void refreshSummaryDayItems(Database &db, const QDate &day, const QStringList &codes)
{
    if (codes.isEmpty())
        return;
    const Dialect &d = db.dialect();
    holdDays(db, {day});
    const DaySpan named = daysListed(d, day, day);
    const DaySpan items = itemsNamed(u"kodebrg"_qs, codes);
    const DaySpan days = daysFromTo(d, day, day);
    // The day's headers first, by their date, then their lines: a list of codes must not lead
    // the planner to read each code's lines of every day.
    const QString dayOf = saleDayOf(d, u"b.tgljual"_qs);
    deleteRowsRead(db, SalesSummaryTable, named.where + items.where, named.binds + items.binds, {});
    insertRowsRead(
        db, SalesSummaryTable, SummaryColumns,
        u"select "_qs + dayOf + u',' + SummarySums + u" from tjual_m b "_qs + d.joinInOrder()
            + u" tjual_d a on a.nojual=b.nojual where "_qs + notReplacedOrCancelled(u"b.sts"_qs)
            + u" and b.tgljual>=:f and b.tgljual<:t"_qs + itemsNamed(u"a.kodebrg"_qs, codes).where
            + u" group by "_qs + dayOf + u",a.kodebrg"_qs,
        days.binds + items.binds, {});
    releaseDays(db, named);
}

void refreshDayTotals(Database &db, const QDate &from, const QDate &to)
{
    const Dialect &d = db.dialect();
    const QList<QDate> days = daysOf(from, to);
    holdDays(db, days);
    // The totals held, each by its key.
    for (const QDate &day : days)
        db.execPrepared(u"delete from "_qs + DayTotalsTable + u" where hari=:h"_qs,
                        {{u":h"_qs, d.date(day)}})
            .finish();
    const DaySpan listed = daysListed(d, from, to);
    insertRowsRead(db, DayTotalsTable, DayColumns,
                   u"select hari,"_qs + RowSums + u" from "_qs + SalesSummaryTable + listed.where
                       + u" group by hari"_qs,
                   listed.binds, {});
}
