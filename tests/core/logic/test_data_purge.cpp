#include "DataPurge.h"
#include "DbError.h"
#include "FailedRows.h"
#include "ReadBack.h"
#include "RemoteQueue.h"
#include "SalesSummary.h"
#include "SaveAttemptsScope.h"
#include "SchemaDatabase.h"
#include "SchemaDdl.h"
#include "SentRecord.h"
#include "SourceId.h"
#include "StationThread.h"
#include "SummarySales.h"
#include "Transaction.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QDate Day(2031, 6, 10);
const QString Branch = u"B01"_qs;
const QString QueueUrl = u"http://pusat.test/sync.php?query="_qs;

// Documents 1 .. 6 of every kind. 1 and 3 are dated before the day, 2 after it although
// numbered below 3, 4 exactly on it, 5 on it later in the day and 6 well after.
const QDateTime Dated[] = {
    QDateTime(Day.addDays(-1), QTime(23, 59)),
    QDateTime(Day.addDays(3), QTime(8, 0)),
    QDateTime(Day.addDays(-5), QTime(9, 0)),
    QDateTime(Day, QTime(0, 0)),
    QDateTime(Day, QTime(10, 30)),
    QDateTime(Day.addDays(20), QTime(12, 0)),
};
const QStringList Kept{u"2"_qs, u"4"_qs, u"5"_qs, u"6"_qs};
const QStringList All{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs};

// A kind of document as the fixture writes it: header, its number and day columns (a
// record without lines has its id as number), and its line tables with whether the
// central database holds them.
struct Kind {
    const char *table;
    const char *number;
    const char *day;
    std::vector<std::pair<const char *, bool>> lines = {};
    bool central = true;
};

struct Group {
    const char *name;
    PurgeGroup group;
    std::vector<Kind> kinds;
};

const std::vector<Group> &groups()
{
    static const std::vector<Group> all = {
        {"stock counts",
         PurgeGroup::StockCounts,
         {{"topname_m", "notrx", "tglopname", {{"topname_d", true}}}}},
        {"purchases",
         PurgeGroup::Purchases,
         {{"treturn_beli_m", "noreturn", "tglreturn", {{"treturn_beli_d", true}}},
          {"tbeli_m", "nobeli", "tglbeli", {{"tbayarbeli", true}, {"tbeli_d", true}}}}},
        {"opening cash", PurgeGroup::OpeningCash, {{"tsawal", "id", "tgl"}}},
        {"sales",
         PurgeGroup::Sales,
         {{"treturn_jual_m", "noreturn", "tglreturn", {{"treturn_jual_d", true}}},
          {"tjual_m",
           "nojual",
           "tgljual",
           {{"tbayarjual", true}, {"tjualbayar", false}, {"tjual_d", true}}}}},
        {"disposals",
         PurgeGroup::Disposals,
         {{"tbuang_m", "nobuang", "tglbuang", {{"tbuang_d", true}}}}},
        {"payroll",
         PurgeGroup::Payroll,
         {{"tpenggajian_m", "notrx", "tgltrx", {{"tpenggajian_d", true}}}}},
        {"expenses", PurgeGroup::Expenses, {{"tpengeluaran", "id", "tanggal"}}},
        {"item splits", PurgeGroup::ItemSplits, {{"tpecahbarang", "id", "tanggal"}}},
        {"deposit history", PurgeGroup::DepositHistory, {{"thistorydep", "id", "tgl", {}, false}}},
        {"manual sales returns",
         PurgeGroup::ManualSalesReturns,
         {{"tmanualrj_m", "noret", "tglret", {{"tmanualrj_d", true}}}}},
    };
    return all;
}

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// Lists compare as text, so a mismatch prints readably.
std::string joined(const QStringList &list)
{
    return list.join(u',').toStdString();
}

// Two lines per document, ids distinct within a table.
QStringList linesOf(const QStringList &documents)
{
    QStringList lines;
    for (const QString &d : documents)
        lines << d << d;
    return lines;
}

