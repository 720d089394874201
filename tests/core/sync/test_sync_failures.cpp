#include "BackgroundGuard.h"
#include "FailedRows.h"
#include "Quoted.h"
#include "ReadBack.h"
#include "SyncStation.h"
#include "Transaction.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

namespace {

using Fault = CentralEndpoint::Fault;

// The branch keeps suppliers, each write with its central copy, against an endpoint that
// runs every request it gets: nothing on the central side skips a repeated write, so what
// the branch does about a lost or late reply is all that keeps the copy right.
class SupplierLink : public SyncStation {
protected:
    void SetUp() override
    {
        m_centralTables = {u"tsupplier"_qs, u"tperintah"_qs};
        SyncStation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createLocalTables({u"tsupplier"_qs});
        endpoint().setSkipRepeats(false);
    }

    QString central(const QString &code) { return quoted(Branch + u'-' + code); }
    void write(const QString &local, const Binds &binds, const QString &centralCopy)
    {
        Transaction t(db());
        db().execute(local, binds);
        station().QueueRemoteSql(centralCopy);
        t.commit();
    }
    void insert(const QString &code, const QString &name)
    {
        write(u"insert into tsupplier(kodesupplier,namasupplier) values(:k,:n)"_qs,
              {{u":k"_qs, code}, {u":n"_qs, name}},
              u"insert into tsupplier(kodesupplier,namasupplier,kodecabang) values("_qs
                  + central(code) + u',' + quoted(name) + u',' + quoted(Branch) + u')');
    }
    void rename(const QString &code, const QString &newCode, const QString &name)
    {
        write(u"update tsupplier set kodesupplier=:k,namasupplier=:n where kodesupplier=:o"_qs,
              {{u":k"_qs, newCode}, {u":n"_qs, name}, {u":o"_qs, code}},
              u"update tsupplier set kodesupplier="_qs + central(newCode) + u",namasupplier="_qs
                  + quoted(name) + u" where kodesupplier="_qs + central(code));
    }
    void remove(const QString &code)
    {
        write(u"delete from tsupplier where kodesupplier=:k"_qs, {{u":k"_qs, code}},
              u"delete from tsupplier where kodesupplier="_qs + central(code));
    }

    // "<central code>=<name>" of every supplier, sorted.
    static QStringList rows(Database &db, const QString &prefix)
    {
        QStringList rows;
        QSqlQuery q = db.exec(u"select kodesupplier,namasupplier from tsupplier"_qs);
        while (q.next())
            rows << prefix + q.value(0).toString() + u'=' + q.value(1).toString();
        rows.sort();
        return rows;
    }
    QStringList branchRows() { return rows(db(), Branch + u'-'); }
    QStringList centralRows() { return rows(endpoint().central(), {}); }
    // A link that only sends, so that no poll takes a fault meant for a write.
    std::unique_ptr<BranchSync> sender()
    {
        auto sync = makeSync();
        sync->Timer3->start();
        return sync;
    }
    qlonglong sends()
    {
        const auto &all = endpoint().received();
        return std::count_if(all.begin(), all.end(), [](const CentralEndpoint::Received &r) {
            return r.request == u"exec"_qs;
        });
    }
    qlonglong queueLength() { return count(u"select count(*) from tantrian"_qs); }
    bool drained()
    {
        return waitFor([&] { return queueLength() == 0; }, 10000);
    }
    QStringList failedStatements()
    {
        QStringList statements;
        for (const FailedRow &row : openFailedRows(db()))
            statements << row.statement;
        return statements;
    }
};

// A passing failure holds the row first; it goes again and the queue keeps its order.
TEST_P(SupplierLink, ATransientErrorThenRecovery)
{
    insert(u"S1"_qs, u"Satu"_qs);
    remove(u"S1"_qs);
    for (const CentralEndpoint::Behaviour &b :
         {CentralEndpoint::Behaviour{Fault::Failed, u"1213"_qs},
          {Fault::ErrorPage},
          {Fault::Failed, u"2013"_qs}})
        endpoint().misbehave(b);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_TRUE(centralRows().isEmpty()) << "the delete overtook the insert";
    EXPECT_TRUE(failedStatements().isEmpty());
    EXPECT_EQ(endpoint().executedWrites(), 2);
}

// The refused row leaves the queue for the failed rows; the rows behind it go at once, in
// order, so a later delete is not undone by an earlier insert.
TEST_P(SupplierLink, APermanentRejectionGoesToTheFailedRowsWhileTheRowsBehindGo)
{
    insert(u"S1"_qs, u"Satu"_qs);
    station().QueueRemoteSql(u"update tidakada set x=1"_qs);
    rename(u"S1"_qs, u"S2"_qs, u"Dua"_qs);
    insert(u"S3"_qs, u"Tiga"_qs);
    remove(u"S3"_qs);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    const QList<FailedRow> failed = openFailedRows(db());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].statement, u"update tidakada set x=1"_qs);
    EXPECT_TRUE(failed[0].reason.contains(u"ERROR 1146"_qs)) << failed[0].reason.toStdString();
    EXPECT_EQ(sends(), 5) << "a refused row was tried again";
}

// The first send ran but its reply was lost; the next send meets the row's own key.
TEST_P(SupplierLink, ALostReplyThenADuplicateKeyCountsAsDelivered)
{
    insert(u"S1"_qs, u"Satu"_qs);
    endpoint().misbehave({Fault::RunThenHang});
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty());
    EXPECT_EQ(sends(), 2);
}

