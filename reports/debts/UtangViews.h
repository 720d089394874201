#pragma once

#include "ReportFilters.h"
#include "SqlGridModel.h"

// What credit documents of a period still owe, per supplier and per member, with the sign
// the templates print: paid less due, so an open balance is negative. Replaced and
// cancelled documents do not count.

class DebtsView {
public:
    enum Line { Period = 1 };

    DebtsView();
    static QList<GridColumn> columns();
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The sum of the rows listed.
    Money total(Database &db) const;

private:
    QueryLines m_lines;
};

class ReceivablesView {
public:
    enum Line { Sales = 1, Period };

    ReceivablesView();
    static QList<GridColumn> columns();
    void setSales(const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }
    // The sum of the rows listed, members without a record included.
    Money total(Database &db) const;

private:
    QueryLines m_lines;
};
