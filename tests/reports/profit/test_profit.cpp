/*
 * Tests the profit reports against the shared sales fixture, once for each database protocol. They
 * cover the per-item, per-note, per-line, per-month and global statements, their filters, the
 * paired statements that must agree with the ones built from sale lines alone, the batches that
 * grids read in turn, and the TFLabaRugi window driven through its widgets. The figures check one
 * another. Over February and March, the per-item totals of 123,500 sales, 32,500 cost and 91,000
 * profit equal the sum of the per-note rows and the February and March monthly rows added
 * together. Each view is set up through its setters and then read through sql() and binds(), or
 * through its query objects.
 */
#include "FileReadBack.h"
#include "Keyboard.h"
#include "LabaRugiViews.h"
#include "ReportRows.h"
#include "ReportsFixture.h"
#include "SalesSummary.h"
#include "ulabarugi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using Row = QStringList;

class Profit : public ItemHistoryFixture {
protected:
    // February through March serves the per-item and per-note views; March alone serves the
    // per-line view and the global account.
    const ReportPeriod TwoMonths{QDate(2026, 2, 1), QDate(2026, 3, 31)};
    const ReportPeriod March{QDate(2026, 3, 1), QDate(2026, 3, 31)};

    // Runs the view's own statement with its binds and returns only the named columns, as text, in
    // the statement's row order.
    template <typename View> QList<Row> rows(const View &view, const QStringList &columns)
    {
        return reportRows(db(), view.sql(), view.binds(), columns);
    }
    // Same as above, for a statement already split into its SQL and binds.
    QList<Row> rows(const ReportQuery &query, const QStringList &columns)
    {
        return reportRows(db(), query.sql, query.binds, columns);
    }
};

// Sales value, cost and profit.
QList<Money> sums(const ProfitTotals &t)
{
    return {t.jual, t.beli, t.laba};
}

// Builds expected totals in the same order as the ProfitTotals overload, so one EXPECT_EQ compares
// sales, cost and profit together.
QList<Money> sums(int jual, int beli, int laba)
{
    return {Money(jual), Money(beli), Money(laba)};
}

TEST_P(Profit, PerItemSumsTheKeptQuantityAndMoneyOfSalesThatCount)
{
    ProfitByItemView view;
    view.setPeriod(TwoMonths, db().dialect());
    const QStringList columns{u"kodebrg"_qs,   u"jml"_qs,       u"rtr"_qs, u"jumlah"_qs,
                              u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs};
    // jumlah is the sold quantity less returns, for example K1 15 − 2 = 13 and B1 14 − 1 = 13. A
    // fractional quantity such as C1's 1.5 keeps its decimals.
    EXPECT_EQ(rows(view, columns),
              (QList<Row>{
                  {u"A1"_qs, u"7"_qs, u"0"_qs, u"7"_qs, u"38000"_qs, u"0"_qs, u"38000"_qs},
                  {u"B1"_qs, u"14"_qs, u"1"_qs, u"13"_qs, u"26500"_qs, u"0"_qs, u"26500"_qs},
                  {u"C1"_qs, u"1.5"_qs, u"0"_qs, u"1.5"_qs, u"15000"_qs, u"0"_qs, u"15000"_qs},
                  {u"K1"_qs, u"15"_qs, u"2"_qs, u"13"_qs, u"44000"_qs, u"32500"_qs, u"11500"_qs}}));
    // The totals are the row sums. Sales are 38,000 + 26,500 + 15,000 + 44,000 = 123,500, cost is
    // 32,500, and profit is 123,500 − 32,500 = 91,000.
    EXPECT_EQ(sums(view.totals(db())), sums(123500, 32500, 91000));
}

