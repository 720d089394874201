/*
 * Tests payroll storage: listing employees, saving, loading, editing and deleting runs, and the
 * central copies each change queues in tantrian. A run numbered 0 is new and takes the next
 * payroll number. A run with a number replaces that run's lines and header and keeps its date.
 * Saves and deletes are checked to be all or nothing, queued statements included. Key counters are
 * checked never to reuse a stored or floored key.
 */
#include "CashIds.h"
#include "LabaRugiViews.h"
#include "NumberFloors.h"
#include "Payroll.h"
#include "ReportFilters.h"
#include "StockFixture.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

class PayrollSave : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addEmployee(u"P01"_qs, u"Sari"_qs, u"Kasir"_qs);
        addEmployee(u"P02"_qs, u"Budi"_qs, u"Gudang"_qs);
        addEmployee(u"P03"_qs, u"Andi"_qs, u"Kasir"_qs);
    }

    void addEmployee(const QString &code, const QString &name, const QString &position)
    {
        db().execute(u"insert into tpegawai(kodepegawai,namapegawai,jabatan) values(:k,:n,:j)"_qs,
                     {{u":k"_qs, code}, {u":n"_qs, name}, {u":j"_qs, position}});
    }

    // Number 0 marks a new run; the default date is the last day of March.
    static PayrollRun run(QList<PayrollLine> lines, qint64 number = 0,
                          QDate date = QDate(2026, 3, 31))
    {
        return {number, date, std::move(lines)};
    }
    // A line carries only the employee code and a whole salary; name and position are left empty.
    static PayrollLine line(const QString &code, qint64 salary)
    {
        return {code, {}, {}, Money::fromWhole(salary)};
    }
    // Reads back every stored line as id|notrx|kodepegawai|gaji in id order, with the salary as
    // Money's SQL text so both protocols print it alike.
    QStringList savedLines()
    {
        QStringList result;
        QSqlQuery q =
            db().exec(u"select id,notrx,kodepegawai,gaji from tpenggajian_d order by id"_qs);
        while (q.next())
            result << q.value(0).toString() + u'|' + q.value(1).toString() + u'|'
                          + q.value(2).toString() + u'|'
                          + Money::fromVariant(q.value(3)).toSqlText();
        return result;
    }
};

TEST_P(PayrollSave, EmployeesOfAPositionOrAllByName)
{
    QStringList names;
    // "Semua" lists every employee ordered by name with a zero salary. A position lists only its
    // holders, also by name, so Andi (P03) comes before Sari (P01).
    for (const PayrollLine &l : employeesOf(db(), u"Semua"_qs))
        names << l.namapegawai + u'/' + l.jabatan + u'/' + l.gaji.toSqlText();
    EXPECT_EQ(names, (QStringList{u"Andi/Kasir/0"_qs, u"Budi/Gudang/0"_qs, u"Sari/Kasir/0"_qs}));
    QStringList cashiers;
    for (const PayrollLine &l : employeesOf(db(), u"Kasir"_qs))
        cashiers << l.kodepegawai;
    EXPECT_EQ(cashiers, (QStringList{u"P03"_qs, u"P01"_qs}));
    // A position made of quote and condition text matches nothing, so it is compared as a value.
    EXPECT_TRUE(employeesOf(db(), u"Kasir' or '1'='1"_qs).isEmpty());
    // Positions come back distinct and sorted.
    EXPECT_EQ(employeePositions(db()), (QStringList{u"Gudang"_qs, u"Kasir"_qs}));
}