// The local database with documents of every kind, and a central database with the same
// documents of this branch and of another one.
class Purge : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (TestDatabase::mysqlAvailable()) {
            central = std::make_unique<TestDatabase>(Protocol::MySql, u"central"_qs);
            for (const Group &g : groups())
                for (const Kind &k : g.kinds)
                    createCentral(k);
        }
        Transaction local(db());
        for (const Group &g : groups())
            for (const Kind &k : g.kinds)
                fill(k);
        local.commit();
    }

    void createCentral(const Kind &k)
    {
        QStringList names{latin(k.table)};
        for (const auto &[table, copied] : k.lines)
            if (copied)
                names << latin(table);
        createSchemaTables(central->db(), DdlTarget::Central, names);
    }

    void fill(const Kind &k)
    {
        const Dialect &dialect = db().dialect();
        for (int n = 1; n <= 6; ++n) {
            db().execute(u"insert into %1 (%2, %3) values (:n, :d)"_qs.arg(
                             latin(k.table), latin(k.number), latin(k.day)),
                         {{u":n"_qs, n}, {u":d"_qs, dialect.dateTime(Dated[n - 1])}});
            for (int line = 0; line < 2; ++line) {
                for (const auto &[table, copied] : k.lines) {
                    db().execute(u"insert into %1 (id, %2) values (:id, :n)"_qs.arg(
                                     latin(table), latin(k.number)),
                                 {{u":id"_qs, n * 10 + line}, {u":n"_qs, n}});
                }
            }
            if (central && k.central)
                fillCentral(k, n);
        }
    }

    void fillCentral(const Kind &k, int n)
    {
        for (const QString &branch : {Branch, u"B02"_qs}) {
            const QString number = k.lines.empty() ? QString::number(branch == Branch ? n : 100 + n)
                                                   : branch + u'-' + QString::number(n);
            central->db().execute(
                u"insert into %1 (%2, %3, kodecabang) values (:n, :d, :b)"_qs.arg(
                    latin(k.table), latin(k.number), latin(k.day)),
                {{u":n"_qs, number}, {u":d"_qs, Dated[n - 1].date()}, {u":b"_qs, branch}});
            for (int line = 0; line < 2; ++line) {
                for (const auto &[table, copied] : k.lines) {
                    if (!copied)
                        continue;
                    central->db().execute(
                        u"insert into %1 (id, %2, kodecabang, nomor) values (:id, :n, :b, :nomor)"_qs
                            .arg(latin(table), latin(k.number)),
                        {{u":id"_qs, (branch == Branch ? 0 : 1000) + n * 10 + line},
                         {u":n"_qs, number},
                         {u":b"_qs, branch},
                         {u":nomor"_qs, n}});
                }
            }
        }
    }

    // Per table, the numbers of the documents its rows belong to.
    QStringList localRows(const Kind &k, const char *table)
    {
        return column(db(), u"select %1 from %2 order by %1"_qs.arg(latin(k.number), latin(table)));
    }

    QStringList centralRows(const Kind &k, const char *table, const QString &branch)
    {
        QStringList rows =
            column(central->db(),
                   u"select %1 from %2 where kodecabang=:b"_qs.arg(latin(k.number), latin(table)),
                   {{u":b"_qs, branch}});
        for (QString &row : rows)
            row = row.section(u'-', -1);
        if (k.lines.empty() && branch != Branch)
            for (QString &row : rows)
                row = QString::number(row.toInt() - 100);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Every table of every group holds the documents `left` for the purged group and all
    // six for the others, here and, for this branch only, on the central database.
    void expectLeft(PurgeGroup purged, const std::string &context)
    {
        for (const Group &g : groups()) {
            const QStringList left = g.group == purged ? Kept : All;
            const std::string where = context + ", " + g.name;
            for (const Kind &k : g.kinds) {
                EXPECT_EQ(joined(localRows(k, k.table)), joined(left)) << where << ": " << k.table;
                for (const auto &[table, copied] : k.lines)
                    EXPECT_EQ(joined(localRows(k, table)), joined(linesOf(left)))
                        << where << ": " << table;
                if (!central || !k.central)
                    continue;
                EXPECT_EQ(joined(centralRows(k, k.table, Branch)), joined(left))
                    << where << ": central " << k.table;
                EXPECT_EQ(joined(centralRows(k, k.table, u"B02"_qs)), joined(All))
                    << where << ": other branch " << k.table;
                for (const auto &[table, copied] : k.lines) {
                    if (!copied)
                        continue;
                    EXPECT_EQ(joined(centralRows(k, table, Branch)), joined(linesOf(left)))
                        << where << ": central " << table;
                    EXPECT_EQ(joined(centralRows(k, table, u"B02"_qs)), joined(linesOf(All)))
                        << where << ": other branch " << table;
                }
            }
        }
    }

    // The program's request queue, which writes into the purge's own transaction.
    void purge(std::vector<PurgeGroup> which, const std::function<void(int)> &beforeQueueing = {})
    {
        purgeData(db(), {Day, Branch, std::move(which)}, [&](const QString &sql) {
            if (beforeQueueing)
                beforeQueueing(int(queued.size()));
            queueRemoteSql(db(), QueueUrl, sql);
            queued << sql;
        });
    }

    void runQueuedCentrally()
    {
        for (const QString &sql : queued)
            central->db().execute(sql);
    }

    int queueRows() { return db().scalar(u"select count(*) from tantrian"_qs).toInt(); }

    std::unique_ptr<TestDatabase> central;
    QStringList queued;
};

