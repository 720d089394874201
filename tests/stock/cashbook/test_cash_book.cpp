/*
 * Exercises the cash book's save, load, delete, list and category functions on both database
 * protocols. Each test writes through the fixture's context, then reads the local tables directly
 * and compares the statements queued in tantrian for the central copy. The two builders make
 * expense or income entries with no id, so saving them inserts. The listed helper runs a
 * CashList's row query and its separate totals query, so a filter has to reach both queries to
 * pass.
 */
#include "CashBook.h"
#include "LabaRugiViews.h"
#include "ReportFilters.h"
#include "StockFixture.h"

#include <QSqlQuery>

namespace {

// Each test gets a fresh database from StockFixture and is run once per protocol.
class CashBooks : public StockFixture {
protected:
    // The amount is whole currency units turned into Money. The id is left unset, which save
    // treats as a new row (the first one in an empty table gets 1).
    static CashEntry expense(const QString &purpose, const QString &category, qint64 amount,
                             QDate day = QDate(2026, 3, 31))
    {
        CashEntry entry;
        entry.keperluan = purpose;
        entry.kategori = category;
        entry.nilai = Money::fromWhole(amount);
        entry.tanggal = day;
        return entry;
    }
    // Income fills dari and alamat where an expense fills keperluan; both share kategori, nilai
    // and tanggal.
    static CashEntry income(const QString &from, const QString &address, const QString &category,
                            qint64 amount, QDate day = QDate(2026, 3, 31))
    {
        CashEntry entry;
        entry.dari = from;
        entry.alamat = address;
        entry.kategori = category;
        entry.nilai = Money::fromWhole(amount);
        entry.tanggal = day;
        return entry;
    }
    // The listed ids and the count and sum the footer shows.
    std::pair<QStringList, QString> listed(const CashList &list)
    {
        // The ids are read by column name, so the list query must alias its key as "id".
        QStringList ids;
        QSqlQuery q = db().exec(list.sql(), list.binds());
        while (q.next())
            ids << q.value(u"id"_qs).toString();
        // The totals query must return one row: the count in column 0 and the sum in column 1.
        // Three rows of 100, 200 and 400 give "3/700".
        QSqlQuery totals = db().exec(list.totalsSql(), list.totalsBinds());
        EXPECT_TRUE(totals.next());
        return {ids, totals.value(0).toString() + u'/'
                         + Money::fromVariant(totals.value(1)).toSqlText()};
    }
};

TEST_P(CashBooks, AnExpenseIsAddedChangedAndDeletedWithItsCentralCopies)
{
    // In an empty table the first save returns id 1.
    const qint64 id = saveCashEntry(context(), CashBook::Expenses,
                                    expense(u"Listrik 'Maret'"_qs, u"Tagihan"_qs, 12500));
    EXPECT_EQ(id, 1);
    {
        // The row is read back raw so that the stored date, edit time and user can be checked per
        // protocol.
        QSqlQuery row = db().exec(u"select keperluan,kategori,nilai,tanggal,tgledit,userid,host "
                                  "from tpengeluaran"_qs);
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), u"Listrik 'Maret'"_qs);
        EXPECT_EQ(Money::fromVariant(row.value(2)), 12500);
        EXPECT_EQ(db().dialect().readDate(row.value(3)), QDate(2026, 3, 31));
        // tgledit is the fixture's clock, not the entry's day.
        EXPECT_EQ(db().dialect().readDateTime(row.value(4)),
                  QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
        // Locally the user is stored bare; the queued copy below prefixes it with the branch code.
        EXPECT_EQ(row.value(5).toString(), u"kasir1"_qs);
    }

    // Loading and saving again with the loaded id turns the save into an update that returns the
    // same id.
    CashEntry changed = *loadCashEntry(db(), CashBook::Expenses, id);
    EXPECT_EQ(changed.tanggal, QDate(2026, 3, 31));
    changed.kategori = u"Listrik"_qs;
    changed.nilai = 13000;
    changed.tanggal = QDate(2026, 3, 30);
    EXPECT_EQ(saveCashEntry(context(), CashBook::Expenses, changed), id);
    const CashEntry stored = *loadCashEntry(db(), CashBook::Expenses, id);
    EXPECT_EQ(stored.kategori, u"Listrik"_qs);
    EXPECT_EQ(stored.nilai, 13000);
    EXPECT_EQ(stored.tanggal, QDate(2026, 3, 30));

