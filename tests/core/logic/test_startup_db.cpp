#include "PendingFill.h"
#include "ProgressBeside.h"
#include "ReadBack.h"
#include "SalesSummary.h"
#include "SchemaCheck.h"
#include "SchemaDatabase.h"
#include "SourceId.h"
#include "StartupDb.h"
#include "SummarySales.h"
#include "Transaction.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using QueueUpgrade = SchemaDatabase;

// A database of the version before: its queue without the "already sent" column or the
// mark of a try that is out, no failed rows table and no source id. Start-up adds them and
// keeps the queued rows.
TEST_P(QueueUpgrade, StartUpAddsWhatAnOlderDatabaseLacks)
{
    db().execDirect(u"drop table tantriangagal"_qs);
    db().execDirect(u"drop table tantrian"_qs);
    db().execDirect(u"create table tantrian (id integer primary key, idtrx varchar(20) not null, "
                    "teks text)"_qs);
    db().execute(u"insert into tantrian(id,idtrx,teks) values(7,'0000000007','x')"_qs);
    db().execute(u"delete from topsi"_qs);

    for (int start = 0; start < 2; ++start) {
        ensureQueueTables(db());
        for (const QString &added : {u"terkirim"_qs, u"dicoba"_qs})
            EXPECT_TRUE(columnExists(db(), u"tantrian"_qs, added)) << added.toStdString();
        EXPECT_TRUE(tableExists(db(), u"tantriangagal"_qs));
        EXPECT_EQ(db().scalar(u"select terkirim from tantrian where id=7"_qs).toInt(), 0);
    }
    const QString made = ensureSourceId(db());
    EXPECT_EQ(made.size(), 32);
    EXPECT_EQ(ensureSourceId(db()), made) << "a second start made another id";
    EXPECT_NE(renewSourceId(db()), made);
}

// A database made before credit collections had ids: its payment tables gain the column,
// and the rights table the right to take them ("no" below level 1), once.
TEST_P(QueueUpgrade, StartUpAddsTheCollectionIdAndItsRight)
{
    db().execDirect(u"drop table tbayarjual"_qs);
    db().execDirect(u"create table tbayarjual (id bigint not null primary key, nojual bigint, "
                    "bayar decimal(19,4))"_qs);
    db().execute(u"insert into tbayarjual(id,nojual,bayar) values(3,9,1000)"_qs);
    db().execute(u"delete from takses where aplikasi='Bayar Piutang'"_qs);

    for (int start = 0; start < 2; ++start) {
        ensureCollectionColumns(db());
        ensureAccessRights(db());
        EXPECT_TRUE(columnExists(db(), u"tbayarjual"_qs, u"idbayar"_qs));
        EXPECT_EQ(db().scalar(u"select count(*) from tbayarjual where idbayar is null"_qs).toInt(),
                  1);
        EXPECT_EQ(db().scalar(u"select count(*) from takses where aplikasi='Bayar Piutang' and "
                              "level2='no' and level5='no'"_qs)
                      .toInt(),
                  1);
    }
}

// Before serials named the transfer holding them, a transfer wrote its number where a sale
// writes its own: start-up moves it over where the transfer, and no sale of that number,
// has the serial's item.
TEST_P(QueueUpgrade, StartUpTellsTheSerialsOfTransfersFromThoseOfSales)
{
    db().execDirect(u"drop table tbarcode"_qs);
    db().execDirect(u"create table tbarcode (barcode varchar(50) not null primary key, "
                    "kodebrg varchar(50), nobeli bigint, nojual bigint)"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg,nobeli,nojual) values"
                 "('SALE','HP',1,1),('MOVED','TV',1,1),('BOTH','HP',1,2),('FREE','TV',1,null)"_qs);
    db().execute(u"insert into tjual_d(nojual,kodebrg) values(1,'HP'),(2,'HP')"_qs);
    db().execute(u"insert into tpindah_d(nojual,kodebrg) values(1,'TV'),(2,'HP')"_qs);

    for (int start = 0; start < 2; ++start) {
        ensureSerialHolderColumn(db());
        QSqlQuery q = db().exec(u"select barcode,coalesce(nojual,0),coalesce(nopindah,0) from "
                                "tbarcode order by barcode"_qs);
        QStringList holders;
        while (q.next())
            holders << u"%1|%2|%3"_qs.arg(q.value(0).toString(), q.value(1).toString(),
                                          q.value(2).toString());
        EXPECT_EQ(holders,
                  (QStringList{u"BOTH|2|0"_qs, u"FREE|0|0"_qs, u"MOVED|0|1"_qs, u"SALE|1|0"_qs}));
    }
}

