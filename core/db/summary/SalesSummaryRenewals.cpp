#include "SalesSummaryParts.h"

#include "DocumentVersion.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Rows a statement when a renewal writes the rows it read.
constexpr int RowsPerInsert = 100;

// Drops the empty totals holdDays made (a day's real total counts its lines), each by its key.
void releaseDays(Database &db, const QList<QDate> &days)
{
    for (const QDate &day : days)
        db.execPrepared(u"delete from "_qs + DayTotalsTable + u" where hari=:h and baris=0"_qs,
                        {{u":h"_qs, db.dialect().date(day)}})
            .finish();
}

QList<QDate> daysOf(const QDate &from, const QDate &to)
{
    QList<QDate> days;
    for (QDate day = from; day <= to; day = day.addDays(1))
        days << day;
    return days;
}

// Makes the rows of the table that meet `where` again from the rows `select` reads (their
// columns those of `columns`: the keys, then the sums), after holdDays. Both are read first,
// with `lock` after each read (none: plain reads), then the old rows are deleted each by its
// id and the new ones written with their values: a delete or an insert's select over a range
// of a day's rows or sales would lock the entry past the range, which may be today's in a
// till's hands.
void replaceRows(Database &db, const QString &table, const QString &where, const Binds &binds,
                 const QString &columns, const QString &select, const Binds &selectBinds,
                 const QString &lock)
{
    // Each row deleted by its key: a day total's day, another table's id.
    const QString key = table == DayTotalsTable ? u"hari"_qs : u"id"_qs;
    QList<QVariant> keys;
    QSqlQuery old = db.exec(u"select "_qs + key + u" from "_qs + table + where + lock, binds);
    while (old.next())
        keys << old.value(0);
    old.finish();
    const int count = int(columns.count(u',')) + 1;
    QList<QVariantList> rows;
    QSqlQuery made = db.exec(select + lock, selectBinds);
    while (made.next()) {
        rows.append(QVariantList{});
        for (int c = 0; c < count; ++c)
            rows.last() << made.value(c);
    }
    made.finish();
    for (const QVariant &value : keys)
        db.execPrepared(u"delete from "_qs + table + u" where "_qs + key + u"=:k"_qs,
                        {{u":k"_qs, value}})
            .finish();
    const Dialect &d = db.dialect();
    const int firstSum = count - SumColumnCount - 2;
    for (qsizetype first = 0; first < rows.size(); first += RowsPerInsert) {
        QStringList values;
        Binds row;
        for (const QVariantList &cells : rows.mid(first, RowsPerInsert)) {
            QStringList names;
            for (int c = 0; c < count; ++c) {
                row.append({u":v"_qs + QString::number(row.size()), cells.at(c)});
                const QString &name = row.last().first;
                names << (c >= firstSum && c < firstSum + SumColumnCount ? boundMoney(d, name)
                                                                         : name);
            }
            values << u'(' + names.join(u',') + u')';
        }
        db.execute(
            u"insert into "_qs + table + u'(' + columns + u") values "_qs + values.join(u','), row);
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
        replaceRows(db, MonthRowsTable, u" where bulan=:m"_qs + items.where,
                    Binds{{u":m"_qs, d.date(month)}} + items.binds, MonthColumns,
                    monthRowsSelect(d, days.where + items.where), days.binds + items.binds, lock);
        releaseDays(db, held);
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
    replaceRows(
        db, SalesSummaryTable, named.where + items.where, named.binds + items.binds, SummaryColumns,
        u"select "_qs + dayOf + u',' + SummarySums + u" from tjual_m b "_qs + d.joinInOrder()
            + u" tjual_d a on a.nojual=b.nojual where "_qs + notReplacedOrCancelled(u"b.sts"_qs)
            + u" and b.tgljual>=:f and b.tgljual<:t"_qs + itemsNamed(u"a.kodebrg"_qs, codes).where
            + u" group by "_qs + dayOf + u",a.kodebrg"_qs,
        days.binds + items.binds, {});
    releaseDays(db, {day});
}

void refreshDayTotals(Database &db, const QDate &from, const QDate &to)
{
    const Dialect &d = db.dialect();
    const QList<QDate> days = daysOf(from, to);
    holdDays(db, days);
    const DaySpan listed = daysListed(d, from, to);
    replaceRows(db, DayTotalsTable, listed.where, listed.binds, DayColumns,
                u"select hari,"_qs + RowSums + u" from "_qs + SalesSummaryTable + listed.where
                    + u" group by hari"_qs,
                listed.binds, {});
}
