#include "DbError.h"
#include "SaveRun.h"
#include "TestDatabase.h"
#include "Transaction.h"
#include "WriterHeld.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SaveRun : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        if (IsSkipped())
            return;
        db().execDirect(u"create table tnomor (nojual integer)"_qs);
        db().execDirect(u"insert into tnomor values (0)"_qs);
        db().execDirect(u"create table t (id integer primary key)"_qs);
    }
    qlonglong rows() { return db().scalar(u"select count(*) from t"_qs).toLongLong(); }
};

// Each try writes its row, then fails with the error while failures are left: a retried try
// starts on a rolled-back transaction (its row again would be a duplicate key otherwise).
TEST_P(SaveRun, ASaveRolledBackForAnotherStationRunsAgainAndNothingElseDoes)
{
    constexpr int Always = 100;
    const struct {
        const char *code;
        int failures;
        int tries;
        bool stored;
    } cases[] = {
        {"1213", 1, 2, true},  // deadlock
        {"1205", 2, 3, true},  // lock wait timeout
        {"5", 1, 2, true},     // SQLite busy
        {"1062", 1, 1, false}, // a duplicate key is no conflict
        {"1213", Always, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        db().execute(u"delete from t"_qs);
        int tries = 0;
        bool threw = false;
        try {
            runSave(db(), [&] {
                ++tries;
                db().execute(u"insert into t (id) values (1)"_qs);
                if (tries <= c.failures)
                    throw DbError(u"rolled back"_qs, {}, QString::fromLatin1(c.code));
            });
        } catch (const DbError &e) {
            threw = true;
            EXPECT_EQ(e.code(), QString::fromLatin1(c.code));
        }
        EXPECT_EQ(tries, c.tries);
        EXPECT_EQ(threw, !c.stored);
        EXPECT_EQ(rows(), c.stored ? 1 : 0);
        EXPECT_FALSE(db().inTransaction());
    }
}

// A save's tries run to their end on the window's thread with nothing else of the program
// between them: a due timer and a queued call wait for the save, then run.
TEST_P(SaveRun, NothingElseRunsBetweenASavesTries)
{
    int ran = 0;
    QTimer::singleShot(0, [&ran] { ++ran; });
    QMetaObject::invokeMethod(
        qApp, [&ran] { ++ran; }, Qt::QueuedConnection);
    int tries = 0;
    int ranBeforeLastTry = -1;
    runSave(db(), [&] {
        if (++tries < 3)
            throw DbError(u"rolled back"_qs, {}, u"1213"_qs);
        ranBeforeLastTry = ran;
    });
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(ranBeforeLastTry, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);
}

// Inside a caller's transaction the save joins it; the caller's own run is the one retried.
TEST_P(SaveRun, AJoinedSaveIsNotRetriedAlone)
{
    int tries = 0;
    Transaction outer(db());
    EXPECT_THROW(runSave(db(),
                         [&] {
                             ++tries;
                             throw DbError(u"rolled back"_qs, {}, u"1213"_qs);
                         }),
                 DbError);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(runSave(db(), [] { return 7; }), 7);
    EXPECT_TRUE(db().inTransaction());
}

// What the drivers say when another connection holds the counter past the wait is a
// conflict: MariaDB's lock wait timeout, SQLite's busy file. Each is said in Indonesian first,
// not as MariaDB's English alone nor as Qt's row that cannot be read, the driver's text after.
TEST_P(SaveRun, TheDriversWaitErrorsAreConflicts)
{
    Transaction held(db());
    db().exec(u"update tnomor set nojual=nojual+1"_qs);
    Database second(u"second"_qs);
    second.open(settings());
    second.execDirect(db().dialect().isMySql() ? u"SET SESSION innodb_lock_wait_timeout=1"_qs
                                               : u"PRAGMA busy_timeout=200"_qs);
    try {
        Transaction tx(second);
        second.exec(u"update tnomor set nojual=nojual+1"_qs);
        ADD_FAILURE() << "the second connection did not wait";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isConflict()) << e.code().toStdString() << " " << e.what();
        const QStringList lines = e.message().split(u'\n');
        if (db().dialect().isMySql()) {
            EXPECT_EQ(lines.value(0), u"Data yang sama sedang diubah di komputer lain; perubahan "
                                      "ini dibatalkan dan tidak ada yang tersimpan. Coba lagi "
                                      "sebentar lagi."_qs);
            EXPECT_TRUE(lines.value(1).contains(u"Lock wait timeout"_qs)) << e.what();
        } else {
            EXPECT_TRUE(lines.value(0).startsWith(u"Database sedang dipakai pekerjaan lain"_qs))
                << e.what();
            EXPECT_FALSE(e.message().contains(u"row"_qs)) << e.what();
        }
    }
}

// While this station's long work keeps the SQLite file's writer on its own connection, a
// save elsewhere is refused before it waits, with the work's reason, and runs nothing; the
// work's own saves go on. Under MariaDB the others save beside it.
TEST_P(SaveRun, ASaveWhileLongWorkHoldsTheSqliteWriterIsRefusedAtOnce)
{
    Database purging(u"purging"_qs);
    purging.open(settings());
    const QString reason = u"Pemotongan data sedang berjalan"_qs;
    int tries = 0;
    {
        const SqliteWriterHeld held(purging, reason);
        runSave(purging, [&] { purging.execute(u"insert into t (id) values (1)"_qs); });
        try {
            runSave(db(), [&] {
                ++tries;
                db().execute(u"insert into t (id) values (2)"_qs);
            });
            EXPECT_TRUE(db().dialect().isMySql()) << "saved beside the held writer";
        } catch (const DbError &e) {
            EXPECT_FALSE(db().dialect().isMySql()) << e.what();
            EXPECT_EQ(e.message(), reason);
            EXPECT_FALSE(e.isConflict()) << "not tried again";
        }
        EXPECT_EQ(tries, db().dialect().isMySql() ? 1 : 0);
    }
    runSave(db(), [&] { db().execute(u"insert into t (id) values (3)"_qs); });
    EXPECT_EQ(rows(), db().dialect().isMySql() ? 3 : 2);
}

// A single write outside any transaction (a report's period, say) meets the held writer as a
// transaction does: refused at once with the work's reason, where it would wait out the busy
// time-out and fail with the busy text; its reads go on.
TEST_P(SaveRun, AWriteOutsideATransactionWhileLongWorkHoldsTheSqliteWriterIsRefusedAtOnce)
{
    Database purging(u"purging"_qs);
    purging.open(settings());
    const QString reason = u"Pemotongan data sedang berjalan"_qs;
    {
        const SqliteWriterHeld held(purging, reason);
        Transaction work(purging, Transaction::Counter::AtFirstCopy);
        purging.execute(u"insert into t (id) values (1)"_qs);
        try {
            db().execute(u"  INSERT into t (id) values (2)"_qs);
            EXPECT_TRUE(db().dialect().isMySql()) << "written beside the held writer";
        } catch (const DbError &e) {
            EXPECT_FALSE(db().dialect().isMySql()) << e.what();
            EXPECT_EQ(e.message(), reason);
        }
        EXPECT_NO_THROW(db().scalar(u"select count(*) from t"_qs));
        work.commit();
    }
    db().execute(u"update t set id=id+10 where id=1"_qs);
    EXPECT_EQ(rows(), db().dialect().isMySql() ? 2 : 1);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SaveRun);

} // namespace