// Lines of a database made before the stored central key get it once, from their place in
// their document as their central copies were written.
TEST_P(QueueUpgrade, StartUpGivesOlderLinesTheirCentralKey)
{
    db().execDirect(u"drop table tjual_d"_qs);
    db().execDirect(u"create table tjual_d (id integer primary key, nojual bigint, kodebrg "
                    "varchar(120))"_qs);
    for (const auto &[id, nojual] : {std::pair{3, 6}, {1, 5}, {2, 5}, {7, 5}})
        db().execute(u"insert into tjual_d(id,nojual,kodebrg) values(:i,:n,'A')"_qs,
                     {{u":i"_qs, id}, {u":n"_qs, nojual}});

    // A back-office station without a branch code starts first: the keys wait, empty, for
    // the first start that has one; later starts keep them.
    const QStringList empty(4, QString());
    const QStringList keyed{u"B01-5-1"_qs, u"B01-5-2"_qs, u"B01-6-1"_qs, u"B01-5-3"_qs};
    for (const auto &[branch, expected] :
         {std::pair{u""_qs, empty}, {u""_qs, empty}, {u"B01"_qs, keyed}, {u"B99"_qs, keyed}}) {
        ensureCentralLineKeys(db(), branch);
        EXPECT_EQ(column(db(), u"select coalesce(idpusat,'') from tjual_d order by id"_qs),
                  expected)
            << "start with branch '" << branch.toStdString() << "'";
    }

    // Later saves without a code: a new document, and a line added to document 5. The next
    // start keys exactly those lines, finding them by the key's index it gave the table.
    for (const auto &[id, nojual] : {std::pair{8, 9}, {9, 9}, {10, 5}})
        db().execute(u"insert into tjual_d(id,nojual,kodebrg) values(:i,:n,'A')"_qs,
                     {{u":i"_qs, id}, {u":n"_qs, nojual}});
    markPendingFill(db(), u"tjual_d"_qs, u"idpusat"_qs);
    ensureCentralLineKeys(db(), u"B01"_qs);
    EXPECT_EQ(column(db(), u"select coalesce(idpusat,'') from tjual_d order by id"_qs),
              keyed + (QStringList{u"B01-9-1"_qs, u"B01-9-2"_qs, u"B01-5-4"_qs}));
    EXPECT_FALSE(fillPending(db(), u"tjual_d"_qs, u"idpusat"_qs));

    // A day's worth of lines is keyed a chunk at a time: every line of a long document, across
    // the chunks, gets its own place.
    constexpr int LongDocument = 1203;
    {
        Transaction fill(db());
        for (int n = 0; n < LongDocument; ++n)
            db().execute(u"insert into tjual_d(id,nojual,kodebrg) values(:i,12,'A')"_qs,
                         {{u":i"_qs, 100 + n}});
        fill.commit();
    }
    markPendingFill(db(), u"tjual_d"_qs, u"idpusat"_qs);
    ensureCentralLineKeys(db(), u"B01"_qs);
    QStringList longKeys;
    for (int n = 1; n <= LongDocument; ++n)
        longKeys << u"B01-12-%1"_qs.arg(n);
    EXPECT_EQ(column(db(), u"select coalesce(idpusat,'') from tjual_d where nojual=12 order by "
                           "id"_qs),
              longKeys);
    EXPECT_EQ(db().scalar(db().dialect().isMySql()
                              ? u"select count(*) from information_schema.statistics where "
                                "table_schema=database() and index_name='tjual_d_idpusat'"_qs
                              : u"select count(*) from sqlite_master where "
                                "name='tjual_d_idpusat'"_qs)
                  .toInt(),
              1);
}

