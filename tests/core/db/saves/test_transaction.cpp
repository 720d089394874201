/*
 * Tests the Transaction guard and Savepoint on both protocols through the BothProtocols fixture,
 * which supplies db(), protocol() and settings(). SetUp builds table t and a one-row counter table
 * tnomor. The tests then drive guards through commit, a thrown DbError, nesting and savepoints,
 * checking row counts and db().inTransaction() afterwards. An inner guard joins the outer one: its
 * commit does not end the transaction, and leaving it without a commit makes the outer commit
 * throw. The last test opens a second connection to show how an outermost guard holds the counter
 * row under MySQL.
 */
#include "DbError.h"
#include "Savepoint.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <gtest/gtest.h>

namespace {

class TransactionGuard : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        // A skipped protocol leaves no usable database, so no tables are made.
        if (IsSkipped())
            return;
        db().execDirect(u"create table t (id integer primary key, note varchar(40))"_qs);
        db().execDirect(u"create table tnomor (nojual integer)"_qs);
        // tnomor gets a single counter row, the row the last test's guards compete for.
        db().execDirect(u"insert into tnomor values (0)"_qs);
    }
    qlonglong rows() { return db().scalar(u"select count(*) from t"_qs).toLongLong(); }
    void insert(int id)
    {
        // The id is bound; inserting the same id twice breaks the primary key and throws DbError,
        // which the rollback tests use to force a failure.
        db().execute(u"insert into t (id, note) values (:id, 'x')"_qs, {{u":id"_qs, id}});
    }
};

TEST_P(TransactionGuard, CommitKeepsTheRows)
{
    Transaction t(db());
    insert(1);
    insert(2);
    t.commit();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionGuard, AnExceptionRollsEverythingBack)
{
    try {
        // The guard lives only in the try block, so unwinding from the second insert runs its
        // destructor and rolls back the first insert as well.
        Transaction t(db());
        insert(1);
        insert(1); // duplicate key
        t.commit();
        FAIL() << "the duplicate key was accepted";
    } catch (const DbError &e) {
        // DbError carries the statement that failed.
        EXPECT_FALSE(e.statement().isEmpty());
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransactionGuard, AnInnerGuardJoinsTheOuterOne)
{
    {
        Transaction outer(db());
        insert(1);
        {
            // Opened while a transaction is active, this guard joins it instead of starting its
            // own.
            Transaction inner(db());
            insert(2);
            inner.commit(); // must not commit the caller's work
        }
        // Only the outermost guard ends the transaction.
        EXPECT_TRUE(db().inTransaction());
        // Leaving without the outer commit discards both rows.
    }
    EXPECT_EQ(rows(), 0);
}

TEST_P(TransactionGuard, AnAbandonedInnerGuardFailsTheOuterCommit)
{
    Transaction outer(db());
    insert(1);
    {
        Transaction inner(db());
        insert(2);
    }
    // rows() runs while outer is still in scope and sees 0, so the throwing commit has already
    // rolled back rows 1 and 2.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(rows(), 0);
}

TEST_P(TransactionGuard, BoundValuesStayValues)
{
    // A quote, a semicolon, a comment marker and a trailing backslash: bound as :n, they must come
    // back unchanged, and table t must still exist for the select.
    const QString hostile = u"x'); drop table t; --\\"_qs;
    db().execute(u"insert into t (id, note) values (1, :n)"_qs, {{u":n"_qs, hostile}});
    EXPECT_EQ(db().scalar(u"select note from t where id=1"_qs).toString(), hostile);
}

TEST_P(TransactionGuard, ASavepointUndoesOnlyItsOwnPartEvenAfterAnAbandonedInnerGuard)
{
    Transaction outer(db());
    insert(1);
    try {
        Savepoint row(db());
        insert(2);
        // inner is destroyed before row when the duplicate throws. row then rolls back to its
        // savepoint, which undoes row 2 but keeps row 1 and leaves outer committable.
        Transaction inner(db());
        insert(1); // duplicate key
        inner.commit();
        row.release();
        FAIL() << "the duplicate key was accepted";
    } catch (const DbError &) {
    }
    {
        Savepoint row(db());
        insert(3);
        row.release();
    }
    outer.commit();
    // Rows 1 and 3 survive: 1 + 3 = 4.
    EXPECT_EQ(db().scalar(u"select sum(id) from t"_qs).toInt(), 4);
    // outer has committed, so no transaction is open and building a Savepoint throws.
    EXPECT_THROW(Savepoint{db()}, DbError); // only inside a transaction
}

// Under MariaDB an outermost guard holds the counter row from its start, as a till's save
// takes it first; a guard for long work leaves it to the tills until its first central copy.
// (SQLite's write transaction holds the whole file.)
TEST_P(TransactionGuard, AnOutermostGuardHoldsTheCounterRowFromItsStart)
{
    if (protocol() != Protocol::MySql)
        GTEST_SKIP() << "SQLite's write transaction holds the whole file";
    Database till(u"till"_qs);
    till.open(settings());
    // A one-second lock wait makes a blocked take fail quickly as a conflict instead of stalling
    // the test.
    till.execDirect(u"SET SESSION innodb_lock_wait_timeout=1"_qs);
    // Returns whether the till could open its own outermost guard. A failure must be a conflict
    // and must leave the till outside any transaction.
    const auto tillTakesTheCounter = [&] {
        try {
            Transaction sale(till);
            return true;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.isConflict()) << e.what();
            EXPECT_FALSE(till.inTransaction());
            return false;
        }
    };
    {
        Transaction outer(db());
        EXPECT_FALSE(tillTakesTheCounter());
    }
    // outer was rolled back at the end of its scope, which freed the row.
    EXPECT_TRUE(tillTakesTheCounter());
    {
        // AtFirstCopy defers taking the row, so inserting into t leaves it free for the till.
        Transaction longWork(db(), Transaction::Counter::AtFirstCopy);
        insert(1);
        EXPECT_TRUE(tillTakesTheCounter());
        longWork.commit();
    }
    EXPECT_EQ(rows(), 1);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransactionGuard);

} // namespace
