#pragma once

#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <utility>

// The "DETIL" and "GLOBAL" pages that the sales and transfer reports share, as queries:
// each control writes its own numbered line, so a view always shows the last value each
// control wrote. A line a report lacks is -1.

struct DetailViewSpec {
    QStringList lines;
    int search = -1;
    int member = -1;
    int user = -1;
    int sales = -1;
    int period = -1;
    int category = -1;
    int subCategory = -1;
    QString periodColumn;
    // The statement before the filter lines that gives the page's totals.
    QString totalsHead;
    int firstFilter = 0;
    int lastFilter = 0;
    QList<GridColumn> columns;
};

// One row per line of the documents that count (not replaced, not cancelled).
class DetailView {
public:
    explicit DetailView(DetailViewSpec spec);

    const QList<GridColumn> &columns() const { return m_spec.columns; }
    bool hasSales() const { return m_spec.sales >= 0; }
    static QStringList searchFields(); // the entries of "Cari Berdasarkan"

    void setMember(const QString &text);
    void setUser(const QString &text);
    void setSales(const QString &text);
    void setCategory(const QString &text);
    void setSubCategory(const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    // An entry of searchFields() and the typed text; another entry leaves the line.
    void setSearch(const QString &field, const QString &text);
    // "&Refresh": the search line holds no condition again.
    void clearSearch();

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The totals statement's columns over the rows the view shows; empty sums are 0.
    QList<Money> totals(Database &db) const;

private:
    DetailViewSpec m_spec;
    QueryLines m_lines;
};

struct GlobalViewSpec {
    QStringList lines;
    int category = -1;
    int subCategory = -1;
    int sales = -1;
    int user = -1;
    int name = -1;
    int period = -1;
    QString totalHead;
    QList<GridColumn> columns;
};

// One row per item, summed in the query itself.
class GlobalView {
public:
    explicit GlobalView(GlobalViewSpec spec);

    const QList<GridColumn> &columns() const { return m_spec.columns; }
    bool hasSales() const { return m_spec.sales >= 0; }

    void setCategory(const QString &text);
    void setSubCategory(const QString &text);
    void setSales(const QString &text);
    void setUser(const QString &text);
    void setName(const QString &typed);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    Money total(Database &db) const;

private:
    // The filter lines that the total repeats.
    QList<int> filterLines() const;

    GlobalViewSpec m_spec;
    QueryLines m_lines;
};