// Keying a busy year's older lines takes minutes: it tells how far it is, in lines keyed of the
// lines found without a key in either table, after each statement that wrote some.
TEST_P(QueueUpgrade, TheCentralKeysTellHowFarTheyAre)
{
    for (const auto &[table, number] :
         {std::pair{u"tjual_d"_qs, u"nojual"_qs}, {u"tbeli_d"_qs, u"nobeli"_qs}}) {
        db().execDirect(u"drop table "_qs + table);
        db().execDirect(u"create table %1 (id integer primary key, %2 bigint, kodebrg "
                        "varchar(120))"_qs.arg(table, number));
    }
    {
        Transaction fill(db());
        for (int n = 0; n < 1205; ++n)
            db().execute(u"insert into tjual_d(id,nojual,kodebrg) values(:i,:n,'A')"_qs,
                         {{u":i"_qs, 100 + n}, {u":n"_qs, 12 + n / 600}});
        for (int n = 0; n < 3; ++n)
            db().execute(u"insert into tbeli_d(id,nobeli,kodebrg) values(:i,4,'A')"_qs,
                         {{u":i"_qs, n + 1}});
        fill.commit();
    }
    QList<std::pair<qint64, qint64>> told;
    const auto tell = [&told](qint64 done, qint64 total) { told.append({done, total}); };
    ensureCentralLineKeys(db(), {}, tell);
    EXPECT_TRUE(told.isEmpty()) << "no key without a branch code";
    ensureCentralLineKeys(db(), u"B01"_qs, tell);
    EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{
                        {500, 1208}, {1000, 1208}, {1205, 1208}, {1208, 1208}}));
    EXPECT_EQ(db().scalar(u"select count(*) from tbeli_d where idpusat like 'B01-4-%'"_qs).toInt(),
              3);
    told.clear();
    ensureCentralLineKeys(db(), u"B01"_qs, tell);
    EXPECT_TRUE(told.isEmpty()) << "every line had its key";
}

// Whether the database holds an index of the name.
bool hasIndex(Database &db, const QString &name)
{
    return db.scalar(db.dialect().isMySql()
                         ? u"select count(*) from information_schema.statistics where "
                           "table_schema=database() and index_name=:n"_qs
                         : u"select count(*) from sqlite_master where name=:n"_qs,
                     {{u":n"_qs, name}})
               .toInt()
           > 0;
}

// A database made before the reports' covering indexes (the sales reports', the stock
// card's): start-up adds them, and under SQLite gathers the statistics the planner needs to
// choose them, once.
TEST_P(QueueUpgrade, StartUpAddsTheReportIndexesWithTheirStatistics)
{
    const bool mysql = db().dialect().isMySql();
    const QStringList indexes{u"tjual_d_laporan"_qs, u"tjual_d_kartu"_qs};
    for (const QString &index : indexes)
        db().execDirect(mysql ? u"drop index %1 on tjual_d"_qs.arg(index)
                              : u"drop index %1"_qs.arg(index));
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah) values(1,'A',1),(1,'B',2)"_qs);
    const QString stat = u"select stat from sqlite_stat1 where idx=:n"_qs;
    for (const QString &index : indexes)
        ASSERT_FALSE(hasIndex(db(), index)) << index.toStdString();

    ensureIndexes(db());
    ensureStatistics(db());
    for (const QString &index : indexes) {
        EXPECT_TRUE(hasIndex(db(), index)) << index.toStdString();
        if (!mysql) {
            EXPECT_TRUE(db().scalar(stat, {{u":n"_qs, index}}).toString().startsWith(u"2 "_qs))
                << index.toStdString();
        }
    }
    if (mysql)
        return;
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah) values(2,'A',1)"_qs);
    ensureStatistics(db());
    EXPECT_TRUE(db().scalar(stat, {{u":n"_qs, indexes.first()}}).toString().startsWith(u"2 "_qs))
        << "statistics present were gathered again";
}