TEST_P(Profit, PerItemChoicesNarrowTheRowsAndTheTotalsAlike)
{
    struct Case {
        const char *what;
        ProfitChoices choices;
        QStringList codes;
        int jual, beli, laba;
    };
    // Each choice sets only one field and leaves the others at their defaults, so each case shows
    // the effect of a single filter.
    ProfitChoices category, sales, sub, payment, user, quoted;
    category.kategori = u"KOPI"_qs;
    sales.kodesales = u"S2"_qs;
    sub.subkat = u"BUBUK"_qs;
    payment.tipebayar = u"Lunas"_qs;
    user.userid = u"admin"_qs;
    // The text holds a quote and an always-true condition. It must match no category, which gives
    // no rows and zero totals.
    quoted.kategori = u"KOPI' or '1'='1"_qs;
    const QList<Case> cases{
        {"category", category, {u"K1"_qs}, 44000, 32500, 11500},
        {"sales person", sales, {u"A1"_qs, u"C1"_qs, u"K1"_qs}, 81000, 32500, 48500},
        {"sub-category", sub, {u"K1"_qs}, 44000, 32500, 11500},
        {"payment", payment, {u"K1"_qs}, 44000, 32500, 11500},
        {"user", user, {u"A1"_qs, u"B1"_qs}, 40000, 0, 40000},
        {"a quote stays text", quoted, {}, 0, 0, 0},
    };
    // A new view for each case keeps one case's choices from carrying into the next. The totals
    // must narrow exactly as the rows do.
    for (const Case &c : cases) {
        ProfitByItemView view;
        view.setChoices(c.choices);
        view.setPeriod(TwoMonths, db().dialect());
        QStringList codes;
        for (const Row &row : rows(view, {u"kodebrg"_qs}))
            codes << row.first();
        EXPECT_EQ(codes, c.codes) << c.what;
        EXPECT_EQ(sums(view.totals(db())), sums(c.jual, c.beli, c.laba)) << c.what;
    }
}

TEST_P(Profit, PerNoteListsTheNotesThatCountAndFindsOneByItsNumber)
{
    ProfitByNoteView view;
    view.setPeriod(TwoMonths, db().dialect());
    const QStringList columns{u"nojual"_qs, u"namamember"_qs, u"nilaijual"_qs, u"nilaibeli"_qs,
                              u"laba"_qs};
    // This column adds up to 123,500 sales and 32,500 cost, the same totals as the per-item view
    // over the same months.
    EXPECT_EQ(rows(view, columns),
              (QList<Row>{{u"1"_qs, u"O'Neil"_qs, u"34000"_qs, u"0"_qs, u"34000"_qs},
                          {u"3"_qs, u"Budi"_qs, u"37000"_qs, u"0"_qs, u"37000"_qs},
                          {u"5"_qs, u"UMUM"_qs, u"2500"_qs, u"0"_qs, u"2500"_qs},
                          {u"6"_qs, u"O'Neil"_qs, u"6000"_qs, u"0"_qs, u"6000"_qs},
                          {u"11"_qs, u"Budi"_qs, u"40000"_qs, u"30000"_qs, u"10000"_qs},
                          {u"12"_qs, u"Budi"_qs, u"4000"_qs, u"2500"_qs, u"1500"_qs}}));

    // Spaces around the number are trimmed. The refused texts below include operators, a statement
    // separator, a sign, empty text, a number too long to hold and full-width digits.
    ASSERT_TRUE(view.setNoteNumber(u" 12 "_qs));
    EXPECT_EQ(rows(view, {u"nojual"_qs}), (QList<Row>{{u"12"_qs}}));
    // Hostile or malformed texts are refused and the view keeps its note.
    for (const QString &typed : {u"12 or 1=1"_qs, u"1;delete from tjual_m"_qs, u"-1"_qs, u""_qs,
                                 u"99999999999999999999"_qs, u"１２"_qs})
        EXPECT_FALSE(view.setNoteNumber(typed)) << typed.toStdString();
    // After every refusal the view still filters on note 12.
    EXPECT_EQ(rows(view, {u"nojual"_qs}), (QList<Row>{{u"12"_qs}}));
    // A replaced sale is no note of the report, and the dates still hold.
    ASSERT_TRUE(view.setNoteNumber(u"13"_qs));
    // Note 13 is accepted as a number but matches no row.
    EXPECT_TRUE(rows(view, {u"nojual"_qs}).isEmpty());
    ASSERT_TRUE(view.setNoteNumber(u"6"_qs));
    // Note 6 falls outside 1–10 March, so a row appears only when both the note filter and the
    // dates match.
    view.setPeriod({QDate(2026, 3, 1), QDate(2026, 3, 10)}, db().dialect());
    EXPECT_TRUE(rows(view, {u"nojual"_qs}).isEmpty());
    view.clearNoteNumber();
    // With the note cleared only the dates filter, which gives four notes in 1–10 March.
    EXPECT_EQ(rows(view, {u"nojual"_qs}).size(), 4);
}

