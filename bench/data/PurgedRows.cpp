#include "PurgedRows.h"

#include "Database.h"
#include "DbError.h"
#include "SalesSummary.h"
#include "SchemaCheck.h"
#include "Transaction.h"

#include <QSqlRecord>

#include <array>

namespace {

// A table a sales purge deletes from, the key its rows are kept and put back by, and the keys
// of the rows before the day (:tgl the day, :bulan its month's first day).
struct PurgedTable {
    QString table;
    QString key;
    QString keysBefore;
};

const std::array<PurgedTable, 9> &purgedTables()
{
    static const QString sales = u"select nojual from tjual_m where tgljual<:tgl"_qs;
    static const QString returns = u"select noreturn from treturn_jual_m where tglreturn<:tgl"_qs;
    static const std::array<PurgedTable, 9> tables{{
        {u"tjual_m"_qs, u"nojual"_qs, sales},
        {u"tjual_d"_qs, u"nojual"_qs, sales},
        {u"tbayarjual"_qs, u"nojual"_qs, sales},
        {u"tjualbayar"_qs, u"nojual"_qs, sales},
        {u"treturn_jual_m"_qs, u"noreturn"_qs, returns},
        {u"treturn_jual_d"_qs, u"noreturn"_qs, returns},
        {SalesSummaryTable, u"hari"_qs,
         u"select hari from %1 where hari<:tgl"_qs.arg(SalesSummaryTable)},
        {DayTotalsTable, u"hari"_qs, u"select hari from %1 where hari<:tgl"_qs.arg(DayTotalsTable)},
        // The day's month too: a purge to a day inside it makes its month rows again.
        {MonthRowsTable, u"bulan"_qs,
         u"select bulan from %1 where bulan<=:bulan"_qs.arg(MonthRowsTable)},
    }};
    return tables;
}

QString keptName(const PurgedTable &t)
{
    return u"bench_kept_"_qs + t.table;
}

// The kept rows' columns: a copy kept by an older layout (a summary without its ids) is put
// back by the columns it has, the table giving the rest their defaults.
QString keptColumns(Database &db, const PurgedTable &t)
{
    const QSqlRecord kept = db.handle().record(keptName(t));
    QStringList columns;
    for (int i = 0; i < kept.count(); ++i)
        columns << kept.fieldName(i);
    return columns.join(u',');
}

bool rowsKept(Database &db)
{
    return tableExists(db, keptName(purgedTables().back()));
}

// Whether the copy holds every sale before the day: one kept for a narrower span (an earlier
// run's) would leave the days past it purged for good.
bool rowsKeptBefore(Database &db, const QDate &before)
{
    const PurgedTable &sales = purgedTables().front();
    return db.scalar(u"select count(*) from %1 s where tgljual<:tgl and not exists "
                     "(select 1 from %2 k where k.%3=s.%3)"_qs.arg(sales.table, keptName(sales),
                                                                   sales.key),
                     {{u":tgl"_qs, db.dialect().date(before)}})
               .toLongLong()
           == 0;
}

} // namespace

void keepPurgedRows(Database &db, const QDate &before)
{
    if (rowsKept(db) && rowsKeptBefore(db, before))
        return;
    const QDate month(before.year(), before.month(), 1);
    // The last table made marks the copy whole (rowsKept): a run cut short makes it again.
    db.execDirect(u"drop table if exists "_qs + keptName(purgedTables().back()));
    for (const PurgedTable &t : purgedTables()) {
        const Binds binds = t.keysBefore.contains(u":bulan"_qs)
                                ? Binds{{u":bulan"_qs, db.dialect().date(month)}}
                                : Binds{{u":tgl"_qs, db.dialect().date(before)}};
        db.execDirect(u"drop table if exists "_qs + keptName(t));
        db.execute(u"create table %1 as select * from %2 where %3 in (%4)"_qs.arg(
                       keptName(t), t.table, t.key, t.keysBefore),
                   binds);
        db.execDirect(u"create index %1_k on %1(%2)"_qs.arg(keptName(t), t.key));
    }
}

void putBackPurgedRows(Database &db)
{
    if (!rowsKept(db))
        return;
    // A purge and the putting back each commit whole: the rows of a key are all there or all
    // gone. The day's month keeps its rows, made again by the purge: they are put back whole,
    // and only after a purge, so a run that purged nothing writes nothing.
    Transaction tx(db);
    int missing = 0;
    const PurgedTable &months = purgedTables().back();
    for (const PurgedTable &t : purgedTables()) {
        if (&t != &months)
            missing += db.execute(u"insert into %1(%4) select %4 from %3 k where not exists "
                                  "(select 1 from %1 t where t.%2=k.%2)"_qs.arg(
                                      t.table, t.key, keptName(t), keptColumns(db, t)));
    }
    if (missing > 0) {
        db.execute(u"delete from %1 where %2 in (select %2 from %3)"_qs.arg(
            months.table, months.key, keptName(months)));
        db.execute(u"insert into %1(%3) select %3 from %2"_qs.arg(months.table, keptName(months),
                                                                  keptColumns(db, months)));
    }
    tx.commit();
}

void putBackAfterAnEndedRun(const ConnectionSettings &catalogue)
{
    Database db(u"bench-put-back"_qs);
    try {
        db.open(catalogue);
    } catch (const DbError &) {
        return; // made by the run
    }
    putBackPurgedRows(db);
}