TEST_P(Purge, EachGroupDeletesExactlyItsDocumentsDatedBefore)
{
    for (const Group &g : groups()) {
        queued.clear();
        purge({g.group});
        if (central)
            runQueuedCentrally();
        expectLeft(g.group, g.name);
        EXPECT_EQ(queueRows(), queued.size()) << g.name;
        EXPECT_EQ(queued.isEmpty(), g.group == PurgeGroup::DepositHistory) << g.name;
        // Put the group back for the next case.
        db().execute(u"delete from tantrian"_qs);
        for (const Kind &k : g.kinds) {
            db().execute(u"delete from %1"_qs.arg(latin(k.table)));
            if (central)
                central->db().execute(u"delete from %1"_qs.arg(latin(k.table)));
            for (const auto &[table, copied] : k.lines) {
                db().execute(u"delete from %1"_qs.arg(latin(table)));
                if (central && copied)
                    central->db().execute(u"delete from %1"_qs.arg(latin(table)));
            }
            fill(k);
        }
    }
}

TEST_P(Purge, CentralStatementsNameTheBranchAndTheDay)
{
    purge({PurgeGroup::OpeningCash, PurgeGroup::StockCounts});
    EXPECT_EQ(joined(queued),
              "delete from topname_d where kodecabang='B01' and notrx in (select notrx from "
              "topname_m where kodecabang='B01' and tglopname < '2031/06/10'),"
              "delete from topname_m where kodecabang ='B01' and tglopname < '2031/06/10',"
              "delete from tsawal where kodecabang ='B01' and tgl < '2031/06/10'");
}

