#pragma once

#include "FirstScreen.h"
#include "ProfitBatches.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

// The profit of sales. A line's profit is (jumlah - direturn) x (hargaakhir - hargabeli):
// what was sold and kept, at the final price less the cost stored on the line. Replaced
// ("Diedit") and cancelled ("Dibatalkan") sales count nowhere.

struct ProfitTotals {
    Money jual;
    Money beli;
    Money laba;
    qint64 rows = 0; // the rows summed, where the statement counts them
};

// The choices of the per-item page; "Semua" adds no condition.
struct ProfitChoices {
    QString kategori = semua();
    QString kodesales = semua();
    QString subkat = semua();
    QString tipebayar = semua();
    QString userid = semua();
};

// One row per item sold, its quantities in base units and its money.
class ProfitByItemView {
public:
    ProfitByItemView();
    static QList<GridColumn> columns();
    void setChoices(const ProfitChoices &choices);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    // The rows: from the sales summary for a period with whole days inside and no choice
    // of sales person, payment or user (which it does not keep); else from the lines.
    QString sql() const { return query().sql; }
    Binds binds() const { return query().binds; }
    ReportQuery query() const;
    // The statement over the lines alone, the same rows.
    ReportQuery linesQuery() const { return {m_lines.sql(), m_lines.binds()}; }
    // The rows a batch of items at a time, once a period is set: the next items by code
    // that have rows, read where the rows are read.
    BatchedQuery batches(const Dialect &dialect, int rows = FirstScreenRows) const;
    // The footer's sums of the rows the view shows, and their statement.
    ProfitTotals totals(Database &db) const;
    ReportQuery totalsQuery() const;
    ReportQuery linesTotalsQuery() const;
    // The number of rows the view shows, and its statement.
    qint64 count(Database &db) const;
    ReportQuery countQuery() const;

private:
    // The period's summed parts and the item choices' lines, when the summary serves.
    // perItem false: totals of no item's choice need no rows per item. With items
    // (" in (...)"), the parts of those items alone.
    std::optional<ReportQuery> summaryParts(bool perItem = true, const QString &items = {}) const;
    // The item's choices that are set (category, sub-category) over the items `c`.
    ReportQuery itemChoices() const;
    // The sales summary serves the period and the choices set (those of the item alone).
    bool summaryServes() const;

    QueryLines m_lines;
    std::optional<ReportPeriod> m_period;
    std::optional<Protocol> m_protocol;
};

// One row per sales note.
class ProfitByNoteView {
public:
    ProfitByNoteView();
    static QList<GridColumn> columns();
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    // Only the note of that number; false, leaving the view as it was, unless the text
    // is a number of digits only.
    bool setNoteNumber(const QString &typed);
    void clearNoteNumber();
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The rows a batch of sales at a time, once a period is set.
    BatchedQuery batches(const Dialect &dialect, int rows = FirstScreenRows) const;

private:
    QueryLines m_lines;
};

// One row per sales line, with its own profit.
class ProfitByLineView {
public:
    ProfitByLineView();
    static QList<GridColumn> columns();
    void setCategory(const QString &kategori);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The rows a batch of sales at a time, once a period is set.
    BatchedQuery batches(const Dialect &dialect, int rows = FirstScreenRows) const;
    // The footer's sums and the number of rows the view shows, and their statement: from the
    // sales summary for a period with whole days inside and no category chosen.
    ProfitTotals totals(Database &db) const;
    ReportQuery totalsQuery() const;
    // The same over the lines alone.
    ReportQuery linesTotalsQuery() const;

private:
    QueryLines m_lines;
    std::optional<ReportPeriod> m_period;
    std::optional<Protocol> m_protocol;
};

// Twelve months from the one that holds `first`: a row per month in month order, with its
// ordinal and its sales, cost and profit (0 without sales).
// Months with whole days inside read the sales summary; withSummary false reads the lines.
ReportQuery monthlyProfitQuery(const QDate &first, const Dialect &dialect, bool withSummary = true);
QList<GridColumn> monthlyProfitColumns();
// The first month of the twelve: January of the typed year, or this month when nothing is
// typed; nothing when the text is no year.
std::optional<QDate> firstMonthOf(const QString &typedYear);

// The shop's account of a period: the sales profit and the other incomes and costs, each
// signed as it adds to the result, one row each in a fixed order.
ReportQuery globalProfitQuery(const ReportPeriod &period, const Dialect &dialect,
                              bool withSummary = true);
QList<GridColumn> globalProfitColumns();
Money globalProfitTotal(Database &db, const ReportPeriod &period, const Dialect &dialect);
ReportQuery globalProfitTotalQuery(const ReportPeriod &period, const Dialect &dialect,
                                   bool withSummary = true);