// Pending Records counts the rows a restore brought back by an index of their own, as every
// station reads it each second: a new database has it, and start-up adds it to an older one.
TEST_P(QueueUpgrade, TheQueueIndexesItsRestoredRows)
{
    const bool mysql = db().dialect().isMySql();
    const QString index = u"tantrian_dipulihkan"_qs;
    EXPECT_TRUE(hasIndex(db(), index)) << "a new database";
    db().execDirect(mysql ? u"drop index %1 on tantrian"_qs.arg(index)
                          : u"drop index %1"_qs.arg(index));
    ASSERT_FALSE(hasIndex(db(), index));
    ensureIndexes(db());
    EXPECT_TRUE(hasIndex(db(), index)) << "an older database";
}

// The columns of the summary's index that the pages read it by.
QStringList summaryIndexColumns(Database &db)
{
    QSqlQuery q = db.exec(
        db.dialect().isMySql()
            ? u"select column_name from information_schema.statistics where "
              "table_schema=database() and table_name='tringkasjual' and "
              "index_name='tringkasjual_barang' order by seq_in_index"_qs
            : u"select name from pragma_index_info('tringkasjual_barang') order by seqno"_qs);
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString().toLower();
    return columns;
}

// A database made before the sales summary: start-up makes its tables and fills them from
// the current sales; a summary with rows is left as it is, and gains its day totals when it
// has none (a database made before them). Tables made before the line counts are made again,
// with their indexes, and filled.
TEST_P(QueueUpgrade, StartUpMakesTheSalesSummaryFromTheSales)
{
    for (const QString &table : SalesSummaryTables)
        db().execDirect(u"drop table "_qs + table);
    const Dialect &d = db().dialect();
    const QVariant day = d.dateTime(QDateTime(QDate(2026, 3, 10), QTime(23, 30)));
    db().execute(
        u"insert into tjual_m(nojual,sts,tgljual) values(1,'Asli',:d),(2,'Dibatalkan',:d)"_qs,
        {{u":d"_qs, day}});
    db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali,hargaakhir,hargabeli,"
                 "total) values(1,'A',3,1,2,500,300,1500),(1,'A',1,0,1,600,300,600),"
                 "(2,'A',9,0,1,500,300,4500)"_qs);

    ensureSummaryTable(db());
    ensureSalesSummary(db());
    const QStringList rows = salesSummaryRows(db());
    // An item's row, its day's total and, where kept, its month's row.
    const qsizetype kinds = keepsMonthRows(d) ? 3 : 2;
    ASSERT_EQ(rows.size(), kinds);
    // Kept in the lines' own units 2+1, the latest line 2, two lines.
    EXPECT_TRUE(rows.first().endsWith(u"|A|7|2|5|2100|1600|900|700|3|2|2"_qs))
        << rows.first().toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(u"hari "_qs)) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(1).endsWith(u"|7|2|5|2100|1600|900|700|3|2|2"_qs))
        << rows.at(1).toStdString();
    if (keepsMonthRows(d)) {
        EXPECT_TRUE(rows.last().startsWith(u"bulan "_qs)) << rows.last().toStdString();
        EXPECT_TRUE(rows.last().endsWith(u"|A|7|2|5|2100|1600|900|700|3|2|2"_qs))
            << rows.last().toStdString();
    }
    EXPECT_EQ(rows, rebuiltSalesSummaryRows(db()));

    db().execute(u"update tringkasjual set laba=0"_qs);
    ensureSalesSummary(db());
    EXPECT_TRUE(salesSummaryRows(db()).first().endsWith(u"|0|3|2|2"_qs));
    EXPECT_TRUE(salesSummaryRows(db()).at(1).endsWith(u"|700|3|2|2"_qs));

    // The day totals and the month rows are made from the summary as it stands.
    for (const QString &table : {u"tringkasharian"_qs, u"tringkasbulan"_qs}) {
        db().execute(u"delete from "_qs + table);
        ensureSalesSummary(db());
        const QStringList upgraded = salesSummaryRows(db());
        ASSERT_EQ(upgraded.size(), kinds) << table.toStdString();
        EXPECT_TRUE(upgraded.at(1).endsWith(u"|900|0|3|2|2"_qs)) << upgraded.at(1).toStdString();
    }
    EXPECT_TRUE(salesSummaryRows(db()).last().endsWith(u"|900|0|3|2|2"_qs));

    // Tables of the version before the line counts, with a stale row each and the index of
    // their columns then.
    db().execDirect(u"drop table tringkasjual"_qs);
    db().execDirect(u"drop table tringkasharian"_qs);
    const QString sums = u"jml decimal(19,4),rtr decimal(19,4),jumlah decimal(19,4),"
                         "totalnilai decimal(19,4),nilaijual decimal(19,4),nilaibeli "
                         "decimal(19,4),laba decimal(19,4),idakhir bigint"_qs;
    db().execDirect(u"create table tringkasjual (hari date,kodebrg varchar(30),"_qs + sums + u')');
    db().execDirect(u"create index tringkasjual_barang on tringkasjual(kodebrg,hari,jml,rtr,"
                    "jumlah,totalnilai,nilaijual,nilaibeli,laba,idakhir)"_qs);
    db().execDirect(u"create table tringkasharian (hari date not null primary key,"_qs + sums
                    + u')');
    db().execute(u"insert into tringkasjual(hari,kodebrg,jml,idakhir) values(:d,'A',99,1)"_qs,
                 {{u":d"_qs, d.date(QDate(2026, 3, 10))}});
    db().execute(u"insert into tringkasharian(hari,jml,idakhir) values(:d,99,1)"_qs,
                 {{u":d"_qs, d.date(QDate(2026, 3, 10))}});
    for (int start = 0; start < 2; ++start) {
        ensureSummaryTable(db());
        ensureIndexes(db());
        ensureSalesSummary(db());
        for (const QString &table : {u"tringkasjual"_qs, u"tringkasharian"_qs})
            for (const QString &column : {u"baris"_qs, u"jmlsat"_qs})
                EXPECT_TRUE(columnExists(db(), table, column))
                    << table.toStdString() << "." << column.toStdString();
        EXPECT_EQ(summaryIndexColumns(db()).mid(9),
                  (QStringList{u"jmlsat"_qs, u"idakhir"_qs, u"baris"_qs}));
        if (start == 0) {
            EXPECT_EQ(salesSummaryRows(db()), rows);
            db().execute(u"update tringkasjual set laba=0"_qs);
        } else {
            EXPECT_TRUE(salesSummaryRows(db()).first().endsWith(u"|0|3|2|2"_qs))
                << "a summary with every column was made again";
        }
    }
}