TEST_P(Purge, AFailurePartWayUndoesEveryDeletionAndQueueRow)
{
    // The last group's lines are gone, so the purge fails after the others have run.
    db().execDirect(u"drop table tmanualrj_d"_qs);
    std::vector<PurgeGroup> every;
    for (const Group &g : groups())
        every.push_back(g.group);
    EXPECT_THROW(purge(every), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(queued.isEmpty()) << "queued only once every deletion is done";
    EXPECT_EQ(queueRows(), 0);
    for (const Group &g : groups()) {
        for (const Kind &k : g.kinds)
            EXPECT_EQ(joined(localRows(k, k.table)), joined(All)) << g.name;
    }

    // A queue that fails stops the purge the same way.
    queued.clear();
    EXPECT_THROW(purge({PurgeGroup::Sales},
                       [](int n) {
                           if (n == 3)
                               throw DbError(u"antrian penuh"_qs);
                       }),
                 DbError);
    EXPECT_EQ(queueRows(), 0);
    EXPECT_EQ(joined(localRows(groups()[3].kinds[1], "tjual_m")), joined(All));
    EXPECT_EQ(joined(localRows(groups()[3].kinds[0], "treturn_jual_d")), joined(linesOf(All)));
}

TEST_P(Purge, NoGroupTickedChangesNothing)
{
    purge({});
    EXPECT_TRUE(queued.isEmpty());
    expectLeft(PurgeGroup(-1), "none");
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Purge);

class PurgeBesideATill : public SchemaDatabase {};

// A purge of the sales before the day while a till sells into the day's month: on MariaDB the
// till's first sale is held open until the purge waits, then the till sells another item on
// the day itself and commits. Both save, as a purge that locks in a save's order allows; the
// summary is then its rebuild. (SQLite writes one at a time: there the purge waits for the
// till's transaction as a whole.)
TEST_P(PurgeBesideATill, APurgeAndASaleInItsMonthBothSave)
{
    // Sales on the 7th and the 8th go; the one on the 11th stays.
    insertSummarySales(db(), Day.addDays(-3), 4);
    db().execute(u"update tnomor set nojual=10"_qs);
    Database till(u"till"_qs);
    till.open(settings());
    Database watcher(u"watcher"_qs);
    watcher.open(settings());
    QList<qint64> sold;
    QString tillFailure;
    {
        Transaction saving(till);
        sold << saveTillSale(till, Day.addDays(2), u"A"_qs, 1);
        StationThread purging(settings(), [](Database &on) {
            purgeData(on, {Day, Branch, {PurgeGroup::Sales}}, [](const QString &) {});
        });
        awaitLockWait(watcher, purging.connectionId());
        try {
            sold << saveTillSale(till, Day, u"C"_qs, 2);
            saving.commit();
        } catch (const DbError &e) {
            tillFailure = e.message();
        }
        purging.join();
        EXPECT_EQ(purging.failure().toStdString(), "");
    }
    EXPECT_EQ(tillFailure.toStdString(), "");
    EXPECT_EQ(sold, (QList<qint64>{11, 12}));
    EXPECT_EQ(joined(column(db(), u"select nojual from tjual_m order by nojual"_qs)), "3,11,12");
    EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
              rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurgeBesideATill);

// More sales (and summary rows) than a piece of a MariaDB purge holds, most at the same
// moment and numbered out of their dates' order: exactly those dated before the day go, with their
// lines, whichever piece they fall in; the summary is then its rebuild.
TEST_P(PurgeBesideATill, ManySalesAtOneMomentGoWhicheverPieceTheyFallIn)
{
    const QDateTime busy(Day.addDays(-2), QTime(12, 0));
    {
        Transaction tx(db());
        for (qint64 n = 1; n <= 450; ++n) {
            const QDateTime moment = n % 7 == 0   ? QDateTime(Day, QTime(9, 0))
                                     : n % 5 == 0 ? busy.addDays(-1)
                                                  : busy;
            // Items of its own besides A: more summary rows than a piece deletes.
            QList<std::pair<QString, int>> lines{{u"A"_qs, 1}};
            for (int item = 0; item < 7; ++item)
                lines.append({u"K%1-%2"_qs.arg(n).arg(item), 2});
            insertSale(db(), 1000 - n, u"Asli"_qs, moment, lines);
        }
        tx.commit();
    }
    rebuildSalesSummary(db());
    purgeData(db(), {Day, Branch, {PurgeGroup::Sales}}, [](const QString &) {});
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_m"_qs).toInt(), 450 / 7);
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_d"_qs).toInt(), 8 * (450 / 7));
    EXPECT_EQ(db().scalar(u"select count(*) from tjual_m where tgljual<:d"_qs,
                          {{u":d"_qs, db().dialect().date(Day)}})
                  .toInt(),
              0);
    EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
              rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
}

class PurgeBeforeTheTillsMonth : public SchemaDatabase {};

// On MariaDB a purge of earlier months while a till sells today: the purge, queueing through the
// program's queue, is held open after its sales' deletions while the till, on another
// connection, edits today's sale (its latest lines of items taken out, so the rows naming
// them as their latest are read again) and saves a new one. The till waits for nothing the
// purge holds (a wait fails at once), neither is rolled back, and both commit. Up to a day of
// the month before last (its month rows made again from the days it keeps), then up to the
// first day of last month; today's sales are the only ones after that month, so today's rows
// come right after the purged ones in every index.
TEST_P(PurgeBeforeTheTillsMonth, ATillSavesTodayWhileThePurgeIsHeldOpen)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite writes one at a time";
    const QDate today = tryClock(db(), QDateTime::currentDateTime()).date();
    const QDate earlier = monthBeforeLast(db());
    // Sales 1 and 2 on the 3rd and 4th of that month, 3 on its 21st, 9 today.
    insertManyItemSale(db(), 9, today);
    insertSummarySales(db(), earlier.addDays(2), 18);
    db().execute(u"update tnomor set nojual=10"_qs);
    Database till(u"till"_qs);
    till.open(settings());
    saveTillSale(till, today, {{u"A"_qs, 2}, {u"B"_qs, 1}});
    till.exec(u"set session innodb_lock_wait_timeout=1"_qs);
    const SaveAttemptsScope oneTry(1);

    const struct {
        QDate before;
        qint64 edited;
        std::string left; // the sales left, headers and lines
    } cases[] = {{earlier.addDays(10), 11, "3,9,11,12,13"},
                 {earlier.addMonths(1), 12, "9,11,12,13,14,15"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toString(Qt::ISODate).toStdString());
        QSemaphore held, released;
        StationThread purging(settings(), [&](Database &on) {
            bool once = false;
            purgeData(
                on, {c.before, Branch, {PurgeGroup::Sales}},
                [&](const QString &sql) { queueRemoteSql(on, QueueUrl, sql); },
                [&](PurgeGroup, qint64 done, qint64) {
                    if (done > 0 && !std::exchange(once, true)) {
                        held.release();
                        released.acquire();
                    }
                    return true;
                });
        });
        // Bounded only so that a purge failing early shows as a failure, not a hung run.
        const bool reached = held.tryAcquire(1, 120000);
        QString tillFailure;
        if (reached) {
            try {
                editTillSale(till, c.edited, today, {{u"B"_qs, 1}, {u"A"_qs, 1}});
                saveTillSale(till, today, u"C"_qs, 2);
            } catch (const DbError &e) {
                tillFailure = e.message();
            }
        }
        released.release();
        purging.join();
        EXPECT_TRUE(reached);
        EXPECT_EQ(purging.failure().toStdString(), "");
        EXPECT_EQ(tillFailure.toStdString(), "");
        EXPECT_EQ(joined(column(db(), u"select nojual from tjual_m order by nojual"_qs)), c.left);
        EXPECT_EQ(joined(column(db(), u"select distinct nojual from tjual_d order by nojual"_qs)),
                  c.left);
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

// On a server whose binary log takes the session's changes as statements (it refuses them
// from a transaction reading committed rows), the purge reads as a save does and runs as one:
// it deletes what it should, of an earlier month and into this one, and the summary is its
// rebuild. The server of the tests keeps a binary log when started so (test-services.sh).
TEST_P(PurgeBeforeTheTillsMonth, AServerLoggingStatementsStillPurges)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite keeps no binary log";
    if (db().scalar(u"select @@log_bin"_qs).toInt() != 1)
        GTEST_SKIP() << "the test server keeps no binary log: start the test services with "
                        "VERDAN_TEST_MARIADB_BINLOG=1 (scripts/test.sh does)";
    const QDate today = tryClock(db(), QDateTime::currentDateTime()).date();
    const QDate earlier = monthBeforeLast(db());
    insertSummarySales(db(), earlier.addDays(2), 18);
    db().execute(u"update tnomor set nojual=10"_qs);
    saveTillSale(db(), today, u"A"_qs, 1);
    db().exec(u"set session binlog_format='STATEMENT'"_qs);
    const struct {
        QDate before;
        std::string left;
    } cases[] = {{earlier.addDays(10), "3,11"}, {today.addDays(1), ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toString(Qt::ISODate).toStdString());
        EXPECT_NO_THROW(
            purgeData(db(), {c.before, Branch, {PurgeGroup::Sales}}, [](const QString &) {}));
        EXPECT_EQ(joined(column(db(), u"select nojual from tjual_m order by nojual"_qs)), c.left);
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
    }
}

// A place in the server's binary log.
struct BinlogPlace {
    QString file;
    qint64 position = 0;
};

// Where the server's binary log stands now.
BinlogPlace binlogEnd(Database &db)
{
    QSqlQuery q = db.exec(u"show master status"_qs);
    return q.next() ? BinlogPlace{q.value(0).toString(), q.value(1).toLongLong()} : BinlogPlace{};
}

// The binary log's events between the places, each as its kind and what it says; none when the
// reading stopped short of `to`. Read unprepared: a prepared read stops at the first long
// statement.
std::optional<QStringList> binlogEvents(Database &db, const BinlogPlace &from,
                                        const BinlogPlace &to)
{
    QStringList events;
    for (const QString &file : column(db, u"show binary logs"_qs)) {
        if (file < from.file || file > to.file)
            continue;
        QSqlQuery q(db.handle());
        if (!q.exec(
                u"show binlog events in '"_qs + file + u'\''
                + (file == from.file ? u" from "_qs + QString::number(from.position) : QString())))
            return std::nullopt;
        while (q.next()) {
            events << q.value(2).toString() + u": "_qs + q.value(5).toString();
            if (file == to.file && q.value(4).toLongLong() == to.position)
                return events;
        }
    }
    return std::nullopt;
}

// A server keeping a binary log of statements can replay every write of a purge, on a replica or
// from the log: none picks its rows by a limit, which that log warns of (1592, "unsafe
// statement"). Under a mixed log the server writes such a statement as its rows instead, and
// that is what is read here, of this database's writes only. The purge runs in the test's
// transaction, so it reads as a save does, as it does under a log of statements (reading
// committed rows, a mixed log takes every write as rows). More items on a day than a piece of the
// summary deletes; an earlier month purged partly, then whole.
TEST_P(PurgeBeforeTheTillsMonth, AServerLoggingStatementsCanReplayEveryWriteOfThePurge)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite keeps no binary log";
    if (db().scalar(u"select @@log_bin"_qs).toInt() != 1)
        GTEST_SKIP() << "the test server keeps no binary log: start the test services with "
                        "VERDAN_TEST_MARIADB_BINLOG=1 (scripts/test.sh does)";
    const QDate earlier = monthBeforeLast(db());
    {
        QList<std::pair<QString, int>> lines;
        for (int i = 0; i < 2100; ++i)
            lines.append({u"K%1"_qs.arg(i, 4, 10, QChar(u'0')), 1});
        Transaction tx(db());
        insertSale(db(), 1, u"Asli"_qs, QDateTime(earlier.addDays(2), QTime(9, 0)), lines);
        insertSale(db(), 2, u"Asli"_qs, QDateTime(earlier.addDays(12), QTime(9, 0)), lines);
        tx.commit();
        rebuildSalesSummary(db());
    }
    const QString own = db().scalar(u"select database()"_qs).toString();
    db().exec(u"set session binlog_format='MIXED'"_qs);
    const struct {
        QDate before;
        std::string left;
    } cases[] = {{earlier.addDays(10), "2"}, {earlier.addMonths(1), ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toString(Qt::ISODate).toStdString());
        const BinlogPlace from = binlogEnd(db());
        ASSERT_FALSE(from.file.isEmpty());
        Transaction tx(db());
        purgeData(db(), {c.before, Branch, {PurgeGroup::Sales}}, [](const QString &) {});
        tx.commit();
        const std::optional<QStringList> events = binlogEvents(db(), from, binlogEnd(db()));
        ASSERT_TRUE(events) << "the binary log read to its end";
        EXPECT_EQ(joined(column(db(), u"select nojual from tjual_m order by nojual"_qs)), c.left);
        EXPECT_EQ(salesSummaryRows(db()).join(u'\n').toStdString(),
                  rebuiltSalesSummaryRows(db()).join(u'\n').toStdString());
        QStringList asRows, summaryDeletes;
        for (const QString &event : *events) {
            if (event.startsWith(u"Table_map"_qs) && event.contains(u'(' + own + u'.'))
                asRows << event;
            for (const QString &table : SalesSummaryTables)
                if (event.startsWith(u"Query"_qs) && event.contains(u'`' + own + u'`')
                    && event.contains(
                        QRegularExpression(u"\\bdelete\\b.*\\b"_qs + table + u"\\b"_qs)))
                    summaryDeletes << table;
        }
        EXPECT_EQ(asRows.join(u'\n').toStdString(), "");
        summaryDeletes.removeDuplicates();
        EXPECT_EQ(summaryDeletes.size(), SalesSummaryTables.size())
            << "the purge's statements read: " << summaryDeletes.join(u',').toStdString();
    }
}