TEST_P(Profit, PerLineGivesEachLineItsProfitAndTheTotals)
{
    ProfitByLineView view;
    view.setPeriod(March, db().dialect());
    // The profits add up to 81,000, and 83,500 sales less 2,500 cost gives the same total.
    EXPECT_EQ(rows(view, {u"nojual"_qs, u"kodebrg"_qs, u"laba"_qs}),
              (QList<Row>{{u"1"_qs, u"A1"_qs, u"10000"_qs},
                          {u"1"_qs, u"B1"_qs, u"24000"_qs},
                          {u"3"_qs, u"A1"_qs, u"22000"_qs},
                          {u"3"_qs, u"C1"_qs, u"15000"_qs},
                          {u"5"_qs, u"B1"_qs, u"2500"_qs},
                          {u"6"_qs, u"A1"_qs, u"6000"_qs},
                          {u"12"_qs, u"K1"_qs, u"1500"_qs}}));
    EXPECT_EQ(sums(view.totals(db())), sums(83500, 2500, 81000));
    // The category filter narrows the totals as well. Only note 12's K1 line remains, and 4,000 −
    // 2,500 = 1,500.
    view.setCategory(u"KOPI"_qs);
    EXPECT_EQ(rows(view, {u"nojual"_qs}), (QList<Row>{{u"12"_qs}}));
    EXPECT_EQ(sums(view.totals(db())), sums(4000, 2500, 1500));
}

TEST_P(Profit, PerMonthGivesTwelveMonthsInOrder)
{
    // firstMonthOf turns a typed year into the first of the twelve months to report. It returns
    // nothing for text it refuses.
    const std::optional<QDate> year = firstMonthOf(u"2026"_qs);
    ASSERT_TRUE(year);
    // kodebrg holds the month's position counted from the first month, and every position is
    // listed, including months with no sales.
    const QList<Row> months = rows(monthlyProfitQuery(*year, db().dialect()),
                                   {u"kodebrg"_qs, u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs});
    ASSERT_EQ(months.size(), 12);
    for (int m = 0; m < 12; ++m) {
        Row expected{QString::number(m + 1), u"0"_qs, u"0"_qs, u"0"_qs};
        // February and March together give 10,000 + 81,000 = 91,000, the per-item profit of the
        // same two months.
        if (m == 1)
            expected = Row{u"2"_qs, u"40000"_qs, u"30000"_qs, u"10000"_qs};
        if (m == 2)
            expected = Row{u"3"_qs, u"83500"_qs, u"2500"_qs, u"81000"_qs};
        EXPECT_EQ(months.at(m), expected) << m;
    }
    // Without a year: this month (March 2026) and the eleven after it.
    const QList<Row> ahead = rows(monthlyProfitQuery(*firstMonthOf(u""_qs), db().dialect()),
                                  {u"kodebrg"_qs, u"laba"_qs});
    ASSERT_EQ(ahead.size(), 12);
    EXPECT_EQ(ahead.first(), (Row{u"1"_qs, u"81000"_qs}));
    EXPECT_EQ(ahead.last(), (Row{u"12"_qs, u"0"_qs}));
    // A year with letters, a zero year and a lone quote are all refused.
    for (const QString &typed : {u"20x6"_qs, u"0"_qs, u"'"_qs})
        EXPECT_FALSE(firstMonthOf(typed)) << typed.toStdString();
}

TEST_P(Profit, GlobalAccountSignsEachLineAndCountsTheWholeLastDay)
{
    const QStringList columns{u"akodebrg"_qs, u"laba"_qs};
    // The eight account lines come in a fixed order with costs signed negative. They add up to
    // 81,000 + 1,300 − 5,000 − 2,000 − 400 + 500 − 300 − 4,200 = 70,900.
    EXPECT_EQ(rows(globalProfitQuery(March, db().dialect()), columns),
              (QList<Row>{{u"Laba Penjualan"_qs, u"81000"_qs},
                          {u"Total Donasi"_qs, u"1300"_qs},
                          {u"Total Penggajian Pegawai"_qs, u"-5000"_qs},
                          {u"Total Pengeluaran"_qs, u"-2000"_qs},
                          {u"Total Pembuangan Barang"_qs, u"-400"_qs},
                          // The replaced sale's fine of 700 is not counted.
                          {u"Total Denda"_qs, u"500"_qs},
                          {u"Total Diskon"_qs, u"-300"_qs},
                          {u"Laba Manual RJ"_qs, u"-4200"_qs}}));
    // The total is computed separately, and it must match the sum of the lines above.
    EXPECT_EQ(globalProfitTotal(db(), March, db().dialect()), Money(70900));

    const ReportPeriod february{QDate(2026, 2, 1), QDate(2026, 2, 28)};
    const QList<Row> quiet = rows(globalProfitQuery(february, db().dialect()), columns);
    // A quiet month still gives all eight lines, zeros included, so the account always has the
    // same shape.
    ASSERT_EQ(quiet.size(), 8);
    EXPECT_EQ(quiet.first(), (Row{u"Laba Penjualan"_qs, u"10000"_qs}));
    EXPECT_EQ(quiet.last(), (Row{u"Laba Manual RJ"_qs, u"0"_qs}));
    // In February only sales profit is non-zero, so it alone makes up the total.
    EXPECT_EQ(globalProfitTotal(db(), february, db().dialect()), Money(10000));

    // A manual return whose item and member have since been deleted still counts.
    db().execute(u"delete from tm_barang where kodebrg='K1'"_qs);
    db().execute(u"delete from tmember where idmember='M1'"_qs);
    // Only the last line is checked, since the deleted rows feed only the manual-return figure.
    EXPECT_EQ(rows(globalProfitQuery(March, db().dialect()), columns).last(),
              (Row{u"Laba Manual RJ"_qs, u"-4200"_qs}));
}

