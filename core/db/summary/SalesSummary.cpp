#include "SalesSummaryParts.h"

#include "DocumentVersion.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

QString currentLines()
{
    return QStringLiteral(" from tjual_d a left join tjual_m b on a.nojual=b.nojual where ")
           + notReplacedOrCancelled(u"b.sts"_qs);
}

// The current lines' sums per item and `key`, a grouping of the header's date (the day).
QString rebuildSelect(const Dialect &dialect, const QString &condition = {},
                      const QString &key = {})
{
    const QString grouped = key.isEmpty() ? saleDayOf(dialect, u"b.tgljual"_qs) : key;
    return u"select "_qs + grouped + u',' + SummarySums + currentLines() + condition
           + u" group by "_qs + grouped + u",a.kodebrg"_qs;
}

QString monthRebuildSelect(const Dialect &dialect)
{
    return rebuildSelect(dialect, {}, summaryMonthOf(dialect, saleDayOf(dialect, u"b.tgljual"_qs)));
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
const QString MonthRowMark = QStringLiteral("bulan ");

// The months of the days from..to: a condition on `bulan` and, for the day rows of those
// months, on `hari`, with their values.
struct MonthSpan {
    DaySpan months;
    DaySpan days;
};

MonthSpan monthsFromTo(const Dialect &d, const QDate &from, const QDate &to)
{
    const QDate first(from.year(), from.month(), 1);
    const QDate last(to.year(), to.month(), 1);
    return {{u" where bulan>=:mf and bulan<=:mt"_qs,
             {{u":mf"_qs, d.date(first)}, {u":mt"_qs, d.date(last)}}},
            daysFromTo(d, first, last.addMonths(1).addDays(-1))};
}

// Makes the month rows of the summary's day rows that meet `where`.
void makeMonthRows(Database &db, const QString &where, const Binds &binds)
{
    if (!keepsMonthRows(db.dialect()))
        return;
    db.execute(u"insert into "_qs + MonthRowsTable + u'(' + MonthColumns + u") "_qs
                   + monthRowsSelect(db.dialect(), where),
               binds);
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

// Calls renew(first, last) for each run of following days among the days given.
template <typename Renew> void forEachDayRun(QList<QDate> days, Renew renew)
{
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (qsizetype first = 0, last = 0; first < days.size(); first = ++last) {
        while (last + 1 < days.size() && days.at(last).daysTo(days.at(last + 1)) == 1)
            ++last;
        renew(days.at(first), days.at(last));
    }
}

// Renews the day totals of the days given, a run of following days at once.
void renewDayTotals(Database &db, const QList<QDate> &days)
{
    forEachDayRun(days, [&db](const QDate &first, const QDate &last) {
        renewDayTotals(db, daysFromTo(db.dialect(), first, last));
    });
}

// The days of the rows that one side has and the other has not, read as one grouped statement.
// `rows` gives the rows of both sides as (s, columns...), s 1 or 2, the first side's values
// named: a row found once on each side is the same on both. A day without a date is no day.
QList<QDate> daysOfUnmatchedRows(Database &db, const QString &columns, const QString &rows,
                                 const Binds &binds)
{
    QSqlQuery q = db.exec(u"select distinct hari from ("_qs + rows + u") r group by "_qs + columns
                              + u" having count(*)<>2 or sum(s)<>3"_qs,
                          binds);
    QList<QDate> days;
    while (q.next())
        if (!q.value(0).isNull())
            days << db.dialect().readDate(q.value(0));
    return days;
}

// The sums of money as compared, each named by its column when names are given: SQLite may
// keep a sum of fractions as a double, off in its last bits from the same sum taken in
// another order.
QString comparedSums(const Dialect &d, const QString &sums, const QString &names = {})
{
    QStringList columns = sums.split(u',');
    const QStringList as = names.split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < columns.size(); ++i) {
        if (!d.isMySql() && i < SumColumnCount)
            columns[i] = u"round("_qs + columns[i] + u",4)"_qs;
        if (!as.isEmpty())
            columns[i] += u' ' + as.at(i);
    }
    return columns.join(u',');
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

// The days of the item code's lines, current or not.
QList<QDate> lineDaysOf(Database &db, const QString &code)
{
    const Dialect &d = db.dialect();
    const QString day = saleDayOf(d, u"b.tgljual"_qs);
    QSqlQuery q =
        db.exec(u"select distinct "_qs + day
                    + u" from tjual_d a join tjual_m b on a.nojual=b.nojual where "_qs
                    + d.sameCode(u"a.kodebrg"_qs, u":k"_qs) + u" and b.tgljual is not null"_qs,
                {{u":k"_qs, code}});
    QList<QDate> days;
    while (q.next())
        days << d.readDate(q.value(0));
    return days;
}

// The bound names of the sums, with the values of one change.
Binds sumBinds(const std::array<Money, SumColumnCount> &sums)
{
    Binds binds;
    for (int i = 0; i < SumColumnCount; ++i)
        binds.append({u":s"_qs + QString::number(i), sums[i].toVariant()});
    return binds;
}

const QStringList &sumNames()
{
    static const QStringList names = DayColumns.split(u',').mid(1, SumColumnCount);
    return names;
}

// What a change moves one row by: the sums and lines added less those taken out, the latest
// line added and the latest line taken out (0: none).
struct RowChange {
    std::array<Money, SumColumnCount> sums;
    qint64 lines = 0;
    qint64 addedLast = 0;
    qint64 takenLast = 0;

    void add(const SaleLineSums::Item &item)
    {
        for (int i = 0; i < SumColumnCount; ++i)
            sums[i] += item.sums[i];
        lines += item.lines;
        addedLast = std::max(addedLast, item.lastId);
    }
    void take(const SaleLineSums::Item &item)
    {
        for (int i = 0; i < SumColumnCount; ++i)
            sums[i] -= item.sums[i];
        lines -= item.lines;
        takenLast = std::max(takenLast, item.lastId);
    }
    bool isEmpty() const
    {
        return lines == 0 && addedLast == takenLast
               && std::all_of(sums.begin(), sums.end(), [](Money m) { return m.isZero(); });
    }
};

// The day's total row moved by the change, made when the day has none yet: one statement, so
// two tills starting a day cannot both make it. It is the first row a save locks.
void moveDayTotal(Database &db, const QVariant &day, const RowChange &change)
{
    const Dialect &d = db.dialect();
    QStringList values{u":h"_qs}, sets;
    for (int i = 0; i < SumColumnCount; ++i) {
        const QString name = sumNames().at(i);
        values << boundMoney(d, u":s"_qs + QString::number(i));
        sets << (d.isMySql() ? u"%1=%1+values(%1)"_qs : u"%1=%1+excluded.%1"_qs).arg(name);
    }
    values << u":i"_qs << u":b"_qs;
    sets << (d.isMySql() ? u"idakhir=greatest(idakhir,values(idakhir))"_qs
                         : u"idakhir=max(idakhir,excluded.idakhir)"_qs)
         << (d.isMySql() ? u"baris=baris+values(baris)"_qs : u"baris=baris+excluded.baris"_qs);
    db.execPrepared(u"insert into "_qs + DayTotalsTable + u'(' + DayColumns + u") values("_qs
                        + values.join(u',')
                        + (d.isMySql() ? u") on duplicate key update "_qs
                                       : u") on conflict(hari) do update set "_qs)
                        + sets.join(u','),
                    Binds{{u":h"_qs, day}} + sumBinds(change.sums)
                        + Binds{{u":i"_qs, change.addedLast}, {u":b"_qs, change.lines}})
        .finish();
}

// The item's row of the day (or month: the table and its key column) moved by the change;
// made when the day has none of the item.
void moveItemRow(Database &db, const QString &table, const QString &keyColumn, const QVariant &day,
                 const QString &code, const RowChange &change)
{
    const Dialect &d = db.dialect();
    QStringList sets;
    for (int i = 0; i < SumColumnCount; ++i)
        sets << u"%1=%1+%2"_qs.arg(sumNames().at(i), boundMoney(d, u":s"_qs + QString::number(i)));
    const Binds key{{u":h"_qs, day}, {u":k"_qs, code}};
    const Binds binds =
        key + sumBinds(change.sums) + Binds{{u":i"_qs, change.addedLast}, {u":b"_qs, change.lines}};
    QSqlQuery &update = db.execPrepared(
        u"update "_qs + table + u" set "_qs + sets.join(u',')
            + u",idakhir=case when idakhir>:i then idakhir else :i end,baris=baris+:b where "_qs
            + keyColumn + u"=:h and kodebrg=:k"_qs,
        binds);
    const int moved = update.numRowsAffected();
    update.finish();
    if (moved == 0 && change.lines > 0) {
        QStringList values{u":h"_qs, u":k"_qs};
        for (int i = 0; i < SumColumnCount; ++i)
            values << boundMoney(d, u":s"_qs + QString::number(i));
        db.execPrepared(u"insert into "_qs + table + u'(' + keyColumn + SummaryColumns.mid(4)
                            + u") values("_qs + values.join(u',') + u",:i,:b)"_qs,
                        binds)
            .finish();
    }
    if (change.lines < 0)
        db.execPrepared(u"delete from "_qs + table + u" where "_qs + keyColumn
                            + u"=:h and kodebrg=:k and baris<=0"_qs,
                        key)
            .finish();
}

// The row's latest line set to the one read (none: 0).
void setLatestLine(Database &db, const QString &table, const QString &where, const Binds &key,
                   const QVariant &latest)
{
    db.execute(u"update "_qs + table + u" set idakhir=:l"_qs + where,
               key + Binds{{u":l"_qs, latest.isValid() ? latest.toLongLong() : 0}});
}

// After lines were taken out, the rows that named one of them as their latest line name the
// latest line left: read without locks (plain reads, apart from the update), from the item's
// lines before it, or from the day's rows for the day's total; locking them would reach rows
// of other days and items that a purge or a summary step holds. Only a change of an older
// sale's version comes here.
void renewLatestLines(Database &db, const QDate &day, const QVariant &dayValue,
                      const QVariant &monthValue, const std::map<QString, RowChange> &changes,
                      qint64 takenLast)
{
    const Dialect &d = db.dialect();
    const DaySpan span = daysFromTo(d, day, day);
    const MonthSpan month = monthsFromTo(d, day, day);
    // Whether the row of the table keyed `key` names the line taken out as its latest.
    const auto namesTaken = [&db](const QString &table, const QString &keyColumn, const Binds &key,
                                  qint64 taken) {
        const QVariant kept = db.scalar(u"select idakhir from "_qs + table + u" where "_qs
                                            + keyColumn + u"=:h and kodebrg=:k"_qs,
                                        key);
        return kept.isValid() && kept.toLongLong() == taken;
    };
    for (const auto &[code, change] : changes) {
        if (change.takenLast == 0 || change.takenLast <= change.addedLast)
            continue;
        const Binds key{{u":h"_qs, dayValue}, {u":k"_qs, code}};
        if (namesTaken(SalesSummaryTable, u"hari"_qs, key, change.takenLast)) {
            const QVariant last =
                db.scalar(u"select a.id"_qs + currentLines()
                              + u" and a.kodebrg=:k and a.id<:i and b.tgljual>=:f and b.tgljual<:t"
                                " order by a.id desc limit 1"_qs,
                          Binds{{u":k"_qs, code}, {u":i"_qs, change.takenLast}} + span.binds);
            setLatestLine(db, SalesSummaryTable, u" where hari=:h and kodebrg=:k"_qs, key, last);
        }
        // The month's latest line is the latest of its days' rows, the day's just renewed.
        const Binds monthKey{{u":h"_qs, monthValue}, {u":k"_qs, code}};
        if (keepsMonthRows(d)
            && namesTaken(MonthRowsTable, u"bulan"_qs, monthKey, change.takenLast))
            setLatestLine(db, MonthRowsTable, u" where bulan=:h and kodebrg=:k"_qs, monthKey,
                          db.scalar(u"select coalesce(max(idakhir),0) from "_qs + SalesSummaryTable
                                        + u" where kodebrg=:k and hari>=:f and hari<:t"_qs,
                                    Binds{{u":k"_qs, code}} + month.days.binds));
    }
    const Binds dayKey{{u":h"_qs, dayValue}};
    if (takenLast == 0
        || db.scalar(u"select idakhir from "_qs + DayTotalsTable + u" where hari=:h"_qs, dayKey)
                   .toLongLong()
               != takenLast)
        return;
    setLatestLine(
        db, DayTotalsTable, u" where hari=:h"_qs, dayKey,
        db.scalar(u"select max(idakhir) from "_qs + SalesSummaryTable + u" where hari=:h"_qs,
                  dayKey));
}

// Moves the rows of the day by the lines added less the lines taken out.
void moveSummary(Database &db, const QDate &day, const SaleLineSums &added,
                 const SaleLineSums &taken)
{
    std::map<QString, RowChange> changes;
    for (const auto &[code, item] : added.items)
        changes[code].add(item);
    for (const auto &[code, item] : taken.items)
        changes[code].take(item);
    RowChange dayChange;
    qint64 takenLast = 0;
    for (auto c = changes.begin(); c != changes.end();) {
        if (c->second.addedLast == c->second.takenLast)
            c->second.addedLast = c->second.takenLast = 0; // the same lines, still there
        if (c->second.isEmpty()) {
            c = changes.erase(c);
            continue;
        }
        for (int i = 0; i < SumColumnCount; ++i)
            dayChange.sums[i] += c->second.sums[i];
        dayChange.lines += c->second.lines;
        dayChange.addedLast = std::max(dayChange.addedLast, c->second.addedLast);
        takenLast = std::max(takenLast, c->second.takenLast);
        ++c;
    }
    if (changes.empty())
        return;
    const QVariant dayValue = db.dialect().date(day);
    const QVariant monthValue = db.dialect().date(QDate(day.year(), day.month(), 1));
    moveDayTotal(db, dayValue, dayChange);
    for (const auto &[code, change] : changes)
        moveItemRow(db, SalesSummaryTable, u"hari"_qs, dayValue, code, change);
    if (keepsMonthRows(db.dialect()))
        for (const auto &[code, change] : changes)
            moveItemRow(db, MonthRowsTable, u"bulan"_qs, monthValue, code, change);
    if (dayChange.lines < 0)
        db.execute(u"delete from "_qs + DayTotalsTable + u" where hari=:h and baris<=0"_qs,
                   {{u":h"_qs, dayValue}});
    renewLatestLines(db, day, dayValue, monthValue, changes, takenLast);
}

} // namespace

SaleLineSums saleLineSums(Database &db, qint64 nojual)
{
    const Binds key{{u":n"_qs, nojual}};
    SaleLineSums sale;
    QSqlQuery &header = db.execPrepared(u"select tgljual,sts from tjual_m where nojual=:n"_qs, key);
    if (header.next()) {
        sale.day = db.dialect().readDate(header.value(0));
        // As the rebuild counts it (notReplacedOrCancelled).
        const QVariant status = header.value(1);
        sale.current = !status.isNull() && status.toString() != StatusEdited
                       && status.toString() != StatusCancelled;
    }
    header.finish();
    if (!sale.day.isValid())
        return sale;
    QSqlQuery &lines =
        db.execPrepared(u"select a.kodebrg,"_qs + LineSums
                            + u" from tjual_d a where a.nojual=:n group by a.kodebrg"_qs,
                        key);
    while (lines.next()) {
        SaleLineSums::Item &item = sale.items[lines.value(0).toString()];
        for (int i = 0; i < SumColumnCount; ++i)
            item.sums[i] = Money::fromVariant(lines.value(1 + i));
        item.lastId = lines.value(1 + SumColumnCount).toLongLong();
        item.lines = lines.value(2 + SumColumnCount).toLongLong();
    }
    lines.finish();
    return sale;
}

void addSaleToSummary(Database &db, qint64 nojual)
{
    const SaleLineSums sale = saleLineSums(db, nojual);
    if (sale.current)
        moveSummary(db, sale.day, sale, {});
}

void takeSaleFromSummary(Database &db, qint64 nojual)
{
    const SaleLineSums sale = saleLineSums(db, nojual);
    if (sale.day.isValid())
        moveSummary(db, sale.day, {}, sale);
}

void updateSaleSummary(Database &db, qint64 nojual, const SaleLineSums &before)
{
    SaleLineSums after = saleLineSums(db, nojual);
    if (!after.current)
        after.items.clear();
    if (before.current && before.day != after.day) {
        moveSummary(db, before.day, {}, before);
        moveSummary(db, after.day, after, {});
    } else {
        moveSummary(db, after.day, after, before.current ? before : SaleLineSums{});
    }
}

QString saleDayOf(const Dialect &dialect, const QString &dateColumn)
{
    // Under "sqlite-3" a date is its wall clock's seconds: the day starts at a multiple of 86400.
    return dialect.isMySql() ? dateColumn : QStringLiteral("(%1-%1%86400)").arg(dateColumn);
}

bool keepsMonthRows(const Dialect &dialect)
{
    return dialect.isMySql();
}

QString summaryMonthOf(const Dialect &dialect, const QString &dayColumn)
{
    return dialect.isMySql()
               ? QStringLiteral("(%1-interval (dayofmonth(%1)-1) day)").arg(dayColumn)
               : QStringLiteral("cast(strftime('%s',%1,'unixepoch','start of month') as integer)")
                     .arg(dayColumn);
}

void refreshSummaryDays(Database &db, const QDate &from, const QDate &to, const QString &code)
{
    refreshSummaryDayRows(db, from, to, code);
    refreshSummaryMonths(db, from, to, code);
}

void refreshSummaryDayRows(Database &db, const QDate &from, const QDate &to, const QString &code)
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

QList<QDate> differingSummaryDays(Database &db, const QDate &from, const QDate &to)
{
    const Dialect &d = db.dialect();
    const DaySpan span = daysFromTo(d, from, to);
    const QString day = saleDayOf(d, u"b.tgljual"_qs);
    const QString itemSums = SummaryColumns.section(u',', 2);
    const QString summaryRows = u" from "_qs + SalesSummaryTable + span.where;
    QList<QDate> days =
        daysOfUnmatchedRows(db, SummaryColumns,
                            u"select 1 s,"_qs + day + u" hari,a.kodebrg kodebrg,"_qs
                                + comparedSums(d, LineSums, itemSums) + currentLines()
                                + u" and b.tgljual>=:f and b.tgljual<:t group by "_qs + day
                                + u",a.kodebrg union all select 2,hari,kodebrg,"_qs
                                + comparedSums(d, itemSums) + summaryRows,
                            span.binds);
    // A day whose summary rows are right may still have a wrong total.
    days << daysOfUnmatchedRows(db, DayColumns,
                                u"select 1 s,hari,"_qs + comparedSums(d, RowSums, itemSums)
                                    + summaryRows + u" group by hari union all select 2,hari,"_qs
                                    + comparedSums(d, itemSums) + u" from "_qs + DayTotalsTable
                                    + span.where,
                                span.binds);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

QList<QDate> differingSummaryMonths(Database &db, const QDate &from, const QDate &to)
{
    const Dialect &d = db.dialect();
    if (!keepsMonthRows(d))
        return {};
    const MonthSpan span = monthsFromTo(d, from, to);
    const QString month = summaryMonthOf(d, u"hari"_qs);
    const QString itemSums = SummaryColumns.section(u',', 2);
    QList<QDate> months = daysOfUnmatchedRows(
        db, SummaryColumns,
        u"select 1 s,"_qs + month + u" hari,kodebrg,"_qs + comparedSums(d, RowSums, itemSums)
            + u" from "_qs + SalesSummaryTable + span.days.where + u" group by "_qs + month
            + u",kodebrg union all select 2,bulan,kodebrg,"_qs + comparedSums(d, itemSums)
            + u" from "_qs + MonthRowsTable + span.months.where,
        span.days.binds + span.months.binds);
    std::sort(months.begin(), months.end());
    return months;
}

void refreshItemSummary(Database &db, const QString &code, const QString &renamedFrom)
{
    const Dialect &d = db.dialect();
    // The days it had rows on and the days of its lines (a renamed item's among them), held
    // before any of their rows is written: a summary step of one of those days reads its lines
    // without locks after its own hold, so the two wait there for each other.
    QList<QDate> days = lineDaysOf(db, code);
    for (const QString &gone : {code, renamedFrom})
        if (!gone.isEmpty())
            days << summaryDaysOf(db, gone);
    if (!days.isEmpty())
        holdDays(db, days);
    for (const QString &gone : {code, renamedFrom}) {
        if (gone.isEmpty())
            continue;
        for (const QString &table : {SalesSummaryTable, MonthRowsTable})
            db.execute(u"delete from "_qs + table + u" where "_qs
                           + d.sameCode(u"kodebrg"_qs, u":k"_qs),
                       {{u":k"_qs, gone}});
    }
    const Binds key{{u":k"_qs, code}};
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
                   + rebuildSelect(d, u" and "_qs + d.sameCode(u"a.kodebrg"_qs, u":k"_qs)),
               key);
    makeMonthRows(db, u" where "_qs + d.sameCode(u"kodebrg"_qs, u":k"_qs), key);
    days << summaryDaysOf(db, code);
    renewDayTotals(db, days);
}

void refreshUndatedSummary(Database &db)
{
    db.execute(u"delete from "_qs + SalesSummaryTable + u" where hari is null"_qs);
    db.execute(u"insert into "_qs + SalesSummaryTable + u'(' + SummaryColumns + u") "_qs
               + rebuildSelect(db.dialect(), u" and b.tgljual is null"_qs));
    db.execute(u"delete from "_qs + MonthRowsTable + u" where bulan is null"_qs);
    makeMonthRows(db, u" where hari is null"_qs, {});
}

bool salesHaveLines(Database &db)
{
    return db.scalar(u"select 1"_qs + currentLines() + u" limit 1"_qs).isValid();
}

QStringList salesSummaryRows(Database &db)
{
    return rowsOf(db.exec(u"select "_qs + SummaryColumns + u" from "_qs + SalesSummaryTable
                          + u" order by hari,kodebrg"_qs),
                  2)
           + rowsOf(db.exec(u"select "_qs + DayColumns + u" from "_qs + DayTotalsTable
                            + u" order by hari"_qs),
                    1, DayRowMark)
           + rowsOf(db.exec(u"select "_qs + MonthColumns + u" from "_qs + MonthRowsTable
                            + u" order by bulan,kodebrg"_qs),
                    2, MonthRowMark);
}

QStringList rebuiltSalesSummaryRows(Database &db)
{
    return rowsOf(db.exec(rebuildSelect(db.dialect()) + u" order by 1,2"_qs), 2)
           + rowsOf(db.exec(dayRebuildSelect(db.dialect()) + u" order by 1"_qs), 1, DayRowMark)
           + (keepsMonthRows(db.dialect()) ? rowsOf(
                  db.exec(monthRebuildSelect(db.dialect()) + u" order by 1,2"_qs), 2, MonthRowMark)
                                           : QStringList{});
}
