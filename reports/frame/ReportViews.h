#pragma once

#include "FirstScreen.h"
#include "ReportFilters.h"
#include "SqlGridModel.h"

// The views of the report windows as queries kept in numbered lines: each control writes
// its own line, so a view always shows the last value each control wrote.

// The filter combos a report page may have.
enum class Filter { Member, Supplier, User, Sales, Category, SubCategory };

struct FilterLine {
    Filter filter;
    int line;
    QString prefix; // "and b.userid=", followed by the bound text
    QString neutral = noFilter();
};

struct SearchField {
    QString caption; // an entry of "Cari Berdasarkan"
    QString column;
};

// A grid column of a report view, its title and field as the views write them.
GridColumn column(const char *title, const char *field, int width,
                  CellFormat format = CellFormat::Text);

// "Nama Barang", "Kode Barang" and "Nama Member" over the items `d` and members `c`.
QList<SearchField> itemAndMemberSearch();

struct DetailViewPlan {
    QStringList lines;
    int searchLine = -1;
    QList<SearchField> searchFields;
    QList<FilterLine> filters;
    int periodLine = -1;
    QString periodColumn;
    PeriodForm periodForm = PeriodForm::Between;
    // The totals of the rows shown: this statement followed by lines first to last.
    QString totalsHead;
    // The same totals over the sales summary's parts `p` (SalesSummaryRead.h), for a view of
    // current sales' lines; empty where the summary does not hold them. The count is its own.
    QString summaryTotals;
    int firstFilter = 0;
    int lastFilter = 0;
    QList<GridColumn> columns;
    // Lines ordered by their document's number: the page reads a batch of documents at a time.
    std::optional<DocumentNumbers> numbers;
};

// One row per line of the documents of a kind.
class DetailView {
public:
    explicit DetailView(DetailViewPlan plan);

    const QList<GridColumn> &columns() const { return m_plan.columns; }
    bool has(Filter filter) const;
    QStringList searchFields() const;

    void setFilter(Filter filter, const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    // An entry of searchFields() and the typed text; another entry leaves the line.
    void setSearch(const QString &field, const QString &text);
    // "&Refresh": the search line holds no condition again.
    void clearSearch(const QString &neutral = QStringLiteral(" "));

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The view a batch of `rows` documents at a time, once a period is set, where the plan
    // numbers its lines.
    std::optional<BatchedQuery> batches(const Dialect &dialect, int rows = FirstScreenRows) const;
    // The view's rows after a row's document, in the view's order, as one statement: the rest
    // of a view read a batch of documents at a time; the same cases as batches().
    std::optional<std::function<ReportQuery(const QSqlRecord &last)>> rowsAfter() const;
    // The number of rows the view shows and the totals statement's columns over them; empty
    // sums are 0.
    struct Totals {
        int rows = 0;
        QList<Money> sums;
    };
    // From the sales summary where the plan allows it and only the period is set.
    Totals totals(Database &db) const;
    // The same totals read over the lines.
    Totals linesTotals(Database &db) const;

private:
    // The totals' statement over the summary, when it serves the view as it is set.
    std::optional<ReportQuery> summaryTotals() const;

    DetailViewPlan m_plan;
    QueryLines m_lines;
    std::optional<ReportPeriod> m_period;
    std::optional<Protocol> m_protocol;
};

struct GlobalViewPlan {
    QStringList lines;
    QList<FilterLine> filters;
    int nameLine = -1; // "Nama Barang" typed
    int periodLine = -1;
    QString periodColumn = QStringLiteral("c.tgljual");
    // The total of the rows shown: this statement followed by the filter lines.
    QString totalHead;
    QList<GridColumn> columns;
    // The summed lines `a` with their joins and fixed condition (ItemSum::from): the page
    // has a first screen.
    QString linesFrom;
    QString lineTable; // their table, the first in linesFrom
    // The rows' columns over the sums `g` and what follows the sums (ItemSum's plans).
    QString rowsHead;
    QString rowsTail;
    // The sales summary holds these sums (SalesSummaryRead.h): the page reads it where
    // only these filters of the item `b`, its name and the period are set.
    bool salesSummary = false;
    QList<Filter> summaryFilters;
};

// A per-item page over one kind of document lines `a` (headers `c`, items `b`): quantities in
// base units and values summed per item, with the price of the item's latest line summed.
// Rows go by item name and code; lines of items no longer in the item table come last.
struct ItemSum {
    QString from;        // from `a` with its joins and fixed condition
    QString lineTable;   // the lines again, for the latest line's price
    QString priceColumn; // that price's column on the line
    QString priceAlias;  // and its name in the rows
    bool withReturns;    // lines keep a returned quantity (`direturn`)
    int filterLines;     // lines between the head and the tail, for filters and period
};
// The plan's lines, total and columns; the caller adds its filters, name and period lines.
GlobalViewPlan itemSumPlan(const ItemSum &sum);

// One row per item, summed in the query itself.
class GlobalView {
public:
    explicit GlobalView(GlobalViewPlan plan);

    const QList<GridColumn> &columns() const { return m_plan.columns; }
    bool has(Filter filter) const;
    bool hasName() const { return m_plan.nameLine >= 0; }

    void setFilter(Filter filter, const QString &text);
    void setName(const QString &typed);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);

    // The rows: from the sales summary where the plan and the filters allow it.
    QString sql() const { return query().sql; }
    Binds binds() const { return query().binds; }
    ReportQuery query() const;
    // The statement over the lines alone, the same rows.
    ReportQuery linesQuery() const { return {m_lines.sql(), m_lines.binds()}; }
    // The view a batch of `rows` items at a time, where the plan names its summed lines and
    // the period is set: the next items by name that have lines among the rows (summed from
    // the sales summary where it serves the page and keeps month rows), then those no longer
    // in the item table in one batch.
    std::optional<BatchedQuery> batches(int rows = FirstScreenRows) const;
    Money total(Database &db) const;
    // The number of items the view shows.
    int items(Database &db) const;
    Money linesTotal(Database &db) const;

private:
    // The summary's rows of the period with the item's filters, when it serves.
    // perItem false: a footer of no item's filter needs no rows per item.
    std::optional<ReportQuery> summaryParts(bool perItem = true) const;
    // The filters of the item `b` where the sales summary serves the page; nothing where the
    // page's filters need the lines.
    std::optional<ReportQuery> summaryItemFilters() const;
    // The lines from the first filter to the last (name and period among them).
    std::pair<int, int> filterRange() const;
    // The rows of the items after the last row shown (none: the first items).
    ReportQuery itemsAfter(const std::optional<QSqlRecord> &last, int rows) const;
    // The same rows summed from the sales summary, where it serves the page and keeps month
    // rows (on SQLite its day rows are as many as the lines).
    std::optional<ReportQuery> summaryItemsAfter(const std::optional<QSqlRecord> &last,
                                                 int rows) const;

    GlobalViewPlan m_plan;
    QueryLines m_lines;
    std::optional<ReportPeriod> m_period;
    std::optional<Protocol> m_protocol;
};