// Periods whose ends fall on sales (23:30 and 00:30 around midnight), whose inside holds
// replaced, cancelled and returned sales, whole months with days before or after them, and
// short ones read from the lines alone.
const QList<ReportPeriod> SummaryPeriods{
    {QDate(2026, 2, 1), QDate(2026, 3, 31)},  {QDate(2026, 3, 1), QDate(2026, 3, 31)},
    {QDate(2026, 3, 2), QDate(2026, 3, 10)},  {QDate(2026, 3, 3), QDate(2026, 3, 11)},
    {QDate(2026, 3, 9), QDate(2026, 3, 12)},  {QDate(2026, 2, 20), QDate(2026, 3, 2)},
    {QDate(2026, 2, 20), QDate(2026, 3, 31)}, {QDate(2026, 2, 1), QDate(2026, 3, 10)},
    {QDate(2026, 1, 15), QDate(2026, 3, 11)}, {QDate(2026, 3, 10), QDate(2026, 3, 11)},
    {QDate(2026, 3, 11), QDate(2026, 3, 11)}};

// For every period and every choice, the statement a view picks must give the same rows and totals
// as the one built from the sale lines alone.
TEST_P(Profit, SummaryPagesGiveTheRowsOfTheLinesStatements)
{
    const QStringList itemColumns{u"kodebrg"_qs,   u"namabrg"_qs,   u"kategori"_qs, u"subkat"_qs,
                                  u"jml"_qs,       u"rtr"_qs,       u"jumlah"_qs,   u"satuan"_qs,
                                  u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs};
    ProfitChoices none, category, sub, sales, user;
    category.kategori = u"KOPI"_qs;
    sub.subkat = u"BUBUK"_qs;
    sales.kodesales = u"S2"_qs;
    user.userid = u"kasir"_qs;
    const QList<std::pair<ProfitChoices, bool>> choices{
        {none, true}, {category, true}, {sub, true}, {sales, false}, {user, false}};
    for (const ReportPeriod &period : SummaryPeriods) {
        // The views pick a statement other than the lines one only when the period's ends are at
        // least two days apart and the choice is none, a category or a sub-category. A
        // sales-person or user choice always uses the lines statement.
        const bool inside = period.from.daysTo(period.to) >= 2;
        for (const auto &[choice, kept] : choices) {
            ProfitByItemView view;
            view.setChoices(choice);
            view.setPeriod(period, db().dialect());
            const std::string what = period.caption().toStdString();
            // This first check shows which statement was picked. The two checks after it show that
            // either statement gives the same rows and totals.
            EXPECT_EQ(view.sql() != view.linesQuery().sql, inside && kept) << what;
            EXPECT_EQ(rows(view.query(), itemColumns), rows(view.linesQuery(), itemColumns))
                << what;
            EXPECT_EQ(rows(view.totalsQuery(), {u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs}),
                      rows(view.linesTotalsQuery(), {u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs}))
                << what;
        }
        // The per-line totals pick the other statement only when the category is semua() and the
        // period is long enough.
        for (const QString &kategori : {semua(), u"KOPI"_qs}) {
            ProfitByLineView view;
            view.setCategory(kategori);
            view.setPeriod(period, db().dialect());
            const QStringList columns{u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs, u"baris"_qs};
            const std::string what = period.caption().toStdString() + " " + kategori.toStdString();
            EXPECT_EQ(view.totalsQuery().sql != view.linesTotalsQuery().sql,
                      inside && kategori == semua())
                << what;
            EXPECT_EQ(rows(view.totalsQuery(), columns), rows(view.linesTotalsQuery(), columns))
                << what;
        }
        // The global account, its total and below that the monthly rows are each compared with the
        // statement built with false as the last argument. The results must be equal.
        EXPECT_EQ(
            rows(globalProfitQuery(period, db().dialect()), {u"akodebrg"_qs, u"laba"_qs}),
            rows(globalProfitQuery(period, db().dialect(), false), {u"akodebrg"_qs, u"laba"_qs}))
            << period.caption().toStdString();
        EXPECT_EQ(db().scalar(globalProfitTotalQuery(period, db().dialect()).sql,
                              globalProfitTotalQuery(period, db().dialect()).binds),
                  db().scalar(globalProfitTotalQuery(period, db().dialect(), false).sql,
                              globalProfitTotalQuery(period, db().dialect(), false).binds));
    }
    const QStringList monthColumns{u"kodebrg"_qs, u"nilaijual"_qs, u"nilaibeli"_qs, u"laba"_qs};
    for (const QDate &first : {QDate(2026, 1, 1), QDate(2026, 3, 1)})
        EXPECT_EQ(rows(monthlyProfitQuery(first, db().dialect()), monthColumns),
                  rows(monthlyProfitQuery(first, db().dialect(), false), monthColumns));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(Profit);

// The fixture's sales with two current sales that have no lines (7 and 8, on 11 March) and
// the item A1 no longer in the item table.
class ProfitBatches : public Profit {
protected:
    // If the base setup was skipped or failed there is no usable database, so nothing is inserted.
    void SetUp() override
    {
        Profit::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int number : {7, 8})
            db().execute(
                u"insert into tjual_m(nojual,sts,tgljual) values(:n,'Asli',:t)"_qs,
                {{u":n"_qs, number},
                 {u":t"_qs, db().dialect().dateTime(QDateTime(QDate(2026, 3, 11), QTime(10, 0)))}});
        // The whole view and its batches are compared with sale lines whose item row is missing.
        db().execute(u"delete from tm_barang where kodebrg='A1'"_qs);
    }

    // The batches read one after another until one comes back empty: their rows, and the
    // keys (sales or items) of each batch. Each batch's statement is kept prepared, as the
    // page's grid keeps it, and its rows are those of its second run.
    std::pair<QList<Row>, QList<QSet<QString>>>
    readBatches(const BatchedQuery &batches, const QStringList &columns, const QString &key)
    {
        QList<Row> all;
        QList<QSet<QString>> keys;
        // Reading starts from the first batch's statement, and each later statement comes from
        // batches.after.
        ReportQuery query = batches.first;
        // Capping the loop at 50 batches turns a continuation that never comes back empty into a
        // test failure instead of an endless loop.
        for (int n = 0; n < 50; ++n) {
            QSqlQuery &q = db().execPrepared(query.sql, query.binds);
            QSqlRecord last;
            QSet<QString> batchKeys;
            while (q.next()) {
                // The last record of a batch is what batches.after uses to start the next one.
                last = q.record();
                batchKeys << last.value(key).toString();
            }
            // finish() releases the results, so the same prepared statement can run again in
            // keptReportRows.
            q.finish();
            // An empty batch ends the reading and adds no rows.
            if (batchKeys.isEmpty())
                return {all, keys};
            // Rows are taken from the second run of the same statement, as a grid would read them
            // on a refresh.
            all += keptReportRows(db(), query.sql, query.binds, columns);
            keys << batchKeys;
            query = batches.after(last);
        }
        ADD_FAILURE() << "the batches never end";
        return {all, keys};
    }

    // Batches of two sales or items: together the whole view's rows in its order, each but
    // the last of two keys.
    void expectBatchesMakeTheView(const ReportQuery &whole, const BatchedQuery &batches,
                                  const QList<GridColumn> &gridColumns, const QString &key)
    {
        // The expected columns are the grid's own fields, so the batches are checked on exactly
        // what the page shows.
        QStringList columns;
        for (const GridColumn &column : gridColumns)
            columns << column.field;
        const QList<Row> expected = rows(whole, columns);
        const auto [read, keys] = readBatches(batches, columns, key);
        EXPECT_EQ(read, expected);
        // The last batch may hold fewer than two keys, so only the batches before it are checked.
        for (qsizetype b = 0; b + 1 < keys.size(); ++b)
            EXPECT_EQ(keys.at(b).size(), 2) << "batch " << b;
        // A non-empty view must come back in at least one batch.
        if (!expected.isEmpty()) {
            EXPECT_GT(keys.size(), 0);
        }
    }
};