TEST_P(PayrollSave, ANewRunIsWrittenWithItsCentralCopies)
{
    const qint64 number =
        savePayroll(context(), run({line(u"P01"_qs, 1500000), line(u"P02"_qs, 1250000)}));

    // The first run is number 1 and its lines get ids 1 and 2. The header holds 1,500,000 +
    // 1,250,000 = 2,750,000, the run's date, the fixture's clock as edit time, and its user and
    // host.
    EXPECT_EQ(number, 1);
    EXPECT_EQ(savedLines(), (QStringList{u"1|1|P01|1500000"_qs, u"2|1|P02|1250000"_qs}));
    QSqlQuery header = db().exec(u"select nilai,tgltrx,tgledit,userid,host from tpenggajian_m"_qs);
    ASSERT_TRUE(header.next());
    EXPECT_EQ(Money::fromVariant(header.value(0)), 2750000);
    EXPECT_EQ(db().dialect().readDate(header.value(1)), QDate(2026, 3, 31));
    EXPECT_EQ(db().dialect().readDateTime(header.value(2)),
              QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    EXPECT_EQ(header.value(3).toString(), u"kasir1"_qs);
    EXPECT_EQ(header.value(4).toString(), u"10.0.0.5-v1.0.0"_qs);
    // The central copies prefix the number, id, user and employee code with the branch code B1,
    // and pass every value as quoted text. The header is queued before its lines.
    EXPECT_EQ(queuedStatements(),
              (QStringList{
                  u"insert into tpenggajian_m(notrx,userid,host,nilai,tgltrx,tgledit,kodecabang) "
                  "values('B1-1','B1-kasir1','10.0.0.5-v1.0.0','2750000','2026/03/31',"
                  "'2026/03/10 03:00:00','B1')"_qs,
                  u"insert into tpenggajian_d(id,notrx,kodepegawai,nomor,kodecabang,gaji) "
                  "values('B1-1','B1-1','B1-P01','1','B1','1500000')"_qs,
                  u"insert into tpenggajian_d(id,notrx,kodepegawai,nomor,kodecabang,gaji) "
                  "values('B1-2','B1-1','B1-P02','1','B1','1250000')"_qs}));
}

TEST_P(PayrollSave, AnEditedRunKeepsItsNumberAndDateAndReplacesItsLines)
{
    savePayroll(context(), run({line(u"P01"_qs, 100), line(u"P02"_qs, 200)}));
    savePayroll(context(), run({line(u"P03"_qs, 50)}, 0, QDate(2026, 3, 1)));
    db().execute(u"delete from tantrian"_qs);

    // Loading returns the lines in id order, with names and positions taken from the employee
    // rows.
    PayrollRun loaded = loadPayroll(db(), 1);
    ASSERT_EQ(loaded.number, 1);
    EXPECT_EQ(loaded.date, QDate(2026, 3, 31)) << "the run's own date, not today's";
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines.at(0).namapegawai, u"Sari"_qs);
    EXPECT_EQ(loaded.lines.at(1).jabatan, u"Gudang"_qs);
    loaded.lines[0].gaji = 300;
    loaded.lines.removeAt(1);

    EXPECT_EQ(savePayroll(context(), loaded), 1);
    EXPECT_EQ(savedLines(), (QStringList{u"3|2|P03|50"_qs, u"4|1|P01|300"_qs}));
    EXPECT_EQ(db().scalar(u"select count(*) from tpenggajian_m"_qs).toInt(), 2);
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select nilai from tpenggajian_m where notrx=1"_qs)),
              300);
    EXPECT_EQ(loadPayroll(db(), 1).date, QDate(2026, 3, 31));
    // Centrally the edit is a delete of the lines, then of the header, then fresh inserts.
    EXPECT_EQ(queuedStatements(),
              (QStringList{
                  u"delete from tpenggajian_d where notrx='B1-1'"_qs,
                  u"delete from tpenggajian_m where notrx='B1-1'"_qs,
                  u"insert into tpenggajian_m(notrx,userid,host,nilai,tgltrx,tgledit,kodecabang) "
                  "values('B1-1','B1-kasir1','10.0.0.5-v1.0.0','300','2026/03/31',"
                  "'2026/03/10 03:00:00','B1')"_qs,
                  u"insert into tpenggajian_d(id,notrx,kodepegawai,nomor,kodecabang,gaji) "
                  "values('B1-4','B1-1','B1-P01','1','B1','300')"_qs}));
}

TEST_P(PayrollSave, DeletingARunRemovesItsLinesAndHeaderHereAndCentrally)
{
    savePayroll(context(), run({line(u"P01"_qs, 100), line(u"P02"_qs, 200)}));
    savePayroll(context(), run({line(u"P03"_qs, 50)}));
    db().execute(u"delete from tantrian"_qs);

    deletePayroll(context(), 1);

    EXPECT_EQ(savedLines(), QStringList{u"3|2|P03|50"_qs});
    EXPECT_EQ(db().scalar(u"select count(*) from tpenggajian_m"_qs).toInt(), 1);
    EXPECT_EQ(queuedStatements(),
              (QStringList{u"delete from tpenggajian_d where notrx='B1-1'"_qs,
                           u"delete from tpenggajian_m where notrx='B1-1'"_qs}));
    // Once a run is gone, deleting it again or saving a run that still carries its number throws
    // DocumentRefused. Neither adds a header or queues anything beyond the two deletes.
    EXPECT_THROW(deletePayroll(context(), 1), DocumentRefused);
    EXPECT_THROW(savePayroll(context(), run({line(u"P01"_qs, 1)}, 1)), DocumentRefused)
        << "a run deleted meanwhile is not written again";
    EXPECT_EQ(db().scalar(u"select count(*) from tpenggajian_m"_qs).toInt(), 1);
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 2);
}