    deleteCashEntry(context(), CashBook::Expenses, id);
    // After the delete, loading yields an empty result, not a stale row.
    EXPECT_FALSE(loadCashEntry(db(), CashBook::Expenses, id));
    // The queue holds exactly one statement per call, in call order. Ids and users carry the
    // branch prefix, and the quote in the purpose is doubled. Expense statements have no tgledit
    // column.
    EXPECT_EQ(queuedStatements(),
              (QStringList{
                  u"insert into tpengeluaran(id,keperluan,kategori,nilai,tanggal,userid,kodecabang,"
                  "host) values('B1-1','Listrik ''Maret''','Tagihan','12500','2026/03/31',"
                  "'B1-kasir1','B1','10.0.0.5-v1.0.0')"_qs,
                  u"update tpengeluaran set keperluan='Listrik ''Maret''',kategori='Listrik',"
                  "nilai='13000',tanggal='2026/03/30',userid='B1-kasir1',host='10.0.0.5-v1.0.0' "
                  "where id='B1-1'"_qs,
                  u"delete from tpengeluaran where id='B1-1'"_qs}));
}

TEST_P(CashBooks, IncomeKeepsItsDatesAsTextsInBothProtocols)
{
    // The address is an empty text, which must come back empty.
    const qint64 id = saveCashEntry(context(), CashBook::Income,
                                    income(u"Toko Maju"_qs, u""_qs, u"Sewa"_qs, 500000));
    {
        // The texts as written; MariaDB keeps them in its date columns.
        QSqlQuery row = db().exec(u"select dari,alamat,tanggal,tgledit from tpemasukan"_qs);
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), u"Toko Maju"_qs);
        EXPECT_EQ(row.value(1).toString(), u""_qs);
        EXPECT_EQ(db().dialect().readDate(row.value(2)), QDate(2026, 3, 31));
        EXPECT_EQ(db().dialect().readDateTime(row.value(3)),
                  QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
        // On SQLite the date columns hold the written slash-separated texts unchanged.
        if (protocol() == Protocol::Sqlite) {
            EXPECT_EQ(row.value(2).toString(), u"2026/03/31"_qs);
            EXPECT_EQ(row.value(3).toString(), u"2026/03/10 03:00:00"_qs);
        }
    }

    CashEntry changed = *loadCashEntry(db(), CashBook::Income, id);
    EXPECT_EQ(changed.tanggal, QDate(2026, 3, 31));
    changed.alamat = u"Jl. Baru"_qs;
    saveCashEntry(context(), CashBook::Income, changed);
    deleteCashEntry(context(), CashBook::Income, id);
    // Unlike expenses, income statements carry tgledit in both the insert and the update.
    EXPECT_EQ(
        queuedStatements(),
        (QStringList{u"insert into tpemasukan(id,dari,alamat,kategori,nilai,tanggal,tgledit,userid,"
                     "kodecabang,host) values('B1-1','Toko Maju','','Sewa','500000','2026/03/31',"
                     "'2026/03/10 03:00:00','B1-kasir1','B1','10.0.0.5-v1.0.0')"_qs,
                     u"update tpemasukan set dari='Toko Maju',alamat='Jl. Baru',kategori='Sewa',"
                     "nilai='500000',tanggal='2026/03/31',tgledit='2026/03/10 03:00:00',"
                     "userid='B1-kasir1',host='10.0.0.5-v1.0.0' where id='B1-1'"_qs,
                     u"delete from tpemasukan where id='B1-1'"_qs}));
}

TEST_P(CashBooks, ARowGoneMeanwhileIsRefusedAndNothingIsQueued)
{
    // The same refusal must hold for both books.
    for (CashBook book : {CashBook::Expenses, CashBook::Income}) {
        CashEntry gone = expense(u"x"_qs, u"y"_qs, 1);
        // dari is set too, so one entry serves as both an expense and an income.
        gone.dari = u"z"_qs;
        // Id 9 was never stored, so this is an update of a row that no longer exists.
        gone.id = 9;
        EXPECT_THROW(saveCashEntry(context(), book, gone), DocumentRefused);
        EXPECT_THROW(deleteCashEntry(context(), book, 9), DocumentRefused);
    }
    // A refused save or delete must queue nothing for the central copy.
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 0);
}

// Ids of the books and of a settlement's discount rows come from one scheme.
TEST_P(CashBooks, IdsPassRowsOtherWritersStored)
{
    // Row 5 is written directly, as another writer would write it.
    db().execute(u"insert into tpengeluaran(id,keperluan,kategori,nilai) "
                 "values(5,'Diskon Pelunasan','Diskon',100)"_qs);
    // The next expense id is 6, after the directly stored row. The empty income table still starts
    // at 1, so each table is numbered on its own.
    EXPECT_EQ(saveCashEntry(context(), CashBook::Expenses, expense(u"a"_qs, u"b"_qs, 1)), 6);
    EXPECT_EQ(saveCashEntry(context(), CashBook::Income, income(u"a"_qs, {}, u"b"_qs, 1)), 1);
}