const ReportPeriod AroundMonthEnd{QDate(2026, 2, 20), QDate(2026, 3, 2)};
const ReportPeriod LastDays{QDate(2026, 3, 10), QDate(2026, 3, 11)};
const ReportPeriod MonthAndDays{QDate(2026, 1, 20), QDate(2026, 3, 10)};

TEST_P(ProfitBatches, PeriodeBatchesOfItemsMakeTheWholeView)
{
    // C1 shares K1's sub-category with B1 sold between them: a batch of two meets its choices
    // before it stops, or it comes back short.
    db().execute(u"update tm_barang set subkat='BUBUK' where kodebrg='C1'"_qs);
    ProfitChoices none, category, sub, both, sales, user;
    category.kategori = u"KOPI"_qs;
    sub.subkat = u"BUBUK"_qs;
    both.kategori = u"KOPI"_qs;
    both.subkat = u"BUBUK"_qs;
    sales.kodesales = u"S2"_qs;
    user.userid = u"kasir"_qs;
    for (const ReportPeriod &period : {TwoMonths, March, AroundMonthEnd, MonthAndDays, LastDays}) {
        for (const ProfitChoices &choice : {none, category, sub, both, sales, user}) {
            SCOPED_TRACE(period.caption().toStdString() + ", " + choice.kategori.toStdString()
                         + ", " + choice.subkat.toStdString() + ", "
                         + choice.kodesales.toStdString() + ", " + choice.userid.toStdString());
            ProfitByItemView view;
            view.setChoices(choice);
            view.setPeriod(period, db().dialect());
            // Batches of two items must rebuild the whole view for every period and choice.
            expectBatchesMakeTheView(view.query(), view.batches(db().dialect(), 2),
                                     ProfitByItemView::columns(), u"kodebrg"_qs);
            // count() must agree with the number of rows the view actually returns.
            EXPECT_EQ(view.count(db()), rows(view.query(), {u"kodebrg"_qs}).size());
        }
    }
}