// Made again at start, the sales summary takes minutes on a busy year: it tells how far it is
// in days, from the first sale's to the last one's, never going back (a month's rows follow its
// days under its first day), and all of them once made. A whole summary tells nothing.
TEST_P(QueueUpgrade, TheSalesSummaryMadeAtStartTellsHowFarItIs)
{
    for (const QString &table : SalesSummaryTables)
        db().execute(u"delete from "_qs + table);
    const Dialect &d = db().dialect();
    int nojual = 0;
    for (const QDate &day : {QDate(2026, 2, 20), QDate(2026, 3, 1), QDate(2026, 3, 11)}) {
        ++nojual;
        db().execute(u"insert into tjual_m(nojual,sts,tgljual) values(:n,'Asli',:d)"_qs,
                     {{u":n"_qs, nojual}, {u":d"_qs, d.dateTime(QDateTime(day, QTime(10, 0)))}});
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,kali,hargaakhir,total) "
                     "values(:n,'A',1,1,500,500)"_qs,
                     {{u":n"_qs, nojual}});
    }
    QList<std::pair<qint64, qint64>> told;
    const auto tell = [&told](qint64 done, qint64 total) { told.append({done, total}); };
    makeSalesSummaryOnStart(db(), tell);
    EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first().first, 0);
    EXPECT_EQ(told.last(), (std::pair<qint64, qint64>{20, 20}));
    QList<qint64> reached;
    for (const auto &[done, total] : told) {
        EXPECT_EQ(total, 20);
        EXPECT_TRUE(reached.isEmpty() || done >= reached.last()) << done;
        reached << done;
    }
    EXPECT_TRUE(reached.contains(9)) << "the day of the second sale";
    told.clear();
    makeSalesSummaryOnStart(db(), tell);
    EXPECT_TRUE(told.isEmpty());
}