TEST_P(CashBooks, TheListTakesTheWholeLastDayTheCategoryAndTheSearch)
{
    // Rows 1 to 3 of the expenses fall inside the period; row 4 falls on the first day after it.
    saveCashEntry(context(), CashBook::Expenses,
                  expense(u"Listrik"_qs, u"Tagihan"_qs, 100, QDate(2026, 3, 1)));
    saveCashEntry(context(), CashBook::Expenses,
                  expense(u"Air"_qs, u"Tagihan"_qs, 200, QDate(2026, 3, 31)));
    saveCashEntry(context(), CashBook::Expenses,
                  expense(u"Bensin"_qs, u"Transport"_qs, 400, QDate(2026, 3, 31)));
    saveCashEntry(context(), CashBook::Expenses,
                  expense(u"Air"_qs, u"Tagihan"_qs, 800, QDate(2026, 4, 1)));
    saveCashEntry(context(), CashBook::Income,
                  income(u"Budi"_qs, {}, u"Sewa"_qs, 10, QDate(2026, 2, 28)));
    saveCashEntry(context(), CashBook::Income,
                  income(u"Budi"_qs, {}, u"Sewa"_qs, 20, QDate(2026, 3, 31)));
    saveCashEntry(context(), CashBook::Income,
                  income(u"Sari"_qs, {}, u"Titip"_qs, 40, QDate(2026, 3, 31)));

    // The period is given its end day; the row dated on that day must still be listed.
    CashList expenses(CashBook::Expenses);
    expenses.setPeriod(db().dialect(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // 100 + 200 + 400 = 700 over three rows; row 4 is excluded.
    EXPECT_EQ(listed(expenses), std::pair(QStringList{u"1"_qs, u"2"_qs, u"3"_qs}, u"3/700"_qs));
    expenses.setCategory(u"Tagihan"_qs);
    EXPECT_EQ(listed(expenses), std::pair(QStringList{u"1"_qs, u"2"_qs}, u"2/300"_qs));
    // The search is case-insensitive: "ai" matches "Air" (rows 2 and 4), and the category and
    // period leave only row 2.
    expenses.setSearch(u"ai"_qs);
    EXPECT_EQ(listed(expenses), std::pair(QStringList{u"2"_qs}, u"1/200"_qs));
    // "Semua" lifts the category filter.
    expenses.setCategory(u"Semua"_qs);
    // The percent sign and the quote are matched literally, so nothing is found. An empty sum
    // still shows as 0.
    expenses.setSearch(u"%'"_qs);
    EXPECT_EQ(listed(expenses), std::pair(QStringList{}, u"0/0"_qs));

    CashList income(CashBook::Income);
    // Income row 1 lies before the period, leaving 20 + 40 = 60.
    income.setPeriod(db().dialect(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(listed(income), std::pair(QStringList{u"2"_qs, u"3"_qs}, u"2/60"_qs));
    income.setSearch(u"bud"_qs);
    EXPECT_EQ(listed(income), std::pair(QStringList{u"2"_qs}, u"1/20"_qs));

    // Each category appears once, although "Tagihan" was saved three times.
    EXPECT_EQ(cashCategories(db(), CashBook::Expenses),
              (QStringList{u"Tagihan"_qs, u"Transport"_qs}));
    EXPECT_EQ(cashCategories(db(), CashBook::Income), (QStringList{u"Sewa"_qs, u"Titip"_qs}));

    // The profit report reads the same days.
    const ReportPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // The profit total for the same period is minus the 700 of expenses. The 60 of cash income
    // does not appear in it.
    EXPECT_EQ(globalProfitTotal(db(), march, db().dialect()), Money(-700));
}

TEST_P(CashBooks, NothingIsQueuedWithoutOnlineSync)
{
    // With sync off, saves and deletes still change the local tables.
    state().OnlineSync = false;
    saveCashEntry(context(), CashBook::Expenses, expense(u"a"_qs, u"b"_qs, 1));
    saveCashEntry(context(), CashBook::Income, income(u"a"_qs, {}, u"b"_qs, 1));
    deleteCashEntry(context(), CashBook::Expenses, 1);
    EXPECT_EQ(db().scalar(u"select count(*) from tantrian"_qs).toInt(), 0);
}

// Runs every CashBooks test once for each protocol.
INSTANTIATE_FOR_BOTH_PROTOCOLS(CashBooks);

} // namespace
