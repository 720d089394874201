#pragma once

#include "Database.h"

#include "Money.h"

#include <QDate>

#include <array>
#include <functional>
#include <map>

// The sales summary `tringkasjual`: per day and item, what the year's report pages sum of the
// current sales' lines (quantities in base units, returns, values, cost, profit, the kept
// quantity in the lines' own units, the latest line and the number of lines). Local only;
// every write that changes a sale's lines or status renews its rows in the same
// transaction, and a rebuild makes it again from the documents.
// Beside it the day totals `tringkasharian`: per day, the sums of the summary's rows of that
// day; and the month rows `tringkasbulan`: per month (its first day) and item, the sums of the
// summary's rows of that month. Every function below that renews summary rows renews the day
// totals of their days and the month rows of their months (and items).
// The month rows are kept under "mysql" only: they serve a server whose pool starts cold each
// morning. SQLite reads a year's day rows fast enough, and the month rows' pages would be a
// third more to write at every sale.

inline const QString SalesSummaryTable = QStringLiteral("tringkasjual");
inline const QString DayTotalsTable = QStringLiteral("tringkasharian");
inline const QString MonthRowsTable = QStringLiteral("tringkasbulan");
bool keepsMonthRows(const Dialect &dialect);
// Every table the summary keeps, as start-up, a restore and a purge name them.
inline const QStringList SalesSummaryTables{SalesSummaryTable, DayTotalsTable, MonthRowsTable};

// A sale's own lines as the summary sums them: its day (none: summed on no day) and, per
// item, the sums of its lines, the latest line and the number of lines.
struct SaleLineSums {
    struct Item {
        std::array<Money, 8> sums;
        qint64 lastId = 0;
        qint64 lines = 0;
    };
    QDate day;
    bool current = false; // not a replaced or cancelled version
    std::map<QString, Item> items;
};
SaleLineSums saleLineSums(Database &db, qint64 nojual);

// A save keeps the summary from its own document's lines: it adds or subtracts them on the
// rows of the sale's day and month, reading no other sale's lines. It locks the day's total
// first, then the day's rows of its items in code order, then their month rows in code order,
// all after the document's own rows.
// Adds the lines of a sale just written (nothing for a replaced or cancelled version).
void addSaleToSummary(Database &db, qint64 nojual);
// Takes out the lines of a sale just marked replaced or cancelled.
void takeSaleFromSummary(Database &db, qint64 nojual);
// Moves the rows by what the sale's lines changed since `before` was read (a return).
void updateSaleSummary(Database &db, qint64 nojual, const SaleLineSums &before);
// Renews the rows of the days from..to, of one item or (empty code) of every item, and the
// month rows of their months.
void refreshSummaryDays(Database &db, const QDate &from, const QDate &to, const QString &code = {});
// The same without the month rows: the rebuild and the check renew a month's rows once, after
// its days.
void refreshSummaryDayRows(Database &db, const QDate &from, const QDate &to,
                           const QString &code = {});
// The renewals below and refreshDayTotals hold the day totals of the days they renew first, as
// a till's save of a day takes its day's total first: a save beside them waits there, before it
// reads a row they write. Under that hold they lock nothing but those totals and the rows they
// delete, each by its key (a range of a day's rows or sales would lock the entry past it,
// which may be today's in a till's hands), and they read what they sum as `reads` says.
enum class SummaryReads {
    // Without locks: in a step of its own (runSummaryStep), whose first lock is the hold, so
    // that its reads see every save of those days before it whole and none after.
    Plain,
    // Locking what they read, as it stands now: inside a longer transaction (the purge's, a
    // save's), whose reads may show the rows as they stood before the hold.
    Locked,
};
// Makes the day's summary rows of the items named (a null code: the lines without one) again
// from the documents, leaving its day total: a share of a day's renewal (renewDayInSteps), a
// step of its own (plain reads).
void refreshSummaryDayItems(Database &db, const QDate &day, const QStringList &codes);
// Makes the month rows of the months of from..to again from the summary's day rows, of one
// item or (empty code) of every item (locked reads).
void refreshSummaryMonths(Database &db, const QDate &from, const QDate &to,
                          const QString &code = {});
// The same for the items named (none: nothing; a null code: the lines without one) in the
// month of the day: a share of a month's renewal (renewMonthInSteps runs it as a step of its
// own, the purge inside its transaction).
void refreshSummaryMonthItems(Database &db, const QDate &month, const QStringList &codes,
                              SummaryReads reads = SummaryReads::Locked);