// On MariaDB a Server station sends beside a purge of earlier months: at every step of the purge
// a till queues a row, and the Server sends what it sees and records it. The purge's own rows
// come after every row sent, so the next start takes the database for the live one, not for a
// copy put back, and the purge's deletions go once, after its commit. The till's row waits for
// nothing the purge holds (a wait fails at once). (SQLite writes one at a time: nothing is
// queued beside a purge.)
TEST_P(PurgeBeforeTheTillsMonth, AServerSendingBesideThePurgeTakesNoCopyPutBack)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite writes one at a time";
    insertSummarySales(db(), monthBeforeLast(db()).addDays(2), 18);
    renewSourceId(db());
    const QString own = readSourceId(db());
    const QTemporaryDir folder;
    Database server(u"server"_qs);
    server.open(settings());
    server.exec(u"set session innodb_lock_wait_timeout=1"_qs);
    qint64 lastSent = 0;
    const auto sendBeside = [&](PurgeGroup, qint64, qint64) {
        queueRemoteSql(server, QueueUrl, u"insert into tsawal(userid) values('1')"_qs, own);
        for (const QString &id : column(server, u"select id from tantrian order by id"_qs)) {
            server.execute(u"delete from tantrian where id=:id"_qs, {{u":id"_qs, id}});
            lastSent = id.toLongLong();
            recordSending(server, folder.path(), own, own, lastSent);
        }
        return true;
    };
    purgeData(
        db(), {monthBeforeLast(db()).addMonths(1), Branch, {PurgeGroup::Sales}},
        [&](const QString &sql) { queueRemoteSql(db(), QueueUrl, sql, own); }, sendBeside);

    EXPECT_GT(lastSent, 0);
    const QStringList purgeRows = column(db(), u"select id from tantrian order by id"_qs);
    ASSERT_EQ(purgeRows.size(), 5);
    EXPECT_GT(purgeRows.first().toLongLong(), lastSent);
    EXPECT_FALSE(takeOverCopiedBackDatabase(db(), folder.path()));
    EXPECT_EQ(readSourceId(db()).toStdString(), own.toStdString());
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian where dipulihkan=1"_qs).toInt(), 0);
}