// The summary's tables as the version before their ids made them, holding the rows they hold:
// the same columns but the key, no key, the same indexes.
void toLayoutWithoutIds(Database &db)
{
    const DdlTarget target = localTarget(db.protocol());
    for (const QString &name : {SalesSummaryTable, MonthRowsTable}) {
        Table old = *findTable(name);
        std::erase_if(old.columns, [](const Column &c) { return c.autoIncrement; });
        old.primaryKey.clear();
        QStringList columns;
        for (const Column &column : old.columns)
            columns << QLatin1StringView(column.name);
        db.execDirect(u"alter table %1 rename to %1_baru"_qs.arg(name));
        db.execDirect(createTableStatement(old, target));
        db.execute(u"insert into %1(%2) select %2 from %1_baru"_qs.arg(name, columns.join(u',')));
        db.execDirect(u"drop table %1_baru"_qs.arg(name));
        for (const QString &index : createIndexStatements(old, target))
            db.execDirect(index);
        ASSERT_FALSE(columnExists(db, name, u"id"_qs)) << name.toStdString();
    }
}

// Start-up's steps after the source id, on today; the steps as they began.
QStringList upkeepSteps(Database &db)
{
    QStringList steps;
    holdStartupSteps([&steps](const QString &step) { steps << step; });
    const auto released = qScopeGuard([] { holdStartupSteps({}); });
    WorkProgress progress;
    upkeepOnStart(db, QDate::currentDate(), progress);
    return steps;
}

const QString FitStep = u"Menyesuaikan tabel ringkasan penjualan"_qs;
const QString MakeStep = u"Membuat ringkasan penjualan"_qs;

// Each summary row has an id of its own.
void expectOwnIds(Database &db)
{
    for (const QString &table : {SalesSummaryTable, MonthRowsTable}) {
        const QString counts = u"select count(*),count(id),count(distinct id) from "_qs + table;
        QSqlQuery q = db.exec(counts);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toLongLong(), q.value(0).toLongLong()) << table.toStdString();
        EXPECT_EQ(q.value(2).toLongLong(), q.value(0).toLongLong()) << table.toStdString();
    }
}

