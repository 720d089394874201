#pragma once

#include "ReportFilters.h"
#include "SqlGridModel.h"

#include <optional>

// The top of the sales lines of a period: items by quantity sold in base units, members by
// sales value. Lines of every sale status count, as reversals carry negated values.

// The count of rows a ranking shows: a whole number above 0, or nothing.
std::optional<int> rankingCount(const QString &typed);

class FastMovingView {
public:
    enum Line { Category = 1, SubCategory, Sales, Name, Period, Limit = 7 };

    FastMovingView();
    static QList<GridColumn> columns();

    void setCategory(const QString &text);
    void setSubCategory(const QString &text);
    void setSales(const QString &text);
    void setName(const QString &typed);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    void setCount(int rows);

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};

class MemberRatingView {
public:
    enum Line { Category = 1, Item, SaleStatus, Period, Limit = 6 };

    MemberRatingView();
    static QList<GridColumn> columns();
    static QStringList saleStatuses(); // "Semua", "Promo", "Standar"

    void setCategory(const QString &text);
    // An item code; empty for every item.
    void setItem(const QString &code);
    void setSaleStatus(const QString &text);
    void setPeriod(const ReportPeriod &period, const Dialect &dialect);
    void setCount(int rows);

    QString sql() const { return m_lines.sql(); }
    Binds binds() const { return m_lines.binds(); }

private:
    QueryLines m_lines;
};