// The server's log as a purge fills it, for WriteBacklogPace to read: each sale row deleted since
// the last look fills it by `perRow` (a thousandth unless told), and a look with none deleted finds
// the server has flushed a twentieth. A burst beside the purge (an import) may fill it once, by the
// second look. It notes the fullest it was, whether a look with nothing deleted came inside a piece
// of the purge (sales without their lines), and the sale rows left at each look with nothing
// deleted while some were left: the looks of a wait, where each of the purge's statements deletes
// some.
struct FakeLog {
    static constexpr double Flushed = 0.05;

    explicit FakeLog(Database &db, double start = 0.8, double perRow = 0.001, double burst = 0)
        : rows(saleRows(db)), share(start), fullest(start), perRow(perRow), burst(burst)
    {
    }

    static qint64 saleRows(Database &db)
    {
        return db
            .scalar(u"select (select count(*) from tjual_m)+(select count(*) from tjual_d)"
                    "+(select count(*) from tbayarjual)+(select count(*) from tjualbayar)"_qs)
            .toLongLong();
    }

    double read(Database &db)
    {
        ++looks;
        const qint64 now = saleRows(db);
        if (now < rows) {
            share += double(rows - now) * perRow;
        } else {
            share -= Flushed;
            if (rows > 0)
                waitedWithRowsLeft << rows;
            flushedInsidePiece =
                flushedInsidePiece
                || db.scalar(u"select count(*) from tjual_m m where not exists "
                             "(select 1 from tjual_d d where d.nojual=m.nojual)"_qs)
                           .toInt()
                       > 0;
        }
        if (looks == 2)
            share += burst;
        rows = now;
        fullest = std::max(fullest, share);
        return share;
    }