// The first start after the summary's rows were given their ids finds the tables without
// them: it keeps their rows, each given an id, rather than make the summary again from the
// sales, which takes half an hour on a busy year.
TEST_P(QueueUpgrade, AnOlderSummaryWithoutIdsKeepsItsRowsAtStart)
{
    insertSummarySales(db(), QDate(2026, 3, 10), 40);
    const QStringList rows = salesSummaryRows(db());
    ASSERT_EQ(rows, rebuiltSalesSummaryRows(db()));
    toLayoutWithoutIds(db());
    ASSERT_EQ(salesSummaryRows(db()), rows);

    const QStringList steps = upkeepSteps(db());
    EXPECT_TRUE(steps.contains(FitStep)) << steps.join(u", "_qs).toStdString();
    EXPECT_FALSE(steps.contains(MakeStep)) << "the summary was made again";
    for (const QString &table : {SalesSummaryTable, MonthRowsTable})
        EXPECT_TRUE(columnExists(db(), table, u"id"_qs)) << table.toStdString();
    expectOwnIds(db());
    EXPECT_EQ(salesSummaryRows(db()), rows);
    // A till's sale after it is kept by id, as on a new database.
    saveTillSale(db(), QDate(2026, 3, 11), u"A"_qs, 2);
    EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
    expectOwnIds(db());

    const QStringList again = upkeepSteps(db());
    EXPECT_FALSE(again.contains(FitStep) || again.contains(MakeStep))
        << again.join(u", "_qs).toStdString();
}

// A start cut short at any point of that (a kill between two of its parts: a share of rows
// copied, an index made, a table given its ids) leaves each table whole in the old layout or
// the new, and the next start finishes it without making the summary again. The figure goes
// from 0 to its total without going back.
TEST_P(QueueUpgrade, AStartCutShortFittingTheSummaryIsFinishedByTheNext)
{
    insertSummarySales(db(), QDate(2026, 3, 10), 40);
    const QStringList rows = salesSummaryRows(db());
    struct Cut {};
    int cuts = 0;
    for (int part = 1;; ++part) {
        SCOPED_TRACE(part);
        toLayoutWithoutIds(db());
        QList<std::pair<qint64, qint64>> told;
        try {
            ensureSummaryTable(db(), [&](qint64 done, qint64 total) {
                told.append({done, total});
                if (told.size() == part)
                    throw Cut{};
            });
        } catch (const Cut &) {
            ++cuts;
            EXPECT_EQ(salesSummaryRows(db()), rows) << "a table left half fitted";
            const QStringList steps = upkeepSteps(db());
            EXPECT_FALSE(steps.contains(MakeStep)) << steps.join(u", "_qs).toStdString();
            EXPECT_EQ(salesSummaryRows(db()), rows);
            continue;
        }
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.first().first, 0);
        EXPECT_GT(told.last().second, 0);
        EXPECT_EQ(told.last().first, told.last().second);
        for (qsizetype n = 1; n < told.size(); ++n)
            EXPECT_GE(told[n].first, told[n - 1].first);
        break;
    }
    EXPECT_GE(cuts, 3);
    for (const QString &table : {SalesSummaryTable, MonthRowsTable})
        EXPECT_TRUE(columnExists(db(), table, u"id"_qs)) << table.toStdString();
    expectOwnIds(db());
    EXPECT_EQ(salesSummaryRows(db()), rebuiltSalesSummaryRows(db()));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(QueueUpgrade);

using RightsUpgrade = SchemaDatabase;

// A right added since the database was made arrives for level 1 only; a right a level
// already holds keeps it.
TEST_P(RightsUpgrade, StartUpAddsAMissingRightOnceForTheLevelsOfItsSource)
{
    db().execute(u"delete from takses where aplikasi='Edit Saldo Awal'"_qs);
    db().execute(u"update takses set level2='yes',level4='yes' where aplikasi='Omset'"_qs);
    const int rights = db().scalar(u"select count(*) from takses"_qs).toInt();

    for (int start = 0; start < 2; ++start) {
        ensureAccessRights(db());
        EXPECT_EQ(db().scalar(u"select count(*) from takses"_qs).toInt(), rights + 1);
    }
    QSqlQuery added = db().exec(
        u"select level2,level3,level4,level5 from takses where aplikasi='Edit Saldo Awal'"_qs);
    ASSERT_TRUE(added.next());
    const QStringList expected{u"yes"_qs, u"no"_qs, u"yes"_qs, u"no"_qs};
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(added.value(level).toString(), expected[level]) << "level " << level + 2;
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(RightsUpgrade);

} // namespace