// A duplicate key on a row's first send is the central database refusing it.
TEST_P(SupplierLink, ADuplicateKeyOnTheFirstSendIsARefusal)
{
    endpoint().central().execute(
        u"insert into tsupplier(kodesupplier,namasupplier,kodecabang) values('B01-S1','Lama','B01')"_qs);
    insert(u"S1"_qs, u"Satu"_qs);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(failedStatements().size(), 1);
}

// A reply slower than the time-out is a failed try; within it, the request is awaited and
// nothing is sent next to it.
TEST_P(SupplierLink, ASlowReply)
{
    const struct {
        const char *name;
        int delayMs;
        int requests;
    } cases[] = {{"within the time-out", 250, 1}, {"past the time-out", 700, 2}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qlonglong before = sends();
        insert(u"S"_qs + QString::number(++n), u"Nama"_qs);
        endpoint().misbehave({Fault::Late, {}, c.delayMs});
        auto sync = sender();
        ASSERT_TRUE(drained());
        EXPECT_EQ(sends() - before, c.requests);
        EXPECT_EQ(centralRows(), branchRows());
        EXPECT_TRUE(failedStatements().isEmpty());
    }
}

// The program ends while a row is out; after the start the row is known as sent before.
TEST_P(SupplierLink, ARestartWithARowInFlight)
{
    insert(u"S1"_qs, u"Satu"_qs);
    endpoint().misbehave({Fault::RunThenHang});
    {
        auto sync = sender();
        ASSERT_TRUE(waitFor([&] { return endpoint().executedWrites() == 1; }));
    }
    EXPECT_EQ(count(u"select terkirim from tantrian"_qs), 1);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty());
}

// A dialog left open (a login prompt) stops neither the sending nor the deleting; the
// remote commands still wait for it to close.
TEST_P(SupplierLink, RowsDrainWhileAModalDialogIsOpen)
{
    insert(u"S1"_qs, u"Satu"_qs);
    rename(u"S1"_qs, u"S2"_qs, u"Dua"_qs);
    endpoint().addCommand(Branch, u"update tsupplier set namasupplier='Pusat'"_qs);
    QDialog prompt;
    prompt.setWindowModality(Qt::ApplicationModal);
    prompt.show();
    ASSERT_FALSE(backgroundSqlAllowed(db()));
    auto sync = makeSync();
    sync->start();
    ASSERT_TRUE(drained());
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_EQ(count(u"select count(*) from tsupplier where namasupplier='Pusat'"_qs), 0);
    prompt.hide();
    ASSERT_TRUE(waitFor([&] {
        return count(u"select count(*) from tsupplier where namasupplier='Pusat'"_qs) == 1;
    }));
}

// A row queued before the size check, too long for any web server, is set aside unsent.
TEST_P(SupplierLink, AnOversizedRowFromBeforeIsSetAsideUnsent)
{
    const QString statement = u"update tsupplier set alamat='"_qs + QString(9000, u'a')
                              + u"' where kodesupplier='B01-S1'"_qs;
    db().execute(
        u"insert into tantrian(idtrx,teks) values('0000000001',:t)"_qs,
        {{u":t"_qs, syncRequestUrl(station().BaseUrl, statement, u"exec"_qs, u"0000000001"_qs)}});
    insert(u"S1"_qs, u"Satu"_qs);
    auto sync = sender();
    ASSERT_TRUE(drained());
    EXPECT_EQ(failedStatements(), QStringList{statement});
    EXPECT_EQ(sends(), 1);
    EXPECT_EQ(centralRows(), branchRows());
}

// Many writes of every kind while the endpoint fails in every way and stops for a while:
// afterwards the central rows are the branch's.
TEST_P(SupplierLink, CentralRowsEqualTheBranchsAfterwards)
{
    for (const CentralEndpoint::Behaviour &b : {CentralEndpoint::Behaviour{Fault::Hang},
                                                {Fault::RunThenHang},
                                                {Fault::Late, {}, 700},
                                                {Fault::Failed, u"1205"_qs},
                                                {Fault::ErrorPage},
                                                {Fault::OtherId},
                                                {Fault::Late, {}, 100},
                                                {Fault::RunThenHang}})
        endpoint().misbehave(b);
    auto sync = makeSync();
    sync->start();
    for (int n = 1; n <= 60; ++n) {
        const QString code = u"S"_qs + QString::number(n);
        insert(code, u"Nama "_qs + code);
        if (n % 3 == 0)
            rename(code, code + u"x"_qs, u"Baru "_qs + code);
        if (n % 4 == 0)
            remove(n % 3 == 0 ? code + u"x"_qs : code);
        if (n % 5 == 0)
            insert(code + u"y"_qs, u"Lagi"_qs);
        if (n % 10 == 0)
            settle(20);
        if (n == 30) {
            endpoint().stop();
            settle(100);
            endpoint().restart();
            endpoint().misbehave({Fault::RunThenHang});
        }
    }
    ASSERT_TRUE(waitFor([&] { return queueLength() == 0; }, 30000))
        << queueLength() << " rows still queued";
    EXPECT_EQ(centralRows(), branchRows());
    EXPECT_TRUE(failedStatements().isEmpty()) << failedStatements().join(u'\n').toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(SupplierLink);

} // namespace