TEST_P(ProfitBatches, PerNotaBatchesOfSalesMakeTheWholeView)
{
    for (const ReportPeriod &period : {TwoMonths, March, AroundMonthEnd, LastDays}) {
        // Note 13 gives an empty view, so its case expects no batch at all.
        for (const QString &number : {QString(), u"12"_qs, u"13"_qs}) {
            SCOPED_TRACE(period.caption().toStdString() + ", note " + number.toStdString());
            ProfitByNoteView view;
            view.setPeriod(period, db().dialect());
            if (!number.isEmpty()) {
                ASSERT_TRUE(view.setNoteNumber(number));
            }
            // The per-note view is compared through its sql() and binds(), since it exposes no
            // query() object.
            expectBatchesMakeTheView({view.sql(), view.binds()}, view.batches(db().dialect(), 2),
                                     ProfitByNoteView::columns(), u"nojual"_qs);
        }
    }
}

TEST_P(ProfitBatches, PerTransaksiBatchesOfSalesMakeTheWholeView)
{
    for (const ReportPeriod &period : {TwoMonths, March, AroundMonthEnd, LastDays}) {
        // KOPI is sold only from sale 11 on; the category ending in a backslash is B1's.
        for (const QString &category : {semua(), u"KOPI"_qs, u"MAKANAN\\"_qs}) {
            SCOPED_TRACE(period.caption().toStdString() + ", " + category.toStdString());
            ProfitByLineView view;
            view.setCategory(category);
            view.setPeriod(period, db().dialect());
            expectBatchesMakeTheView({view.sql(), view.binds()}, view.batches(db().dialect(), 2),
                                     ProfitByLineView::columns(), u"nojual"_qs);
            // The per-line totals count one row per sale line, the same as the view's id rows.
            EXPECT_EQ(view.totals(db()).rows, rows(view, {u"id"_qs}).size());
        }
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ProfitBatches);

// The window, driven as a user does.
class ProfitWindow : public Profit {
protected:
    void SetUp() override
    {
        Profit::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<TFLabaRugi>();
        window->resize(1366, 700);
        showActive(window.get());
    }
    void TearDown() override
    {
        // The window is destroyed before the base class tears down.
        window.reset();
        Profit::TearDown();
    }

    WorkbookContents exported(QPushButton *button)
    {
        // The file dialog is answered in advance, so the click writes the workbook without waiting
        // for a user.
        const QString path = workFolder() + u"/laba.xlsx"_qs;
        dialog().answerFile(path);
        button->click();
        return readWorkbook(path);
    }

    std::unique_ptr<TFLabaRugi> window;
};

TEST_P(ProfitWindow, PeriodePageShowsTheItemsWithTheirTotalsAndPrintsAndExportsThem)
{
    // The window opens on the per-item page, with dates covering the current month, 1–31 March.
    EXPECT_EQ(window->PageControl1->currentWidget(), window->Periode);
    ProfitItemPage *page = window->Periode;
    EXPECT_EQ(page->Tgl1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(page->Tgl2->date(), QDate(2026, 3, 31));
    page->Tgl1->setDate(QDate(2026, 2, 1));
    page->CbKategori->setCurrentText(u"KOPI"_qs);
    page->BitBtn1->click();
    EXPECT_EQ(page->lblJumlah->text(), u"Jumlah Data = 1"_qs);
    // Money labels use comma thousands. These figures are K1's alone, the only KOPI item.
    EXPECT_EQ(page->lblTotal->text(), u"Total Laba = Rp 11,500"_qs);
    EXPECT_EQ(page->ljual->text(), u"Total Jual = Rp 44,000"_qs);
    EXPECT_EQ(page->lbeli->text(), u"Total Beli = Rp 32,500"_qs);

    const QString text = printed(page->BitBtn2);
    EXPECT_TRUE(text.contains(u"Laba Rugi Penjualan"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"KOPI"_qs)) << text.toStdString();
    // The printout must carry the title, the chosen category and the profit figure.
    EXPECT_TRUE(text.contains(u"11,500"_qs)) << text.toStdString();

    const WorkbookContents book = exported(page->BitBtn6);
    // Cells are keyed as {row, column}: the title is in row 0, the headers in row 2, the data from
    // row 3, and the total line right after the last data row.
    EXPECT_EQ(book.cells.value({0, 2}), u"Laba Rugi Penjualan"_qs);
    EXPECT_EQ(book.cells.value({2, 0}), u"Kode Barang"_qs);
    EXPECT_EQ(book.cells.value({3, 0}), u"K1"_qs);
    EXPECT_EQ(book.cells.value({4, 0}), u"Total Laba = Rp 11,500"_qs);
}

TEST_P(ProfitWindow, PerNotaRefusesAHostileSearchAndFindsOneNote)
{
    ProfitNotePage *page = window->PerNota;
    window->PageControl1->setCurrentWidget(page);
    page->Tgl3->setDate(QDate(2026, 2, 1));
    page->Tgl4->setDate(QDate(2026, 3, 31));
    page->Button2->click();
    // February through March holds six notes, the same as the per-note view test above.
    EXPECT_EQ(page->model().rowCount(), 6);

    page->ecarino->setFocus();
    page->ecarino->setText(u"1 or 1=1"_qs);
    pressEnter();
    // An injected condition is refused with a warning, and the grid keeps its six notes.
    EXPECT_EQ(dialog().last(), u"warning: No. Jual hanya boleh berisi angka!"_qs);
    EXPECT_EQ(page->model().rowCount(), 6);

    page->ecarino->setText(u"11"_qs);
    pressEnter();
    ASSERT_EQ(page->model().rowCount(), 1);
    // Note 11 is the February sale: 40,000 sales less 30,000 cost.
    EXPECT_EQ(page->model().text(0, u"laba"_qs), u"10000"_qs);
    // Button5 empties the search field and shows every note of the period again.
    page->Button5->click();
    EXPECT_TRUE(page->ecarino->text().isEmpty());
    EXPECT_EQ(page->model().rowCount(), 6);
}

TEST_P(ProfitWindow, PerTransaksiPerBulanAndGlobalShowTheirFigures)
{
    ProfitLinePage *lines = window->PerTransaksi;
    lines->Tgl5->setDate(QDate(2026, 3, 1));
    lines->Tgl6->setDate(QDate(2026, 3, 31));
    lines->Button6->click();
    EXPECT_EQ(lines->Label16->text(), u"Jumlah Data = 7"_qs);
    // The label shows cost before sales, as 2,500/83,500.
    EXPECT_EQ(lines->Label17->text(), u"Total Beli/Jual = 2,500/83,500"_qs);
    EXPECT_EQ(lines->Label18->text(), u"Total Laba = 81,000"_qs);

    ProfitMonthPage *months = window->PerBulan;
    window->PageControl1->setCurrentWidget(months);
    months->Edit2->setFocus();
    months->Edit2->setText(u"20x6"_qs);
    pressEnter();
    EXPECT_EQ(dialog().last(), u"warning: Tahun : 20x6 tidak valid!"_qs);
    // After a refused year the grid stays empty.
    EXPECT_EQ(months->model().rowCount(), 0);
    months->Edit2->setText(u"2026"_qs);
    pressEnter();
    ASSERT_EQ(months->model().rowCount(), 12);
    // The months are this window's own: the shared scratch table is left alone.
    EXPECT_EQ(db().scalar(u"select count(*) from tlaba"_qs).toInt(), 0);
    // Row 2 is March, the third month of 2026.
    EXPECT_EQ(months->model().text(2, u"laba"_qs), u"81000"_qs);
    const QString year = printed(months->BitBtn9);
    EXPECT_TRUE(year.contains(u"Tahun 2026"_qs)) << year.toStdString();
    // The printed year total is February's 10,000 plus March's 81,000.
    EXPECT_TRUE(year.contains(u"91,000"_qs)) << year.toStdString();

    ProfitGlobalPage *global = window->Global;
    global->Button7->click();
    EXPECT_EQ(global->model().rowCount(), 8);
    // The label total matches globalProfitTotal for March, 70,900.
    EXPECT_EQ(global->Label21->text(), u"Total Rp 70,900"_qs);
    // The print shows the figures on screen, also after the dates were changed.
    global->Tgl7->setDate(QDate(2026, 2, 1));
    const QString text = printed(global->BitBtn14);
    EXPECT_TRUE(text.contains(u"Laba Manual RJ"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"-4,200"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"70,900"_qs)) << text.toStdString();
    // The printout keeps the start date of the figures shown, 1 March, not the newly picked 1
    // February.
    EXPECT_TRUE(text.contains(u"01/03/2026"_qs)) << text.toStdString();
}

TEST_P(ProfitWindow, PagesShowAFirstBatchAndReadEveryRowBeforeAPrintOrAnExport)
{
    // 120 more sales on 20 March, each selling an item of its own no longer in the table.
    for (int n = 1; n <= 120; ++n) {
        db().execute(
            u"insert into tjual_m(nojual,sts,tgljual) values(:n,'Asli',:t)"_qs,
            {{u":n"_qs, 100 + n},
             {u":t"_qs, db().dialect().dateTime(QDateTime(QDate(2026, 3, 20), QTime(10, 0)))}});
        // Each new sale has one line of quantity 1 at 1,000, with item codes X001 to X120 padded
        // to three digits.
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,kali,hargaakhir,total) "
                     "values(:n,:k,1,1,1000,1000)"_qs,
                     {{u":n"_qs, 100 + n}, {u":k"_qs, u"X%1"_qs.arg(n, 3, 10, QChar(u'0'))}});
    }
    // The sales summary is rebuilt so that statements which read it also see the new sales.
    rebuildSalesSummary(db());

    ProfitItemPage *items = window->Periode;
    items->BitBtn1->click();
    // March's 4 items plus the 120 new ones make 124. The grid holds only a first batch of them
    // until the export.
    EXPECT_EQ(items->lblJumlah->text(), u"Jumlah Data = 124"_qs);
    EXPECT_LT(items->model().rowCount(), 124);
    const WorkbookContents book = exported(items->BitBtn6);
    EXPECT_EQ(items->model().rowCount(), 124);
    // The export reads every row. Data starts at row 3, so the 124th item, X120, lands in row 3 +
    // 123 = 126.
    EXPECT_EQ(book.cells.value({126, 0}), u"X120"_qs);

    ProfitNotePage *notes = window->PerNota;
    window->PageControl1->setCurrentWidget(notes);
    notes->Tgl3->setDate(QDate(2026, 3, 1));
    notes->Tgl4->setDate(QDate(2026, 3, 31));
    notes->Button2->click();
    // March's 5 notes plus 120 new ones make 125. Printing must pull in the last one, note 220,
    // and fill the grid.
    EXPECT_LT(notes->model().rowCount(), 125);
    EXPECT_TRUE(printed(notes->Button3).contains(u"220"_qs));
    EXPECT_EQ(notes->model().rowCount(), 125);

    ProfitLinePage *lines = window->PerTransaksi;
    window->PageControl1->setCurrentWidget(lines);
    lines->Tgl5->setDate(QDate(2026, 3, 1));
    lines->Tgl6->setDate(QDate(2026, 3, 31));
    lines->Button6->click();
    EXPECT_EQ(lines->Label16->text(), u"Jumlah Data = 127"_qs);
    // March's 7 lines plus 120 new ones make 127, and the profit is 81,000 + 120 × 1,000 =
    // 201,000.
    EXPECT_EQ(lines->Label18->text(), u"Total Laba = 201,000"_qs);
    EXPECT_LT(lines->model().rowCount(), 127);
    // The export alone must read the remaining lines into the grid.
    exported(lines->BitBtn12);
    EXPECT_EQ(lines->model().rowCount(), 127);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ProfitWindow);

} // namespace