// The days from..to whose summary rows or day total differ from what a rebuild would make,
// in order: compared by the database in plain reads, without locks.
QList<QDate> differingSummaryDays(Database &db, const QDate &from, const QDate &to);
// The months (their first days) of from..to whose month rows differ from the sums of their
// day rows, in order: what is left to renew once the days are right.
QList<QDate> differingSummaryMonths(Database &db, const QDate &from, const QDate &to);
// Makes the rows of the item code again from the documents, on every day, and drops those of
// the code it was renamed from (a rename of an item code is a change of its lines).
void refreshItemSummary(Database &db, const QString &code, const QString &renamedFrom = {});
// Renews the rows of the lines of sales without a day (summed on no day and in no month,
// with no day total).
void refreshUndatedSummary(Database &db);
// Makes the day totals of the days from..to again from the summary's rows: a step of its own
// (plain reads).
void refreshDayTotals(Database &db, const QDate &from, const QDate &to);
// Whether any current sale has a line.
bool salesHaveLines(Database &db);

// Whether work writing the summary's days up to `through` (invalid: the sales without a day)
// meets the tills' new sales: under MariaDB yesterday or later by the server's clock (a till's
// own clock may still be in the day before); under SQLite, whose one writer holds the tills for
// any write, always. A till's edit, cancel or return of an older sale writes that sale's day
// too: beside such a save the day's total that both take first (a summary step's hold) or the
// work's own row locks (the purge's), and the retry of whichever of the two the server rolled
// back, keep every line counted once.
bool tillsStillWrite(Database &db, const QDate &through);

// Work over the whole summary goes in steps of a bounded size (about MostRowsPerStep lines
// or day rows), each a short save of its own through the save runner (SaveRun.h): a till
// saving meanwhile waits for one step at most (none of days before tillsStillWrite's, under
// MariaDB), and its sale is counted once, by the step of its items when it came before, by
// its own save after.
// The gate is asked before each step, with the step's day (none: the sales without a day; a
// month's first day: a share of its month rows); false stops the work there, between two
// steps.
using SummaryStepGate = std::function<bool(const QDate &day)>;
inline constexpr qint64 MostRowsPerStep = 250;
// Runs one step through the save runner, then leaves the database to the saves that waited.
// A step whose last day (`through`) lies before the days the tills still write runs as one
// transaction without the counter row (tillsStillWrite).
void runSummaryStep(Database &db, const std::function<void()> &step, const QDate &through = {});
// The item codes of the day's lines and summary rows (a null code for the lines without
// one), in code order, cut in shares of about MostRowsPerStep of its lines each.
QList<QStringList> summaryDayShares(Database &db, const QDate &day);
// Makes the day's summary rows again from its lines, a share of its items a step, then its
// day total from its rows in a last step, which also runs `withTotal` (a fill's note of the
// day reached). False when the gate stopped it.
bool renewDayInSteps(Database &db, const QDate &day, const SummaryStepGate &gate = {},
                     const std::function<void()> &withTotal = {});
// The item codes of the month of the day (its day rows' and month rows'; a null code for the
// lines without one), in code order, cut in shares of about an average day's rows each, and
// of MostRowsPerStep day rows at most.
QList<QStringList> summaryMonthShares(Database &db, const QDate &day);
// Makes the month rows of the month of the day again from its day rows, a share of its items
// a step (the gate asked before each, with the month's first day). False when the gate
// stopped it.
bool renewMonthInSteps(Database &db, const QDate &day, const SummaryStepGate &gate = {});
// Makes the whole summary, the day totals and the month rows again from the documents; false
// when the gate stopped it. Each day is made in shares of its items, a month's rows after its
// last day, in shares too. The work is marked in `topsi` with the day it reached: a rebuild cut
// short (a kill, the gate) is finished by the next start (ensureSalesSummary).
bool rebuildSalesSummary(Database &db, const SummaryStepGate &gate = {});
// Finishes a rebuild or a fill an earlier start or rebuild left cut short, from the day it
// reached; rebuilds the summary when it has no rows while current sales have lines (a new
// table of an upgraded shop, or one emptied by hand); makes the day totals or the month rows
// from the summary when only they have no rows. Each of those fills is marked as the rebuild
// is, so several stations starting at once each finish it. False when the gate stopped it.
bool ensureSalesSummary(Database &db, const SummaryStepGate &gate = {});
// The first day from `from` on (from the first when invalid) with a sale, a summary row, a
// day total or a month row (its month's first day); invalid when there is none.
QDate nextSummaryDay(Database &db, const QDate &from = {});
// The first such day in the months after the day's.
QDate nextMonthSummaryDay(Database &db, const QDate &day);

// The summary's rows, the day totals' rows and the month rows, as the rebuild would make them
// and as they are, each row as text in one order: what the shop's checks compare.
QStringList salesSummaryRows(Database &db);
QStringList rebuiltSalesSummaryRows(Database &db);

// The day column's value of a sale header's date expression, for grouping by day.
QString saleDayOf(const Dialect &dialect, const QString &dateColumn);
// The month column's value (the month's first day) of a day column's value.
QString summaryMonthOf(const Dialect &dialect, const QString &dayColumn);