    qint64 rows;
    double share;
    double fullest;
    double perRow;
    double burst;
    int looks = 0;
    bool flushedInsidePiece = false;
    QList<qint64> waitedWithRowsLeft;
};

// 40 sales of 3 lines on a day of the month before last, one piece of a MariaDB purge: its lines
// fill the log from 0.8 by 0.12, its headers by 0.04 more, past the 15/16 where the purge waits.
void insertOnePieceOfSales(Database &db)
{
    const QDateTime moment(monthBeforeLast(db).addDays(2), QTime(10, 0));
    Transaction tx(db);
    for (qint64 n = 1; n <= 40; ++n)
        insertSale(db, n, u"Asli"_qs, moment, {{u"A"_qs, 1}, {u"B"_qs, 1}, {u"C"_qs, 1}});
    tx.commit();
    rebuildSalesSummary(db);
}

// Beside the tills (under MariaDB, before their days) the purge looks at the log after each
// statement and waits, ahead of the statement that could fill it past 15/16, until the server
// has flushed that much: inside a piece, between its lines and its headers, so the log never
// goes past the mark. Run as a save (SQLite, or into the tills' days) it never looks.
TEST_P(PurgeBeforeTheTillsMonth, ThePurgeWaitsInsideAPieceAheadOfTheLogFillingPastTheMark)
{
    const QDate today = sharedToday(db());
    const struct {
        QDate before;
        bool besideTheTills;
    } cases[] = {{monthBeforeLast(db()).addDays(10), true}, {today.addDays(1), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toString(Qt::ISODate).toStdString());
        insertOnePieceOfSales(db());
        FakeLog log(db());
        purgeData(
            db(), {c.before, Branch, {PurgeGroup::Sales}}, [](const QString &) {}, {},
            [&log](Database &on) { return log.read(on); });
        EXPECT_EQ(FakeLog::saleRows(db()), 0);
        if (protocol() == Protocol::MySql && c.besideTheTills) {
            EXPECT_TRUE(log.flushedInsidePiece);
            EXPECT_LE(log.fullest, 15.0 / 16);
        } else {
            EXPECT_EQ(log.looks, 0);
        }
    }
}

// 1,600 sales of a line, a payment and a payment line each, on a day of the month before last:
// eight pieces of a MariaDB purge, each of whose statements deletes 200 rows.
void insertEightPiecesOfPaidSales(Database &db)
{
    const QDateTime moment(monthBeforeLast(db).addDays(2), QTime(10, 0));
    Transaction tx(db);
    for (qint64 n = 1; n <= 1600; ++n) {
        insertSale(db, n, u"Asli"_qs, moment, {{u"A"_qs, 1}});
        const Binds sale{{u":n"_qs, n}};
        db.execute(u"insert into tbayarjual(id,nojual) values(:n,:n)"_qs, sale);
        db.execute(u"insert into tjualbayar(nojual) values(:n)"_qs, sale);
    }
    tx.commit();
    rebuildSalesSummary(db);
}