TEST_P(PayrollSave, AFailingLineLeavesNothingBehind)
{
    savePayroll(context(), run({line(u"P01"_qs, 100)}));
    db().execute(u"delete from tantrian"_qs);
    // A trigger, written in each protocol's syntax, fails only on P02's line.
    if (protocol() == Protocol::MySql)
        db().execDirect(u"create trigger failing before insert on tpenggajian_d for each row "
                        "begin if new.kodepegawai='P02' then signal sqlstate '45000' "
                        "set message_text='gagal'; end if; end"_qs);
    else
        db().execDirect(u"create trigger failing before insert on tpenggajian_d when "
                        "new.kodepegawai='P02' begin select raise(abort,'gagal'); end"_qs);

    PayrollRun loaded = loadPayroll(db(), 1);
    loaded.lines.append(line(u"P02"_qs, 5));
    // Both an edit that adds P02 and a new run with P02 fail midway. Afterwards run 1's old line,
    // the single header and the empty queue show that the deletes, the header write and the queued
    // statements were all rolled back.
    EXPECT_ANY_THROW(savePayroll(context(), loaded));
    EXPECT_ANY_THROW(savePayroll(context(), run({line(u"P02"_qs, 5)})));

    EXPECT_EQ(savedLines(), QStringList{u"1|1|P01|100"_qs});
    EXPECT_EQ(db().scalar(u"select count(*) from tpenggajian_m"_qs).toInt(), 1);
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 0);
}

TEST_P(PayrollSave, NothingIsQueuedWithoutOnlineSync)
{
    // With OnlineSync off, neither the save nor the delete queues a statement.
    state().OnlineSync = false;
    savePayroll(context(), run({line(u"P01"_qs, 100)}));
    deletePayroll(context(), 1);
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 0);
}

// Keys come from a counter that stations share, and never fall on a key already stored,
// whoever stored it, nor below a restore's floor.
TEST_P(PayrollSave, KeysPassEveryStoredKey)
{
    db().execute(u"insert into tpenggajian_m(notrx,nilai) values(7,0)"_qs);
    db().execute(u"insert into tpengeluaran(id,nilai) values(4,0)"_qs);
    {
        Transaction t(db());
        // The stored header 7 puts the payroll counter at 8, and taking again gives 9. Expense ids
        // follow the stored 4 with 5, and kinds with nothing stored start at 1.
        EXPECT_EQ(takeCashKey(db(), CashKey::PayrollNumber), 8);
        EXPECT_EQ(takeCashKey(db(), CashKey::PayrollNumber), 9);
        EXPECT_EQ(nextExpenseId(db()), 5);
        EXPECT_EQ(takeCashKey(db(), CashKey::Income), 1);
        EXPECT_EQ(takeCashKey(db(), CashKey::PayrollLine), 1);
        // A restore keeps the numbers given after its backup as floors: the keys go on above.
        setNumberFloor(db(), u"tpemasukan"_qs, u"id"_qs, 40);
        // A floor of 40 on tpemasukan.id puts the next income key at 41.
        EXPECT_EQ(takeCashKey(db(), CashKey::Income), 41);
        t.commit();
    }
    db().execute(u"delete from tpenggajian_m"_qs);
    // With every header deleted the counter still stands after 9, so the new run is 10.
    EXPECT_EQ(savePayroll(context(), run({line(u"P01"_qs, 1)})), 10)
        << "a number given and then deleted is not given again";
}

// The profit report sums the runs by their day: one on the month's last day counts.
TEST_P(PayrollSave, TheProfitReportCountsARunOnTheMonthsLastDay)
{
    savePayroll(context(), run({line(u"P01"_qs, 5000)}, 0, QDate(2026, 3, 31)));
    savePayroll(context(), run({line(u"P02"_qs, 700)}, 0, QDate(2026, 4, 1)));
    const ReportPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Only the 5,000 run dated March 31 falls in March, and it counts against profit as −5,000.
    // The 700 run on April 1 is outside the period.
    EXPECT_EQ(globalProfitTotal(db(), march, db().dialect()), Money(-5000));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(PayrollSave);

} // namespace