// A burst beside the purge (an import) fills the log by 0.3 between its first two looks, where
// each of the purge's statements fills it by 0.004 from 0.6. The purge waits for the server to
// make room after the burst, but not to its end: no statement of its second half waits. (Were the
// burst kept as the most a statement can fill, the purge would wait whenever the log passed
// 0.63.)
TEST_P(PurgeBeforeTheTillsMonth, ABurstBesideThePurgeHoldsItBackOnlyForAWhile)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite runs the purge as a save: it never waits for a log";
    insertEightPiecesOfPaidSales(db());
    const qint64 rows = FakeLog::saleRows(db());
    FakeLog log(db(), 0.6, 0.00002, 0.3);
    purgeData(
        db(), {monthBeforeLast(db()).addDays(10), Branch, {PurgeGroup::Sales}},
        [](const QString &) {}, {}, [&log](Database &on) { return log.read(on); });
    EXPECT_EQ(FakeLog::saleRows(db()), 0);
    ASSERT_FALSE(log.waitedWithRowsLeft.isEmpty()) << "the purge waited after the burst";
    EXPECT_GT(log.waitedWithRowsLeft.last(), rows / 2)
        << "rows left at each wait: " << testing::PrintToString(log.waitedWithRowsLeft);
}

// A stop asked while the purge waits for the log ends the wait and undoes the purge: the
// server here never flushes.
TEST_P(PurgeBeforeTheTillsMonth, AStopAskedDuringAWaitForTheLogUndoesThePurge)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite runs the purge as a save: it never waits for a log";
    insertOnePieceOfSales(db());
    int looks = 0;
    qint64 rowsAtTheStop = -1;
    EXPECT_THROW(purgeData(
                     db(), {monthBeforeLast(db()).addDays(10), Branch, {PurgeGroup::Sales}},
                     [](const QString &) {},
                     [&](PurgeGroup, qint64, qint64) {
                         if (looks == 0)
                             return true;
                         rowsAtTheStop = FakeLog::saleRows(db());
                         return false;
                     },
                     [&looks](Database &) {
                         ++looks;
                         return 0.99;
                     }),
                 PurgeStopped);
    EXPECT_EQ(rowsAtTheStop, 160) << "stopped in the wait after the piece's first statement";
    EXPECT_EQ(FakeLog::saleRows(db()), 160);
}

// The month whose later days the purge keeps is made again from them a share of its items (a
// thousand at most) a piece, with a look at the log after each: the whole month at once filled
// the server's log. Here 2,500 items sold on a day it keeps, their month rows stale: no look
// finds more than a thousand of them made again since the one before, and the last finds none
// left.
TEST_P(PurgeBeforeTheTillsMonth, ThePurgeMakesTheKeptMonthAgainAPieceOfItemsBetweenLooks)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite keeps no month rows";
    insertOnePieceOfSales(db());
    const QDate month = monthBeforeLast(db());
    const Dialect &d = db().dialect();
    Transaction tx(db());
    for (int i = 0; i < 2500; ++i) {
        const Binds item{{u":k"_qs, u"K%1"_qs.arg(i, 4, 10, QLatin1Char('0'))},
                         {u":h"_qs, d.date(month.addDays(15))},
                         {u":m"_qs, d.date(month)}};
        db().execute(u"insert into tringkasjual(hari,kodebrg,jml) values(:h,:k,1)"_qs, item);
        db().execute(u"insert into tringkasbulan(bulan,kodebrg,jml) values(:m,:k,7)"_qs, item);
    }
    tx.commit();
    QList<int> staleAtEachLook;
    purgeData(
        db(), {month.addDays(10), Branch, {PurgeGroup::Sales}}, [](const QString &) {}, {},
        [&staleAtEachLook](Database &on) {
            staleAtEachLook
                << on.scalar(u"select count(*) from tringkasbulan where jml=7"_qs).toInt();
            return 0.5;
        });
    ASSERT_FALSE(staleAtEachLook.isEmpty());
    EXPECT_EQ(staleAtEachLook.last(), 0);
    for (qsizetype i = 1; i < staleAtEachLook.size(); ++i)
        EXPECT_LE(staleAtEachLook.at(i - 1) - staleAtEachLook.at(i), 1000) << "look " << i;
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PurgeBeforeTheTillsMonth);

} // namespace
